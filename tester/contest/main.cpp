// tarnwell-contest: grades every participant's submission for every task of
// the current directory, in parallel, and builds the standings.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/progress_line.h"
#include "contest/exit_status.h"
#include "contest/job.h"
#include "contest/job_command.h"
#include "contest/job_order.h"
#include "contest/options.h"
#include "contest/plan.h"
#include "contest/pool.h"
#include "contest/results_folder.h"
#include "contest/slurm_progress.h"
#include "contest/slurm_run.h"
#include "contest/task_file.h"
#include "engine/plural.h"
#include "engine/version.h"
#include "platform/charset.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/stop_request.h"
#include "platform/terminal_text.h"
#include "platform/utf8_files.h"

namespace contest {
namespace {

// Messages name participants and tasks by their folder and file names, which
// the participants may choose: on a terminal their control characters are
// shown, not obeyed.
void Say(const std::string& line) { platform::PrintLine(stderr, line); }

int Refuse(const std::string& message) {
    Say("tarnwell-contest: " + message);
    return kNotStarted;
}

// The table in force: the built-in one, or the --languages file's.
bool LoadLanguages(const Options& options, std::vector<languages::Language>& table) {
    if (options.languages.empty()) return table = languages::BuiltInLanguages(), true;
    std::string text, error;
    if (!platform::ReadRegularFile(options.languages, 1u << 20, text))
        return Refuse("не удалось прочитать " + options.languages), false;
    if (!languages::ParseLanguages(text, table, error))
        return Refuse(options.languages + ": " + error), false;
    return true;
}

std::string OwnFolder() {
    std::string self;
    if (!platform::ExecutablePath(self)) return {};
    self = platform::ToUtf8(self);
    return self.substr(0, self.rfind('/') + 1);
}

bool MakeSetup(const Options& options, JobContext& context, CommandSetup& setup) {
    if (!LoadLanguages(options, context.languages)) return false;
    std::string cwd;
    if (!platform::CurrentDirectory(cwd))
        return Refuse("не удалось прочитать текущую папку"), false;
    context.submissions =
        options.submissions.empty() ? "" : platform::FullPath(options.submissions);
    context.results = platform::FullPath(options.results);
    context.sandbox = options.sandbox;
    context.runner = OwnFolder() + "tarnwell-run";
    setup = {OwnFolder() + "tarnwell-contest",
             platform::ToUtf8(cwd),
             context.results,
             context.submissions,
             options.languages.empty() ? "" : platform::FullPath(options.languages),
             options.sandbox};
    return true;
}

// The manifest of a scanned contest: every settings file must read.
bool MakeManifest(const Plan& plan, Manifest& manifest) {
    for (const Task& task : plan.tasks) {
        TaskFile file;
        std::string error;
        if (!ReadTaskFile(task, file, error)) return Refuse(error), false;
        manifest.tasks.push_back({task.name, file.MaxPoints()});
    }
    manifest.participants = plan.participants;
    for (const Job& job : plan.jobs) manifest.jobs.push_back(JobName(job));
    return true;
}

bool Scan(const JobContext& context, Plan& plan, Manifest& manifest) {
    std::vector<std::string> warnings;
    std::string error;
    std::string skipped = platform::CanonicalPath(context.results);
    if (!ScanContest(context.submissions, skipped, context.languages, plan, warnings, error))
        return Refuse(error), false;
    if (plan.tasks.empty())
        return Refuse(
                   "в текущей папке нет файлов с настройками (*.prm): запускайте "
                   "tarnwell-contest из папки тестера, где лежат задачи"),
               false;
    for (const std::string& warning : warnings) Say(warning);
    return MakeManifest(plan, manifest) &&
           (WriteManifest(context.results, manifest) ||
            (Refuse("не удалось записать в папку результатов " + context.results), false));
}

const engine::PluralForms kJobs{"задание", "задания", "заданий"};

// told: the scan has named the submissions of no language already.
int Merge(const std::string& results, bool told = false) {
    Manifest manifest;
    if (!ReadManifest(results, manifest))
        return Refuse("в " + results + " нет соревнования (нет файла " + kManifestName + ")");
    std::vector<std::string> noLanguage;
    int pending = WriteStandings(results, manifest, &noLanguage);
    if (pending < 0) return Refuse("не удалось записать таблицу результатов в " + results);
    if (pending > 0)
        Say("tarnwell-contest: пока без результатов " + engine::CountOf(pending, kJobs) +
            "; их клетки в таблице пусты");
    for (const std::string& file : noLanguage)
        if (!told)
            Say("tarnwell-contest: " + file + ": нет языка для его расширения, не проверяется");
    return pending == 0 && noLanguage.empty() ? kAllGraded : kSomeFailed;
}

// The progress line's text: the running jobs' names with their controls
// shown and their line ends made blanks.
std::string ProgressText(const PoolProgress& progress) {
    PoolProgress shown = progress;
    for (std::string& name : shown.running) {
        name = platform::VisibleControls(name);
        for (char& c : name) c = c == '\n' || c == '\t' ? ' ' : c;
    }
    return ProgressLine(shown, console::ProgressWidth());
}

int RunAll(const Options& options, const JobContext& context, const CommandSetup& setup,
           const Plan& plan) {
    std::vector<PoolJob> todo;
    for (const Job& job : plan.jobs)
        if (!IsJobComplete(context, job))
            todo.push_back({JobName(job), JobArgv(setup, JobName(job))});
    int width = options.jobs > 0 ? options.jobs : DefaultJobs(platform::UsableProcessors());
    console::ProgressLine line(stderr);
    int already = static_cast<int>(plan.jobs.size() - todo.size());
    ProgressSink show;
    if (line.OnTerminal())
        show = [&line](const PoolProgress& progress) { line.Show(ProgressText(progress)); };
    PoolResult result = RunPool(todo, width, already, show);
    line.Clear();
    if (result.stopped) return Say("tarnwell-contest: остановлено"), kStopped;
    for (const std::string& name : result.failed)
        Say("tarnwell-contest: " + name + " не удалось проверить");
    int merged = Merge(context.results, true);
    Say("Проверено сейчас: " + engine::CountOf(result.done, kJobs) +
        ", сохранено с прошлого раза: " + std::to_string(already) +
        ", не удалось: " + std::to_string(result.failed.size()) +
        "; таблица результатов: " + context.results + "/standings.csv");
    return result.failed.empty() && merged == kAllGraded ? kAllGraded : kSomeFailed;
}

// The jobs as a Slurm job array, then the standings as --merge builds them.
int RunSlurm(const Options& options, const JobContext& context, const CommandSetup& setup,
             const Plan& plan) {
    SlurmResult result = RunOnSlurm(options.slurm, context, setup, plan);
    if (result.refused) return kNotStarted;
    if (result.stopped) {
        Say("tarnwell-contest: остановлено; задания кластера отменены, готовые сохранены");
        return kStopped;
    }
    int merged = Merge(context.results);
    Say("tarnwell-contest: на кластере оценено " +
        CountOf(result.graded, "задание", "задания", "заданий") + ", сохранено с прошлого раза " +
        std::to_string(result.kept) + ", не удалось " + std::to_string(result.failed.size()) +
        "; таблица в " + context.results + "/standings.csv");
    return result.failed.empty() && merged == kAllGraded ? kAllGraded : kSomeFailed;
}

int Dispatch(const Options& options) {
    JobContext context;
    CommandSetup setup;
    if (!MakeSetup(options, context, setup)) return kNotStarted;
    if (options.showLanguages)
        return std::fputs(languages::FormatLanguages(context.languages).c_str(), stdout), 0;
    if (!options.job.empty()) {
        platform::StopWithParent();
        return RunJob(context, options.job);
    }
    if (options.merge) return Merge(context.results);
    Plan plan;
    Manifest manifest;
    if (!Scan(context, plan, manifest)) return kNotStarted;
    OrderLongestFirst(context, plan.jobs);
    if (options.slurm.use) return RunSlurm(options, context, setup, plan);
    if (!options.list) return RunAll(options, context, setup, plan);
    for (const Job& job : plan.jobs) std::printf("%s\n", JobShellLine(setup, JobName(job)).c_str());
    return kAllGraded;
}

int Main(int argc, char** argv) {
    platform::CatchStopRequests();
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        Say("tarnwell-contest: " + error + "\n");
        std::fputs(UsageText(), stderr);
        return kNotStarted;
    }
    if (options.help) return std::fputs(UsageText(), stdout), kAllGraded;
    if (options.version) return std::printf("tarnwell-contest %s\n", engine::kVersion), kAllGraded;
    return Dispatch(options);
}

}  // namespace
}  // namespace contest

int main(int argc, char** argv) { return contest::Main(argc, argv); }
