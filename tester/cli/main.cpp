// tarnwell-run: runs a contestant's program on a task's tests from a terminal,
// with the same reader, driver, judge and report as the window.
#include <cstdio>
#include <string>
#include <utility>

#include "cli/console_view.h"
#include "cli/json_report.h"
#include "cli/options.h"
#include "console/exit_status.h"
#include "engine/message_box.h"
#include "engine/settings_reader.h"
#include "engine/task_document.h"
#include "engine/task_problem.h"
#include "engine/texts.h"
#include "engine/verdicts.h"
#include "engine/version.h"
#include "judge/group_score.h"
#include "judge/tester.h"
#include "platform/charset.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/terminal_text.h"

namespace cli {
namespace {

using console::kAllPassed;
using console::kNotSaved;
using console::kNotStarted;
using console::kSomeFailed;

// A message of the engine (code page 1251) on standard error.
void Say(const std::string& text) {
    std::fprintf(stderr, "%s\n", platform::ForStream(stderr, platform::ToUtf8(text)).c_str());
}

// what: the file's part, in Russian ("Путь к рабочей папке").
bool ToCp1251(const std::string& utf8, std::string& cp1251, const char* what) {
    if (platform::Utf8ToCp1251(utf8, cp1251)) return true;
    std::fprintf(stderr,
                 "tarnwell-run: %s содержит знак, которого нет в кодовой странице 1251: %s\n", what,
                 platform::ForStream(stderr, utf8).c_str());
    return false;
}

// A message of the system's own (UTF-8 source text) followed by a name the
// user typed; false.
bool Refuse(const char* text, const std::string& name) {
    std::fprintf(stderr, "tarnwell-run: %s%s\n", platform::ToUtf8(engine::Text(text)).c_str(),
                 platform::ForStream(stderr, name).c_str());
    return false;
}

// A folder that is not there is named as such, before the settings could
// suggest anything else.
bool SetWorkFolder(const std::string& dir, engine::TaskDocument& doc) {
    std::string folder;
    if (!ToCp1251(platform::FullPath(dir), folder, "Путь к рабочей папке")) return false;
    if (!platform::IsFolder(folder)) {
        bool exists = platform::FileExists(folder);
        return Refuse(exists ? "Рабочая папка не является папкой: " : "Нет рабочей папки: ", dir);
    }
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (engine::CopyToField(doc.workFolder, sizeof doc.workFolder, folder)) return true;
    std::fprintf(stderr, "tarnwell-run: слишком длинный путь к рабочей папке: %s\n",
                 platform::ForStream(stderr, dir).c_str());
    return false;
}

// The program, as the dialog's "Найти ..." names it: its full path, its
// name, and its folder as the work folder.
bool SetProgramPath(const std::string& program, engine::TaskDocument& doc) {
    const std::string name = program.substr(program.rfind('/') + 1);
    const std::string folder = program.substr(0, program.size() - name.size());
    if (!engine::CopyToField(doc.workFolder, sizeof doc.workFolder, folder)) {
        Say(std::string(engine::Text("Слишком длинный путь к папке программы:\n")) + folder);
        return false;
    }
    doc.programPath = program;
    doc.programName = name;
    return true;
}

bool ChooseProgram(const Options& options, engine::TaskDocument& doc) {
    std::string program;
    if (!ToCp1251(platform::FullPath(options.program), program, "Путь к программе")) return false;
    // A folder too long to hold is named as such, not as a program missing.
    if (!SetProgramPath(program, doc)) return false;
    if (!platform::FileExists(program))
        return Refuse("Нет тестируемой программы: ", options.program);
    doc.programKind = engine::ProgramKind::Executable;
    doc.interpreterPath.clear();
    if (!options.interpreter.empty()) {
        std::string found = platform::FindInPath(options.interpreter);
        if (found.empty()) {
            std::fprintf(stderr, "tarnwell-run: интерпретатор не найден: %s\n",
                         platform::ForStream(stderr, options.interpreter).c_str());
            return false;
        }
        if (!ToCp1251(found, doc.interpreterPath, "Путь к интерпретатору")) return false;
        doc.programKind = engine::ProgramKind::Script;
    }
    return options.workFolder.empty() || SetWorkFolder(options.workFolder, doc);
}

// The settings file read by the settings reader, the program and the folders
// from the command line, checked as the dialog's OK checks them. False:
// nothing to run.
bool SetParameters(const Options& options, engine::TaskDocument& doc) {
    std::string settingsPath;
    if (!ToCp1251(options.settings, settingsPath, "Путь к файлу с настройками")) return false;
    engine::TaskSettings task;
    const engine::SettingsOutcome read = engine::ReadTaskSettings(settingsPath, task);
    if (read.read != engine::SettingsRead::Read) {
        Say(read.message);
        return false;
    }
    if (!ChooseProgram(options, doc)) return false;
    std::string problem =
        engine::TaskProblem(task, {doc.workFolder, doc.programPath, doc.interpreterPath});
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", platform::ToUtf8(problem).c_str());
        return false;
    }
    doc.settingsPath = settingsPath;
    doc.task = std::move(task);
    doc.canSelectTest = doc.paramsReady = doc.canShowSettings = true;
    for (const std::string& path : options.readable) {
        doc.runReadable.emplace_back();
        if (!ToCp1251(platform::FullPath(path), doc.runReadable.back(), "Путь в --read"))
            return false;
    }
    doc.sandbox = options.sandbox;
    // A sandboxed run works in a folder of its own unless -w names one.
    doc.privateWorkFolder = options.sandbox && options.workFolder.empty();
    return true;
}

// The report and the side-by-side texts hold the contestant's output, the
// jury's answer and the checker's comment: on a terminal their control
// characters are shown, not obeyed.
void PrintUtf8(const std::string& cp1251) {
    std::string text = platform::ToUtf8(cp1251);
    if (!text.empty() && text.back() != '\n') text += '\n';
    // Whole, NUL bytes included: a conversation may hold any byte.
    const std::string shown = platform::ForStream(stdout, text);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
}

bool WriteJson(const Options& options, const ConsoleView& view, const engine::RunDriver& run) {
    const engine::TaskDocument& doc = *run.GetDocument();
    // The sum is the report's: only a full run whose last report covered every test has one.
    bool whole = options.test == 0 && view.ReportedTests() == doc.task.testCount;
    judge::RunScore score =
        judge::ScoreRun(doc, run.RunRecords(), run.GroupFailed(), doc.task.testCount);
    std::string json = BuildJsonReport(run, whole ? &score : nullptr);
    std::string path;
    bool ok = platform::Utf8ToCp1251(options.json, path) &&
              platform::WriteWholeFile(path, json) == platform::FileError::None;
    if (!ok)
        std::fprintf(stderr, "tarnwell-run: не удалось записать %s\n",
                     platform::ForStream(stderr, options.json).c_str());
    return ok;
}

// The window shows no verdict for one test run alone; a terminal user wants it.
void PrintVerdict(const engine::RunDriver& run, int test) {
    int verdict = run.RunRecords()[test - 1].verdict;
    std::string message =
        verdict >= 0 ? engine::VerdictMessage(verdict) : engine::NoVerdictMessage();
    std::fprintf(stderr, "%d: %s\n", test, platform::ToUtf8(message).c_str());
}

int RunStatus(const engine::RunDriver& run) {
    // A run the sandbox stopped judged nothing past that test.
    if (!run.RunProblem().empty()) return kNotStarted;
    for (int i = run.FirstTest(); i < run.EndTest(); ++i)
        if (run.RunRecords()[i].verdict != 0) return kSomeFailed;
    return kAllPassed;
}

// The names in a settings file resolve against its own folder, the tester
// folder, as in the window: the run makes it its current directory, so the
// tests, the jury's programs and Logfile.txt are there. The files named on
// the command line were named from where the command was typed: they are
// made full first (the program, -w and --read already are).
bool EnterTesterFolder(Options& options) {
    for (std::string* path : {&options.protocol, &options.json, &options.log})
        if (!path->empty()) *path = platform::FullPath(*path);
    // A settings file named without a folder is in the current one already.
    if (options.settings.find('/') == std::string::npos) return true;
    const std::string settings = platform::FullPath(options.settings);
    std::string folder;
    if (!ToCp1251(settings.substr(0, settings.rfind('/') + 1), folder,
                  "Путь к папке файла с настройками"))
        return false;
    if (platform::ChangeDirectory(folder)) return true;
    return Refuse("Нельзя перейти в папку файла с настройками: ", platform::ToUtf8(folder));
}

int Run(const Options& options, engine::TaskDocument& doc) {
    ConsoleView view(doc, options, stderr);
    judge::Tester run(doc, view);
    std::string logPath;
    if (!options.log.empty() && !ToCp1251(options.log, logPath, "Путь к журналу"))
        return kNotStarted;
    run.driver.SetRunLogPath(logPath);
    if (options.test > 0) {
        view.ShowSelectiveRun(run.judge.RunSelectiveTest(options.test));
        if (!run.driver.RunBegan()) return kNotStarted;
        PrintUtf8(view.SideBySide());
        PrintVerdict(run.driver, options.test);
    } else {
        run.driver.OnTestAll();
        if (!run.driver.RunBegan()) return kNotStarted;
        PrintUtf8(view.Report());
    }
    std::fflush(stdout);
    bool written = options.json.empty() || WriteJson(options, view, run.driver);
    // Results that were not kept weigh more than the verdicts they hold.
    if (!written || view.ProtocolFailed() || run.driver.LogFailed()) return kNotSaved;
    return RunStatus(run.driver);
}

int Main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "tarnwell-run: %s\n\n%s", platform::ForStream(stderr, error).c_str(),
                     UsageText());
        return kNotStarted;
    }
    if (options.help) return std::fputs(UsageText(), stdout), kAllPassed;
    if (options.version) return std::printf("tarnwell-run %s\n", engine::kVersion), kAllPassed;
    engine::TaskDocument doc;
    if (!doc.OnNewDocument()) {
        std::fprintf(stderr, "tarnwell-run: не удалось найти папку самого тестера\n");
        return kNotStarted;
    }
    if (!SetParameters(options, doc) || !EnterTesterFolder(options)) return kNotStarted;
    return Run(options, doc);
}

}  // namespace
}  // namespace cli

int main(int argc, char** argv) { return cli::Main(argc, argv); }
