#include "verify/verification.h"

#include <algorithm>
#include <cmath>

#include "contest/job.h"
#include "contest/job_command.h"
#include "contest/job_order.h"
#include "contest/job_record.h"
#include "contest/options.h"
#include "engine/settings_reader.h"
#include "engine/settings_writer.h"
#include "engine/time_limit.h"
#include "packages/importer.h"
#include "packages/layout.h"
#include "packages/package_files.h"
#include "packages/settings_plan.h"
#include "platform/charset.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/utf8_files.h"
#include "verify/archive.h"
#include "verify/format_rules.h"
#include "verify/input_validation.h"
#include "verify/records.h"
#include "verify/score.h"

namespace verify {
namespace {

constexpr int kStopped = 130;
constexpr size_t kMostRecord = 256u << 20;

std::string OwnFolder() {
    std::string self;
    if (!platform::ExecutablePath(self)) return {};
    self = platform::ToUtf8(self);
    return self.substr(0, self.rfind('/') + 1);
}

// A participant folder's name for a solution: its path in the package with
// everything but letters, digits, '.', '-' and '_' made '_', unique.
std::string ParticipantName(const std::string& name, std::vector<std::string>& used) {
    std::string plain;
    for (char c : name) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == '_';
        plain += keep ? c : '_';
    }
    if (plain.empty() || plain[0] == '.') plain = "_" + plain;
    std::string unique = plain;
    for (int n = 2; std::find(used.begin(), used.end(), unique) != used.end(); ++n)
        unique = plain + "~" + std::to_string(n);
    used.push_back(unique);
    return unique;
}

const char* FormatWord(packages::Layout layout) {
    return layout == packages::Layout::Polygon ? "polygon" : "kattis";
}

// A folder tarnwell-import wrote into: settings files, no package.
bool IsTesterFolder(const std::string& folder) {
    if (packages::IsFile(folder + "/problem.xml") || packages::IsFile(folder + "/problem.yaml"))
        return false;
    std::vector<std::string> files, folders;
    packages::ListFolder(folder, files, folders);
    for (const std::string& file : files)
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".prm") == 0) return true;
    return false;
}

// The tester's current directory, given back when the verification ends.
class KeptDirectory {
  public:
    KeptDirectory() { platform::CurrentDirectory(path_); }
    ~KeptDirectory() {
        if (!path_.empty()) platform::ChangeDirectory(path_);
    }

  private:
    std::string path_;
};

class Verification {
  public:
    Verification(const Options& options, const Hooks& hooks, Report& report, std::string& error)
        : options_(options), hooks_(hooks), report_(report), error_(error) {}
    ~Verification();
    int Run();

  private:
    bool Fail(const std::string& why) { return error_ = why, false; }
    bool Locate();
    bool Import();
    bool ReadTask();
    bool WriteRunTask();
    bool PrepareJobs();
    int RunJobs();
    void ReadRow(size_t index);
    bool ValidateInputs();
    void NoteWaits(const Row& row);
    void Judge();

    const Options& options_;
    const Hooks& hooks_;
    Report& report_;
    std::string& error_;
    KeptDirectory cwd_;
    std::string package_;        // full UTF-8 paths; an archive's unpacked folder
    std::string packageName_;    // the folder's or the archive's name
    std::string languagesFile_;  // --languages, full; "": the built-in table
    std::string out_;
    std::string scratch_;  // removed at the end
    std::string tester_;
    std::string name_;     // the imported task's NAME
    std::string runTask_;  // the settings file the solutions run under
    packages::Layout layout_ = packages::Layout::Polygon;
    std::vector<languages::Language> languages_;
    std::vector<Solution> solutions_;
    engine::TaskSettings settings_;
    FormatRules rules_;
    contest::JobContext context_;
    contest::CommandSetup setup_;
    std::vector<contest::Job> jobs_;  // one per solution, in its order
    std::vector<bool> kept_;
};

Verification::~Verification() {
    if (!scratch_.empty()) platform::RemoveTree(scratch_);
    if (!options_.into.empty() && !runTask_.empty())
        platform::RemoveTree(tester_ + "/" + runTask_ + ".prm");
}

