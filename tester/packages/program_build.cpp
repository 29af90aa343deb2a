#include "packages/program_build.h"

#include <memory>

#include "packages/package_files.h"
#include "packages/sandbox_runner.h"
#include "platform/followed_files.h"
#include "platform/utf8_files.h"

namespace packages {

namespace {

constexpr uint32_t kCompileMs = 60000;
constexpr uint64_t kCompileAddressSpace = 2048ull << 20;
constexpr const char* kBinary = "program";
constexpr const char* kRunScript = "run";
constexpr const char* kBuildScript = "build";

bool EndsWith(const std::string& s, const std::string& ending) {
    return s.size() > ending.size() &&
           s.compare(s.size() - ending.size(), ending.size(), ending) == 0;
}

SourceLanguage LanguageOfFile(const std::string& path) {
    for (const char* ending : {".cpp", ".cc", ".cxx", ".c++", ".C"})
        if (EndsWith(path, ending)) return SourceLanguage::Cpp;
    return EndsWith(path, ".c") ? SourceLanguage::C : SourceLanguage::None;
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

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The sources and headers of program copied into folder.
bool CopySources(const PackageProgram& program, const std::string& folder, std::string& error) {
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
    for (const std::string& source : program.sources) {
        if (!platform::followed::CopyFile(source, JoinPath(folder, BaseName(source)), true,
                                          failure)) {
            error = "не удалось прочитать исходный текст " + source + ": ";
            error += failure;
            return false;
        }
    }
    return true;
}

// A scripted program's folder copied for its build script, which runs there.
bool CopyProgramFolder(const PackageProgram& program, const std::string& folder,
                       std::string& error) {
    return CopyTree(program.includeFolders.front(), folder, error);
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

std::vector<std::string> CompileCommand(const PackageProgram& program) {
    SourceLanguage language = LanguageOf(program);
    std::vector<std::string> argv;
    if (language == SourceLanguage::Scripts) {
        // A program of run alone builds nothing: true stands for its build.
        if (!IsFile(JoinPath(program.includeFolders.front(), kBuildScript))) return {"/bin/true"};
        return {"/bin/sh", kBuildScript};
    }
    if (language == SourceLanguage::Cpp) {
        argv = {"/usr/bin/g++", "-std=gnu++" + CppStandard(program.type), "-O2", "-pipe"};
    } else {
        argv = {"/usr/bin/gcc", "-std=gnu17", "-O2", "-pipe"};
    }
    argv.push_back("-o");
    argv.push_back(kBinary);
    for (const std::string& source : program.sources)
        if (LanguageOfFile(source) == language) argv.push_back(BaseName(source));
    if (language == SourceLanguage::C) argv.push_back("-lm");
    return argv;
}

struct Compilation {
    SandboxRunner runner;
    std::string folder;
    std::string messages;
    bool started = false;
};

}  // namespace

SourceLanguage LanguageOf(const PackageProgram& program) {
    if (program.type == kScriptBuilt) return SourceLanguage::Scripts;
    if (program.type.rfind("cpp.", 0) == 0) return SourceLanguage::Cpp;
    if (program.type.rfind("c.", 0) == 0) return SourceLanguage::C;
    if (!program.type.empty()) return SourceLanguage::None;  // the package's word holds
    for (const std::string& source : program.sources) {
        SourceLanguage language = LanguageOfFile(source);
        if (language != SourceLanguage::None) return language;
    }
    return SourceLanguage::None;
}

std::string LanguageName(const PackageProgram& program) {
    switch (LanguageOf(program)) {
        case SourceLanguage::Cpp:
            return "C++" + CppStandard(program.type);
        case SourceLanguage::C:
            return "C";
        case SourceLanguage::Scripts:
            return "сценарии build и run";
        case SourceLanguage::None:
            break;
    }
    if (!program.type.empty()) return program.type;
    std::string source = program.sources.empty() ? "" : BaseName(program.sources.front());
    size_t dot = source.rfind('.');
    return dot == std::string::npos ? "неизвестном языке" : source.substr(dot + 1);
}

bool BuildPrograms(const std::vector<BuildRequest>& requests, const std::string& root,
                   std::vector<std::string>& binaries, std::string& error) {
    std::vector<std::unique_ptr<Compilation>> compilations;
    for (size_t k = 0; k < requests.size(); ++k) {
        auto compilation = std::make_unique<Compilation>();
        compilation->folder = root + "/build-" + std::to_string(k + 1);
        compilation->messages = compilation->folder + ".messages";
        platform::SandboxLimits limits;
        limits.addressSpaceBytes = kCompileAddressSpace;
        const PackageProgram& program = *requests[k].program;
        const bool scripted = LanguageOf(program) == SourceLanguage::Scripts;
        if (!(scripted ? CopyProgramFolder(program, compilation->folder, error)
                       : CopySources(program, compilation->folder, error)) ||
            !compilation->runner.Open(compilation->folder, {}, limits, error))
            return false;
        platform::UniqueFd messages = OpenForWriting(compilation->messages);
        compilation->started =
            messages.Valid() && compilation->runner.Start(CompileCommand(*requests[k].program), -1,
                                                          messages.Get(), messages.Get());
        compilations.push_back(std::move(compilation));
    }
    binaries.clear();
    for (size_t k = 0; k < requests.size(); ++k) {
        Compilation& compilation = *compilations[k];
        RunOutcome outcome = compilation.started ? compilation.runner.Finish(kCompileMs)
                                                 : compilation.runner.NotStarted();
        compilation.runner.Close();
        const bool scripted = LanguageOf(*requests[k].program) == SourceLanguage::Scripts;
        std::string binary = JoinPath(compilation.folder, scripted ? kRunScript : kBinary);
        if (error.empty() && outcome.Succeeded() && scripted && !MakeRunnable(binary)) {
            error = requests[k].what + ": после сценария build в папке программы нет файла run";
        } else if (error.empty() && (!outcome.Succeeded() || !IsFile(binary))) {
            std::string messages = MessagesHead(compilation.messages, 4000);
            error = requests[k].what +
                    (scripted
                         ? ": сценарий build не выполнился (" + outcome.Described(kCompileMs)
                         : " (" + LanguageName(*requests[k].program) +
                               ") не компилируется (компилятор: " + outcome.Described(kCompileMs)) +
                    ")" + (messages.empty() ? "" : ":\n" + messages);
        }
        binaries.push_back(binary);
    }
    return error.empty();
}

}  // namespace packages
