#include "packages/program_build.h"

#include <memory>
#include <thread>

#include "languages/compile.h"
#include "languages/java_class.h"
#include "packages/package_files.h"
#include "platform/followed_files.h"
#include "platform/utf8_files.h"

namespace packages {

namespace {

constexpr int kLeastCompileSeconds = 60;  // a generator with testlib.h on a loaded machine
constexpr const char* kBinary = "program";
constexpr const char* kRunScript = "run";
constexpr const char* kBuildScript = "build";

bool Scripted(const PackageProgram& program) { return program.type == kScriptBuilt; }

// The row of a program of build and run scripts: build (true for a program
// of run alone) makes run, the program.
const languages::Language& ScriptsRow() {
    static const languages::Language row = [] {
        languages::Language scripts;
        scripts.compile = {"/bin/sh", kBuildScript};
        scripts.run = {"{binary}"};
        scripts.compileSeconds = kLeastCompileSeconds;
        return scripts;
    }();
    return row;
}

// After build, run is the program: an executable, or a POSIX shell script
// that may lack its "#!" line (then it is given one, as the format allows).
bool MakeRunnable(const std::string& run) {
    std::string bytes;
    if (!platform::ReadRegularFile(run, 64u << 20, bytes)) return false;
    const bool native = bytes.compare(0, 4,
                                      "\x7f"
                                      "ELF") == 0;
    if (!native && bytes.compare(0, 2, "#!") != 0) bytes = "#!/bin/sh\n" + bytes;
    return platform::WriteFileAtomically(run, bytes, true);
}

bool EndsWith(const std::string& s, const std::string& ending) {
    return s.size() > ending.size() &&
           s.compare(s.size() - ending.size(), ending.size(), ending) == 0;
}

bool StartsWith(const std::string& s, const char* start) { return s.rfind(start, 0) == 0; }

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string Stem(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The extension the table knows a file by ("a.C" is C++, as g++ takes it).
std::string ExtensionOf(const std::string& path) {
    const std::string name = BaseName(path);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    std::string extension = name.substr(dot + 1);
    return extension == "C" ? "cpp" : extension;
}

bool IsHeader(const std::string& name) {
    for (const char* ending : {".h", ".hpp", ".hh", ".hxx", ".inc", ".ipp", ".tcc"})
        if (EndsWith(name, ending)) return true;
    return false;
}

// "cpp.g++17", "cpp.gcc13-64-winlibs-g++20": the digits after the last "++".
std::string CppStandard(const std::string& type) {
    size_t plus = type.rfind("++");
    if (plus != std::string::npos) {
        std::string digits;
        for (size_t i = plus + 2; i < type.size() && isdigit(static_cast<unsigned char>(type[i]));
             ++i)
            digits += type[i];
        if (digits == "11" || digits == "14" || digits == "17" || digits == "20" || digits == "23")
            return digits;
    }
    return "17";
}

// What one program is built from: its sources in the language's row, the
// one that is run or named first, and the class it is named after.
struct Sources {
    std::vector<std::string> paths;  // in the package; the main one first
    std::vector<std::string> names;  // in the build folder, in the same order
    std::string className;
};

// The main source of several: the one named after the program's folder,
// else main.*, else the first.
size_t MainSource(const PackageProgram& program, const std::vector<std::string>& paths) {
    for (size_t k = 0; k < paths.size(); ++k) {
        const std::string stem = Stem(BaseName(paths[k]));
        if (stem == program.name || stem == "main" || stem == "Main") return k;
    }
    return 0;
}

// Whether a file of path is built by the same commands as language (a.cc
// beside b.cpp).
bool SameLanguage(const std::string& path, const languages::Language& language,
                  const LanguageTable& table) {
    const languages::Language* own = languages::FindLanguage(table, ExtensionOf(path));
    return own != nullptr && own->compile == language.compile && own->run == language.run;
}

Sources SourcesOf(const PackageProgram& program, const languages::Language& language,
                  const LanguageTable& table) {
    Sources sources;
    for (const std::string& path : program.sources)
        if (program.sources.size() == 1 || SameLanguage(path, language, table))
            sources.paths.push_back(path);
    // The package's type holds even over sources of other extensions.
    if (sources.paths.empty()) sources.paths = program.sources;
    std::swap(sources.paths[0], sources.paths[MainSource(program, sources.paths)]);
    for (const std::string& path : sources.paths) sources.names.push_back(BaseName(path));
    sources.className = Stem(sources.names[0]);
    // javac wants a public class in a file of its own name.
    std::string text;
    if (language.classNamed && sources.paths.size() == 1 && ReadTextFile(sources.paths[0], text)) {
        std::string named = languages::JavaClassName(text);
        if (!named.empty()) {
            sources.className = named;
            sources.names[0] = named + "." + language.extension;
        }
    }
    return sources;
}

// The sources and headers of program copied into folder.
bool CopySources(const PackageProgram& program, const Sources& sources, const std::string& folder,
                 std::string& error) {
    std::string failure;
    platform::followed::MakeFolder(folder, failure);
    for (const std::string& include : program.includeFolders) {
        std::vector<std::string> files, folders;
        ListFolder(include, files, folders);
        for (const std::string& name : files) {
            if (!IsHeader(name)) continue;
            platform::followed::CopyFile(JoinPath(include, name), JoinPath(folder, name), true,
                                         failure);
        }
    }
    // Every source of the program lies in its folder (a Python module it
    // imports), the ones compiled under the names they are compiled by.
    for (const std::string& source : program.sources)
        platform::followed::CopyFile(source, JoinPath(folder, BaseName(source)), true, failure);
    for (size_t k = 0; k < sources.paths.size(); ++k) {
        if (!platform::followed::CopyFile(sources.paths[k], JoinPath(folder, sources.names[k]),
                                          true, failure)) {
            error = "не удалось прочитать исходный текст " + sources.paths[k] + ": ";
            error += failure;
            return false;
        }
    }
    return true;
}

struct Compilation {
    const BuildRequest* request = nullptr;
    languages::Language language;
    Sources sources;
    std::string binary = kBinary;  // the program it makes, in its folder
    engine::BoxRunEnd end;         // the compiler's, once it ran
    std::string folder;
    std::string messages;
    languages::CompileOutcome outcome = languages::CompileOutcome::Compiled;
    std::string note;
};

void Compile(Compilation& c) {
    if (c.language.compile.empty()) return;
    platform::UniqueFd messages = platform::CreateForWriting(c.messages);
    languages::CompileRequest request;
    request.language = &c.language;
    request.buildFolder = c.folder;
    request.source = c.sources.names[0];
    request.moreSources.assign(c.sources.names.begin() + 1, c.sources.names.end());
    request.binary = c.binary;
    request.className = c.sources.className;
    request.messagesFd = messages.Get();
    // C++ by the standard the package names (C++17 unless it does), whichever
    // extension's row builds it; other languages have no -std=gnu++ word.
    request.cppStandard = CppStandard(c.request->program->type);
    c.outcome = languages::Compile(request, c.note, &c.end);
}

BuiltProgram ProgramOf(const Compilation& c, int memoryMb) {
    languages::Placeholders values;
    values.source = JoinPath(c.folder, c.sources.names[0]);
    values.binary = JoinPath(c.folder, c.binary);
    values.folder = c.folder;
    values.className = c.sources.className;
    values.memoryMb = memoryMb;
    values.stackMb = memoryMb;
    BuiltProgram built;
    built.command = languages::Expand(c.language.run, values);
    built.readable = c.language.readable;
    built.readable.push_back(c.folder);
    if (c.language.run.size() == 1 && languages::UsesBinary(c.language.run))
        built.binary = values.binary;
    return built;
}

std::string NoRunScript(const Compilation& c) {
    return c.request->what + ": после сценария build в папке программы нет файла run";
}

// A build script is told by its own end ("код завершения 43").
std::string ScriptRefusal(const Compilation& c) {
    const uint32_t limitMs = static_cast<uint32_t>(c.language.compileSeconds) * 1000u;
    return ": сценарий build не выполнился (" + (c.end.started ? c.end.Described(limitMs) : c.note);
}

std::string Refusal(const Compilation& c) {
    std::string messages = MessagesHead(c.messages, 4000);
    // A build script that ended well and left no run made no program.
    if (Scripted(*c.request->program) && c.end.Succeeded()) return NoRunScript(c);
    const std::string why = Scripted(*c.request->program)
                                ? ScriptRefusal(c)
                                : " (" + LanguageName(*c.request->program) +
                                      ") не компилируется (компилятор: " + c.note;
    return c.request->what + why + ")" + (messages.empty() ? "" : ":\n" + messages);
}

// A program of build and run scripts: its whole folder copied for build,
// which runs there.
bool PlanScripted(const PackageProgram& program, Compilation& c, std::string& error) {
    c.language = ScriptsRow();
    if (!IsFile(JoinPath(program.includeFolders.front(), kBuildScript)))
        c.language.compile = {"/bin/true"};
    c.binary = kRunScript;
    c.sources.paths = c.sources.names = {kRunScript};
    c.sources.className = kRunScript;
    return CopyTree(program.includeFolders.front(), c.folder, error);
}

}  // namespace

const languages::Language* LanguageOf(const PackageProgram& program, const LanguageTable& table) {
    if (Scripted(program)) return &ScriptsRow();
    if (!program.type.empty()) return languages::FindPackageLanguage(table, program.type);
    for (const std::string& source : program.sources)
        if (const languages::Language* language =
                languages::FindLanguage(table, ExtensionOf(source)))
            return language;
    return nullptr;
}

std::string LanguageName(const PackageProgram& program) {
    if (Scripted(program)) return "сценарии build и run";
    if (!program.type.empty()) {
        if (StartsWith(program.type, "cpp.")) return "C++" + CppStandard(program.type);
        return StartsWith(program.type, "c.") ? "C" : program.type;
    }
    const std::string extension = program.sources.empty() ? "" : ExtensionOf(program.sources[0]);
    for (const char* cpp : {"cpp", "cc", "cxx", "c++"})
        if (extension == cpp) return "C++" + CppStandard(program.type);
    if (extension == "c") return "C";
    return extension.empty() ? "неизвестном языке" : extension;
}

bool BuildPrograms(const std::vector<BuildRequest>& requests, const std::string& root,
                   const LanguageTable& table, int memoryMb, std::vector<BuiltProgram>& built,
                   std::string& error) {
    std::vector<std::unique_ptr<Compilation>> compilations;
    for (size_t k = 0; k < requests.size(); ++k) {
        auto c = std::make_unique<Compilation>();
        c->request = &requests[k];
        c->folder = root + "/build-" + std::to_string(k + 1);
        c->messages = c->folder + ".messages";
        if (Scripted(*requests[k].program)) {
            if (!PlanScripted(*requests[k].program, *c, error)) return false;
            compilations.push_back(std::move(c));
            continue;
        }
        const languages::Language* language = LanguageOf(*requests[k].program, table);
        if (language == nullptr) {
            error = requests[k].what + ": язык " + LanguageName(*requests[k].program) +
                    " не знаком таблице языков";
            return false;
        }
        c->language = *language;
        c->language.compileSeconds = std::max(c->language.compileSeconds, kLeastCompileSeconds);
        c->sources = SourcesOf(*requests[k].program, *language, table);
        if (!CopySources(*requests[k].program, c->sources, c->folder, error)) return false;
        compilations.push_back(std::move(c));
    }
    std::vector<std::thread> threads;
    threads.reserve(compilations.size());
    for (auto& c : compilations) threads.emplace_back(Compile, std::ref(*c));
    for (std::thread& thread : threads) thread.join();
    built.clear();
    for (const auto& c : compilations) {
        if (c->outcome != languages::CompileOutcome::Compiled) {
            error = Refusal(*c);
            return false;
        }
        if (Scripted(*c->request->program) && !MakeRunnable(JoinPath(c->folder, c->binary))) {
            error = NoRunScript(*c);
            return false;
        }
        built.push_back(ProgramOf(*c, memoryMb));
    }
    return true;
}

}  // namespace packages
