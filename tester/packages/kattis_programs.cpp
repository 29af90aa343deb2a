#include "packages/kattis_programs.h"

#include <vector>

#include "packages/package_files.h"
#include "packages/russian_count.h"

namespace packages {

namespace {

// A source of a program: a file with an extension that is not one of the
// texts a package keeps beside its programs. Whether its language can be
// built is the language table's to say (packages/program_build.h), so a
// submission in a language the table lacks is named, not lost.
bool IsSource(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return false;
    const std::string extension = name.substr(dot + 1);
    for (const char* text : {"txt", "md", "yaml", "yml", "json", "in", "ans", "out", "pdf", "png",
                             "jpg", "svg", "html", "tex", "log", "gitignore", "orig", "bak",
                             // headers: their folder is the program's include folder
                             "h", "hpp", "hh", "hxx", "inc", "ipp", "tcc"})
        if (extension == text) return false;
    return true;
}

std::string Stem(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The program in path: a single source, or the sources of a folder; a
// folder with build or run scripts is that program even without sources.
PackageProgram ProgramAt(const std::string& path, const std::string& name) {
    PackageProgram program;
    program.name = name;
    if (IsFile(JoinPath(path, "build")) || IsFile(JoinPath(path, "run"))) {
        program.sources.push_back(JoinPath(path, IsFile(JoinPath(path, "run")) ? "run" : "build"));
        program.type = kScriptBuilt;
        program.includeFolders.push_back(path);
        return program;
    }
    if (IsFile(path)) {
        program.sources.push_back(path);
        program.includeFolders.push_back(path.substr(0, path.rfind('/')));
        return program;
    }
    std::vector<std::string> files, folders;
    ListFolder(path, files, folders);
    for (const std::string& file : files)
        if (IsSource(file)) program.sources.push_back(JoinPath(path, file));
    program.includeFolders.push_back(path);
    return program;
}

// The programs of a folder: one per source file or folder in it.
std::vector<PackageProgram> ProgramsIn(const std::string& folder) {
    std::vector<std::string> files, folders;
    ListFolder(folder, files, folders);
    std::vector<PackageProgram> programs;
    for (const std::string& name : folders) {
        PackageProgram program = ProgramAt(JoinPath(folder, name), name);
        if (program.Present()) programs.push_back(program);
    }
    for (const std::string& name : files)
        if (IsSource(name)) programs.push_back(ProgramAt(JoinPath(folder, name), Stem(name)));
    return programs;
}

}  // namespace

bool TakeOutputValidator(const std::string& folder, bool custom, PackageTask& task,
                         std::string& error) {
    std::vector<PackageProgram> validators = ProgramsIn(folder + "/output_validators");
    if (validators.empty()) {
        // The 2023 format's one program: its sources, or one folder holding them
        // (output_validator/guess_validator/).
        const std::string own = folder + "/output_validator";
        PackageProgram single = ProgramAt(own, "validator");
        std::vector<std::string> files, folders;
        ListFolder(own, files, folders);
        if (!single.Present() && folders.size() == 1)
            single = ProgramAt(JoinPath(own, folders.front()), folders.front());
        if (single.Present()) validators.push_back(single);
    }
    if (validators.empty()) {
        if (custom)
            task.notes.push_back(
                "problem.yaml требует своей проверки вывода, но в задаче её нет: ответы "
                "сравниваются как стандартной проверкой");
        return false;
    }
    if (validators.size() > 1) {
        error = "в output_validators/ " +
                RussianCount(static_cast<long long>(validators.size()), "программа проверки",
                             "программы проверки", "программ проверки") +
                " (" + validators[0].name + ", " + validators[1].name +
                "...): ответ верен, только если его принимают все, а тестирующая система "
                "запускает одну";
        return false;
    }
    task.checkerProgram = validators.front();
    task.checkerStyle = CheckerStyle::Kattis;
    return true;
}

bool TakeGrader(const std::string& folder, const std::string& file, PackageTask& task,
                std::string& error) {
    std::vector<PackageProgram> graders = ProgramsIn(folder + "/graders");
    if (graders.size() == 1) {
        task.graderProgram = graders.front();
        return true;
    }
    error = file + ": grading: custom, а в graders/ ";
    if (graders.empty()) {
        error += "нет оценщика групп";
        return false;
    }
    error +=
        RussianCount(static_cast<long long>(graders.size()), "программа", "программы", "программ") +
        " (" + graders[0].name + ", " + graders[1].name +
        "...), а формат допускает один оценщик групп";
    return false;
}

void TakeAcceptedSubmissions(const std::string& folder, bool current, PackageTask& task) {
    task.accepted = ProgramsIn(folder + "/submissions/accepted");
    if (current)
        for (const char* group : {"/submissions/wrong_answer", "/submissions/run_time_error"})
            for (const PackageProgram& program : ProgramsIn(folder + group))
                task.rejected.push_back(program);
    // What each submission must get is the verifier's to check, not a rule
    // of judging: said, so that the jury knows where it is checked.
    if (IsFile(folder + "/submissions/submissions.yaml"))
        task.notes.push_back(
            "submissions/submissions.yaml: что должно получить каждое решение пакета, проверяет "
            "tarnwell-verify");
}

}  // namespace packages