bool Verification::Locate() {
    // Full paths before the tester folder becomes the current directory.
    package_ = platform::FullPath(options_.package);
    out_ = platform::FullPath(options_.out);
    if (!options_.languages.empty()) languagesFile_ = platform::FullPath(options_.languages);
    packageName_ = packages::FolderBaseName(package_);
    if (!platform::MakeTempFolder("tarnwell-verify", scratch_))
        return Fail("нельзя создать временную папку");
    if (IsArchive(package_)) {
        packageName_ = packageName_.substr(0, packageName_.size() - 4);
        std::string why, archive = package_;
        if (!UnpackArchive(archive, scratch_ + "/package", package_, why)) return Fail(why);
    }
    if (!packages::IsFolder(package_))
        return Fail(options_.package + ": папки пакета нет (ожидается папка Polygon или Kattis)");
    if (IsTesterFolder(package_))
        return Fail(options_.package +
                    ": это папка тестера (файлы .prm), в ней нет решений с метками; проверьте "
                    "пакет, из которого она импортирована");
    std::string why;
    if (!packages::DetectLayout(package_, layout_, why)) return Fail(options_.package + ": " + why);
    if (layout_ == packages::Layout::Plain)
        return Fail(options_.package +
                    ": это папка тестов без решений; проверить можно пакет Polygon или Kattis");
    if (options_.languages.empty()) {
        languages_ = languages::BuiltInLanguages();
    } else {
        std::string text;
        if (!platform::ReadRegularFile(options_.languages, 1u << 20, text) ||
            !languages::ParseLanguages(text, languages_, why))
            return Fail(options_.languages + ": таблица языков не читается" +
                        (why.empty() ? "" : ": " + why));
    }
    if (!FindSolutions(package_, layout_, languages_, solutions_, report_.warnings, why))
        return Fail(options_.package + "/" + why);
    if (solutions_.empty()) return Fail(options_.package + ": в пакете нет решений для проверки");
    std::string unvalidated = ValidationNote(package_, layout_);
    if (!unvalidated.empty()) report_.warnings.push_back(unvalidated);
    return platform::MakeFolders(out_) || Fail(options_.out + ": папку нельзя создать");
}

bool Verification::Import() {
    tester_ = options_.into.empty() ? scratch_ + "/tester" : platform::FullPath(options_.into);
    if (!platform::MakeFolders(tester_)) return Fail(tester_ + ": папку нельзя создать");
    name_ = options_.into.empty() ? "task" : packages::MakePlainName(packageName_);
    if (name_.empty()) name_ = "task";
    packages::ImportRequest request;
    request.package = package_;
    request.name = name_;
    request.destination = tester_;
    request.force = true;
    request.languages = &languages_;  // the import times its solutions in the table's languages
    request.progress = hooks_.importProgress;
    packages::ImportReport imported;
    std::string why;
    if (packages::ImportPackage(request, imported, why) != packages::kImported)
        return Fail("пакет не импортируется: " + why);
    for (const std::string& note : imported.notes) report_.warnings.push_back(note);
    return true;
}

bool Verification::ReadTask() {
    if (!platform::ChangeDirectory(tester_)) return Fail(tester_ + ": в папку нельзя перейти");
    std::string path;
    platform::Utf8ToCp1251(name_ + ".prm", path);
    engine::SettingsOutcome read = engine::ReadTaskSettings(path, settings_);
    if (read.read != engine::SettingsRead::Read)
        return Fail(name_ + ".prm: " + platform::ToUtf8(read.message));
    rules_ = ReadFormatRules(package_, layout_, settings_.timeLimitMs);
    report_.package = options_.package;
    report_.format = FormatWord(layout_);
    report_.limitMs = settings_.timeLimitMs;
    report_.memoryMb = settings_.options.memoryMb;
    report_.tests = settings_.Entries();
    report_.runLimitMs = RunLimitMs(settings_.timeLimitMs, rules_.rules.timeLimitToTle);
    return true;
}

