/*
 * Turns a problem package into a task: a settings file, a map of the tests and a folder with tests
 * and programs. Whatever can be refused cheaply (layout, name, settings, existing targets) is
 * checked before the build starts. The build works in a private folder and changes the task
 * description, so the settings are planned a second time before files are placed. Errors pass
 * along one shared string, and each step runs only if the one before it succeeded. The work folder
 * is removed whether or not the placing succeeds, and the report's summary and notes are filled in
 * last.
 */
#include "packages/importer.h"

#include <algorithm>
#include <thread>

#include "engine/plural.h"
#include "engine/settings_writer.h"
#include "engine/time_limit.h"
#include "packages/layout.h"
#include "packages/package_build.h"
#include "packages/package_files.h"
#include "packages/package_paths.h"
#include "packages/program_build.h"
#include "packages/settings_plan.h"
#include "packages/test_map.h"
#include "platform/charset.h"
#include "platform/utf8_files.h"

namespace packages {

namespace {

// The current folder is left out, so names in messages read "sum.prm" and not "./sum.prm".
std::string InFolder(const std::string& folder, const std::string& name) {
    return folder == "." ? name : folder + "/" + name;
}

// A name the user gave is refused if it isn't plain, never altered; one taken from the package's
// folder is converted, and refused only when nothing is left of it.
bool ChooseName(const ImportRequest& request, std::string& name, std::string& error) {
    if (!request.name.empty()) {
        name = request.name;
        if (IsPlainName(name)) return true;
        error = "ИМЯ «" + name + "» может состоять только из латинских букв, цифр, '-' и '_'";
        return false;
    }
    name = MakePlainName(FolderBaseName(request.package));
    if (!name.empty()) return true;
    error = "из имени папки пакета не получается ИМЯ: задайте его после ПАКЕТА";
    return false;
}

// NAME.prm and NAME/ are new, or --force replaces them; the package itself never.
bool CheckTargets(const ImportRequest& request, const std::string& prm, const std::string& map,
                  const std::string& folder, std::string& error) {
    // Comes before the look at force, so --force can't make the import write over the package it
    // reads from.
    if (SameFile(folder, request.package)) {
        error = folder +
                " — это сама папка пакета: задайте другое ИМЯ или импортируйте в "
                "другой папке";
        return false;
    }
    if (request.force || (!Exists(prm) && !Exists(map) && !Exists(folder))) return true;
    // Names the first target found, in the order settings, map, folder.
    error = (Exists(prm) ? prm : Exists(map) ? map : folder) + " уже есть; --force заменит его";
    return false;
}

// Places files into the task folder; counts links and copies. What the
// build made in work may be linked: nothing else has it. A package's file is
// copied, so that editing the task's test never edits the package.
struct Placing {
    // Holds references and a pointer only: the request, the work path, the counts and the error
    // must outlive it.
    const ImportRequest& request;
    const std::string& work;
    int* counts;
    std::string& error;