// The task as imported, with the longer time limit, under a name of its
// own: "Main", which a Java solution's class without "public" takes too.
// A Kattis problem's inputs through its own validators (the import runs
// Polygon's).
bool Verification::ValidateInputs() {
    if (layout_ != packages::Layout::Kattis) return true;
    InputValidation done;
    std::string why;
    if (!ValidateKattisInputs(package_, tester_, settings_, scratch_ + "/validation", done, why))
        return Fail("тесты задачи не проходят проверку: " + why);
    for (const std::string& note : done.notes) report_.warnings.push_back(note);
    if (done.validators == 0 && done.notes.empty())
        report_.warnings.push_back("в задаче нет валидатора входных данных: тесты не проверены");
    return true;
}

// A folder the jury keeps (--into) may hold a Main.prm of its own: the first
// name free is taken, so that nothing of the jury's is replaced or removed.
bool Verification::WriteRunTask() {
    for (int n = 1; runTask_.empty(); ++n) {
        std::string name = n == 1 ? "Main" : "Main_" + std::to_string(n);
        if (name != name_ && !packages::Exists(tester_ + "/" + name + ".prm") &&
            !packages::Exists(tester_ + "/" + name))
            runTask_ = name;
    }
    engine::TaskSettings run = settings_;
    run.timeLimitMs = report_.runLimitMs;
    std::string text = engine::SettingsFileText(run);
    return platform::WriteFileAtomically(tester_ + "/" + runTask_ + ".prm", text) ||
           Fail(tester_ + "/" + runTask_ + ".prm: файл нельзя записать");
}

bool Verification::PrepareJobs() {
    std::string key = TestsKey(tester_, settings_);
    if (key.empty()) return Fail("тесты импортированной задачи не читаются");
    context_.results = RecordsFolder(out_, key);
    if (context_.results.empty()) return Fail(out_ + "/verify.records: папку нельзя создать");
    context_.submissions = scratch_ + "/solutions";
    context_.languages = languages_;
    context_.sandbox = options_.sandbox;
    context_.runner = OwnFolder() + "tarnwell-run";
    setup_ = {OwnFolder() + "tarnwell-contest",
              tester_,
              context_.results,
              context_.submissions,
              languagesFile_,
              options_.sandbox};
    std::vector<std::string> used;
    for (const Solution& solution : solutions_) {
        contest::Job job{ParticipantName(solution.name, used), runTask_,
                         runTask_ + "." + solution.extension, solution.extension};
        std::string source, folder = context_.submissions + "/" + job.participant;
        if (!packages::ReadTextFile(solution.path, source))
            return Fail(solution.name + ": исходник не читается");
        if (!platform::MakeFolders(folder) ||
            !platform::WriteFileAtomically(folder + "/" + job.file, source))
            return Fail(folder + ": решение нельзя скопировать");
        jobs_.push_back(job);
    }
    return true;
}

int Verification::RunJobs() {
    // Before any run has left its times, the solutions expected to run out
    // of time are the longest: they go first, then the pool's own order
    // (the last run's times) decides, ties kept.
    std::vector<contest::Job> order;
    for (bool slow : {true, false})
        for (size_t s = 0; s < jobs_.size(); ++s)
            if (ExpectedToTimeOut(solutions_[s]) == slow) order.push_back(jobs_[s]);
    contest::OrderLongestFirst(context_, order);
    std::vector<contest::PoolJob> todo;
    kept_.assign(jobs_.size(), false);
    for (const contest::Job& job : order) {
        size_t index = 0;
        while (jobs_[index].participant != job.participant) ++index;
        kept_[index] = contest::IsJobComplete(context_, job);
        if (!kept_[index])
            todo.push_back(
                {contest::JobName(job), contest::JobArgv(setup_, contest::JobName(job))});
    }
    auto shown = [this](const contest::PoolProgress& progress) {
        contest::PoolProgress named = progress;
        for (std::string& running : named.running)
            for (size_t s = 0; s < jobs_.size(); ++s)
                if (running == contest::JobName(jobs_[s]))
                    running = packages::FolderBaseName(solutions_[s].name);
        if (hooks_.runProgress) hooks_.runProgress(named);
    };
    int width =
        options_.jobs > 0 ? options_.jobs : contest::DefaultJobs(platform::UsableProcessors());
    int already = static_cast<int>(jobs_.size() - todo.size());
    contest::PoolResult result = contest::RunPool(todo, width, already, shown);
    // A job that failed left no record: its row says so (ReadRow).
    return result.stopped ? kStopped : kAllMatch;
}