    bool Put(const std::string& from, const std::string& name) {
        std::string target = InFolder(request.destination, name);
        // With --force the old target is taken away first; without it CheckTargets has already
        // made sure that the task folder didn't exist.
        if (request.force && Exists(target) && !RemovePath(target, error)) return false;
        bool linked = false;
        // The '/' after the prefix matters: with work "/tmp/w1", the file "/tmp/w10/a" is not one
        // the build made. A file equal to work itself doesn't count either.
        bool made = from.size() > work.size() && from.compare(0, work.size(), work) == 0 &&
                    from[work.size()] == '/';
        if (made ? !LinkOrCopy(from, target, linked, error) : !CopyNewFile(from, target, error))
            return false;
        // linked stays false when LinkOrCopy had to copy, so such a file is counted as a copy.
        ++counts[linked ? 0 : 1];
        return true;
    }
};

// A program its scripts built (run in its built folder) is placed as the
// folder NAME/check.d beside a NAME/check that starts its run there, so that
// run finds what build left beside it by its own path.
bool PutScripted(Placing& placing, const std::string& run, const std::string& name) {
    const ImportRequest& request = placing.request;
    const std::string folder = InFolder(request.destination, name + ".d");
    // For "sum/check" this is "check"; in a name without '/', rfind gives npos, and npos + 1 is 0,
    // so the whole name is taken.
    const std::string base = name.substr(name.rfind('/') + 1);
    if (request.force && Exists(folder) && !RemovePath(folder, placing.error)) return false;
    // Takes the whole folder that run lies in, not run alone, since it may need the files beside
    // it.
    if (!CopyTree(run.substr(0, run.rfind('/')), folder, placing.error)) return false;
    // The folder counts as one file in the summary; the start script isn't counted.
    ++placing.counts[1];
    // The path is built from $0, so the task folder can be moved as a whole. exec puts run in the
    // shell's place, which hands its exit code straight to the caller, and "$@" keeps arguments
    // with blanks whole.
    const std::string start = "#!/bin/sh\n# " + base +
                              ".d/run, собранная сценарием build пакета\n" +
                              "exec \"$(dirname \"$0\")/" + base + ".d/run\" \"$@\"\n";
    std::string target = InFolder(request.destination, name);
    if (request.force && Exists(target) && !RemovePath(target, placing.error)) return false;
    if (platform::WriteFileAtomically(target, start, true)) return true;
    placing.error = "не удалось записать " + target;
    return false;
}

bool PutProgram(Placing& placing, const PackageProgram& program, const std::string& source,
                const std::string& name) {
    if (program.type == kScriptBuilt) return PutScripted(placing, source, name);
    return placing.Put(source, name);
}

// Places the tests, then the programs, and writes the settings file last, so that it appears only
// once the files it names are there. A failure midway leaves what was already placed.
bool WriteFiles(const PackageTask& task, const TaskPlan& plan, const std::string& prm,
                const std::string& folder, Placing& placing) {
    const engine::TaskSettings& settings = plan.settings;
    const engine::TaskOptions& options = settings.options;
    const ImportRequest& request = placing.request;
    std::string& error = placing.error;
    // Only something that isn't a folder is removed here. An existing task folder stays, and Put
    // replaces the files in it name by name, so files of an earlier import that the new one
    // doesn't name remain.
    if (request.force && Exists(folder) && !IsFolder(folder) && !RemovePath(folder, error))
        return false;
    if (!MakeFolder(folder, error)) return false;
    // plan.sources[k] is where test k comes from: the two lists go in step, and the loop ends with
    // the shorter one.
    for (size_t k = 0; k < settings.tests.size() && k < plan.sources.size(); ++k) {
        if (!placing.Put(plan.sources[k].input, settings.tests[k].input) ||
            !placing.Put(plan.sources[k].answer, settings.tests[k].answer))
            return false;
    }
    // An empty name means that the task has no such program; the same holds for the interactor and
    // the grader.
    if (!options.checker.empty() &&
        !PutProgram(placing, task.checkerProgram, plan.checkerSource, options.checker))
        return false;
    if (!options.interactor.empty() &&
        !PutProgram(placing, task.interactorProgram, plan.interactorSource, options.interactor))
        return false;
    if (!options.scoring.grader.empty() &&
        !PutProgram(placing, task.graderProgram, plan.graderSource, options.scoring.grader))
        return false;
    // A folder standing under the settings file's name is removed first, since a file can't be
    // written over it. WriteMap does the same for the map.
    if (request.force && IsFolder(prm) && !RemovePath(prm, error)) return false;
    return WriteTextFile(prm, engine::SettingsFileText(settings), error);
}

// The forms go with 1, 2 and 5, as Russian plurals need.
const engine::PluralForms kTestForms{"тест", "теста", "тестов"};
const engine::PluralForms kGroupForms{"группа", "группы", "групп"};
const engine::PluralForms kFileForms{"файл", "файла", "файлов"};

bool WriteMap(const ImportRequest& request, const std::string& map, const std::string& text,
              std::string& error) {
    if (request.force && IsFolder(map) && !RemovePath(map, error)) return false;
    return WriteTextFile(map, text, error);
}

// Takes the limit in force from the settings, while timeLimitMs is what the package stated: it
// serves only to mark the time as a default. Memory and output limits appear if they are in
// options.order, and in that order.
std::string Limits(const engine::TaskSettings& settings, long long timeLimitMs) {
    std::string text = "время " + engine::TimeLimitText(settings.timeLimitMs) + " с";
    if (timeLimitMs == kNotStated) text += " (по умолчанию)";
    const engine::TaskOptions& options = settings.options;
    for (engine::TaskOption option : options.order) {
        if (option == engine::TaskOption::Memory)
            text += ", память " + std::to_string(options.memoryMb) + " МиБ";
        if (option == engine::TaskOption::Output)
            text += ", вывод " + std::to_string(options.outputMb) + " МиБ";
    }
    return text;
}

std::string Summary(const PackageTask& task, const TaskPlan& plan, const std::string& name,
                    const int counts[2]) {
    const engine::TaskSettings& settings = plan.settings;
    const std::string& checker = settings.options.checker;
    const std::string& interactor = settings.options.interactor;
    const std::string& grader = settings.options.scoring.grader;
    // One missing file name is enough for the task to count as using standard streams; AddNotes
    // explains the mixed case.
    bool stdio = task.inputFile.empty() || task.outputFile.empty();
    std::string files =
        platform::ToUtf8(settings.inputName) + " и " + platform::ToUtf8(settings.outputName);
    // counts[0] holds links and counts[1] copies. With 12 links and 1 copy neither test holds, so
    // both kinds are named.
    std::string placed = counts[1] == 0   ? "жёсткие ссылки"
                         : counts[0] == 0 ? "копии"
                                          : "жёсткие ссылки и копии";
    return std::string(LayoutName(task.layout)) + ": " +
           engine::CountOf(static_cast<long long>(settings.tests.size()), kTestForms) + ", " +
           engine::CountOf(plan.groups, kGroupForms) + ", " + Limits(settings, task.timeLimitMs) +
           ", " + (stdio ? "стандартные потоки вместо " + files : "файлы " + files) +
           (checker.empty() ? "" : ", программа проверки " + checker) +
           (interactor.empty() ? "" : ", интерактор " + interactor) +
           (grader.empty() ? "" : ", оценщик групп " + grader) + "; записаны " + name + ".prm, " +
           name + ".map и " + engine::CountOf(counts[0] + counts[1], kFileForms) + " в " + name +
           "/ (" + placed + ")";
}

void AddNotes(const PackageTask& task, const TaskPlan& plan, const std::string& name,
              ImportReport& report) {
    // Assigns and so discards notes already in the report; the notes made here must come after it.
    report.notes = task.notes;
    if (!task.timeLimitOrigin.empty())
        report.notes.push_back("время " + engine::TimeLimitText(plan.settings.timeLimitMs) +
                               " с — это " + task.timeLimitOrigin);
    // Losses from reading the package and from planning the settings are joined into a single
    // note, split by "; ".
    std::vector<std::string> lost = task.lost;
    lost.insert(lost.end(), plan.lost.begin(), plan.lost.end());
    std::string text;
    for (const std::string& rule : lost) text += (text.empty() ? "" : "; ") + rule;
    if (!text.empty()) report.notes.push_back("не сохранено: " + text);
    if (!task.checkerSource.empty())
        report.notes.push_back("программа проверки " + task.checkerSource +
                               " здесь не собирается: соберите её, "
                               "положите в " +
                               name + "/check и добавьте в " + name + ".prm строку «checker " +
                               name + "/check»");
    // True when exactly one of the two names is empty; with both or neither there is nothing to
    // explain.
    if (task.inputFile.empty() != task.outputFile.empty())
        report.notes.push_back("только один из файлов задачи — стандартный поток; в " + name +
                               ".prm записано «stdio yes» и имя другого файла");
}

int Jobs(const ImportRequest& request) {
    if (request.jobs > 0) return request.jobs;
    // hardware_concurrency may return 0 when the number is unknown; clamp then gives 1 job. With 6
    // threads it is 3, with 16 it is 4.
    const int half = static_cast<int>(std::thread::hardware_concurrency() / 2);
    return std::clamp(half, 1, 4);
}

// A private folder for what the build makes; removed after the import.
bool MakeWorkFolder(std::string& work, std::string& error) {
    if (platform::MakeTempFolder("tarnwell-import", work)) return true;
    error = "не удалось создать рабочую папку в " + platform::TempFolderRoot();
    return false;
}

// Builds in work, which the caller removes once the files are in place.
bool Build(const ImportRequest& request, PackageTask& task, std::string& work, ImportReport& report,
           std::string& error) {
    if (!MakeWorkFolder(work, error)) return false;
    BuildSetup setup{request.progress, Jobs(request), request.languages};
    if (BuildPackage(task, work, setup, report.built, error)) return true;
    // The clean-up gets a string of its own, so that a failure to remove the folder doesn't
    // replace the build's message. The removal happens here because the caller returns at once
    // when Build fails.
    std::string ignored;
    RemovePath(work, ignored);
    return false;
}

}  // namespace

// Returns kImported, or kRefused with the reason in error. Nothing is written to the destination
// until the targets have been checked and the build has succeeded.
int ImportPackage(const ImportRequest& request, ImportReport& report, std::string& error) {
    Layout layout = Layout::Plain;
    PackageTask task;
    std::string name;
    TaskPlan plan;
    // The first planning is a trial: a task whose settings can't be expressed is refused before
    // time goes into a build. name must be chosen before it, as the plan uses it.
    if (!DetectLayout(request.package, layout, error) ||
        !ReadPackage(request.package, layout, task, error) ||
        !CheckInsidePackage(request.package, task, error) || !ChooseName(request, name, error) ||
        !PlanSettings(task, name, plan, error))
        return kRefused;
    std::string prm = InFolder(request.destination, name + ".prm");
    std::string map = InFolder(request.destination, name + ".map");
    std::string folder = InFolder(request.destination, name);
    std::string work, ignored;
    // Where the tests come from, before the build puts what it made in their place.
    const std::vector<TestOrigin> origins = TestOrigins(task, request.package);
    // The targets are checked first, so a name already taken is reported without waiting for the
    // build.
    if (!CheckTargets(request, prm, map, folder, error) ||
        !Build(request, task, work, report, error))
        return kRefused;
    int counts[2] = {0, 0};  // files linked, files copied
    Placing placing{request, work, counts, error};
    // Planned again because Build has changed task: the plan must point to the files that now
    // exist.
    bool written = PlanSettings(task, name, plan, error) &&
                   WriteFiles(task, plan, prm, folder, placing) &&
                   WriteMap(request, map, TestMapText(origins, plan.settings), error);
    // Comes after the placing, which reads from work. Hard links already made in the task folder
    // keep their contents when the names in work go.
    RemovePath(work, ignored);
    if (!written) return kRefused;
    report.summary = Summary(task, plan, name, counts);
    AddNotes(task, plan, name, report);
    return kImported;
}

}  // namespace packages