void Verification::ReadRow(size_t index) {
    Row& row = report_.rows[index];
    row.solution = solutions_[index];
    row.kept = kept_[index];
    const contest::Job& job = jobs_[index];
    std::string text;
    contest::JobRecord record;
    if (!platform::ReadRegularFile(contest::ResultPath(context_, job, ".json"), kMostRecord,
                                   text) ||
        !contest::RecordFromJson(text, record)) {
        std::string said;
        platform::ReadRegularFile(contest::ResultPath(context_, job, ".messages.txt"), 1u << 16,
                                  said);
        row.problem = "решение не удалось запустить" + (said.empty() ? "" : ": " + said);
        while (!row.problem.empty() && row.problem.back() == '\n') row.problem.pop_back();
        return;
    }
    row.compileError = record.compileError;
    row.max = record.max;
    std::vector<long long> earned;
    for (const console::TestEntry& test : record.tests) {
        row.cells.push_back(JudgeAtLimit(test, report_.limitMs));
        earned.push_back(test.points);
    }
    row.score =
        ScoreAtLimit(record.haveSum ? record.sum : 0, record.groups, row.cells, earned, settings_);
}

// The tests a row waited on past the limit with little CPU time: the
// machine's load or a program that sleeps, which the jury should rerun.
void Verification::NoteWaits(const Row& row) {
    std::string tests;
    int count = 0;
    for (size_t k = 0; k < row.cells.size(); ++k)
        if (row.cells[k].wallPastLimit && ++count <= 5)
            tests += (tests.empty() ? "" : ", ") + std::to_string(k + 1);
    if (count == 0) return;
    if (count > 5) tests += "…";
    report_.warnings.push_back(row.solution.name + ": на " +
                               CountOf(count, "тесте", "тестах", "тестах") + " (" + tests +
                               ") время по часам вышло за лимит, а по процессору нет: это "
                               "ожидание или нагрузка машины, а не счёт; запустите проверку ещё "
                               "раз");
}

void Verification::Judge() {
    report_.rows.resize(solutions_.size());
    for (size_t s = 0; s < solutions_.size(); ++s) ReadRow(s);
    std::vector<std::vector<Cell>> cells;
    for (size_t s = 0; s < report_.rows.size(); ++s) {
        Row& row = report_.rows[s];
        if (row.problem.empty())
            row.check = CheckTag(row.solution, row.cells, row.score, row.max, rules_.rules);
        if (row.compileError && !row.check.matches)
            row.check.reason += " (сообщения компилятора: " +
                                contest::ResultPath(context_, jobs_[s], ".compile.txt") + ")";
        NoteWaits(row);
        cells.push_back(row.cells);
    }
    report_.advice = AdviseTimeLimit(solutions_, cells, rules_.rules, rules_.stepMs);
    report_.exitStatus = ExitStatusOf(report_.rows);
}

int Verification::Run() {
    if (!Locate() || !Import() || !ReadTask() || !ValidateInputs() || !WriteRunTask() ||
        !PrepareJobs())
        return kNotVerifiable;
    int status = RunJobs();
    if (status != kAllMatch) return status;
    Judge();
    return report_.exitStatus;
}

}  // namespace

long long RunLimitMs(long long limitMs, double timeLimitToTle) {
    double factor = std::max(2.5, timeLimitToTle + 0.5);
    long long ms = static_cast<long long>(std::ceil(static_cast<double>(limitMs) * factor));
    return std::min<long long>(ms, 1000LL * engine::kLongestTimeLimit);
}

int Verify(const Options& options, const Hooks& hooks, Report& report, std::string& error) {
    return Verification(options, hooks, report, error).Run();
}

}  // namespace verify
