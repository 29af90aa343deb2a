#include "contest/slurm_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>

#include "console/progress_line.h"
#include "contest/slurm_batch.h"
#include "contest/slurm_client.h"
#include "contest/slurm_probe.h"
#include "contest/slurm_progress.h"
#include "contest/task_file.h"
#include "platform/paths.h"
#include "platform/stop_request.h"
#include "platform/terminal_text.h"
#include "platform/utf8_files.h"

namespace contest {
namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kPollMs = 3000;  // between queries of the controller
// A task that ended well shows its record within this many polls (a network
// file system's cache), else it failed.
constexpr int kRecordGracePolls = 10;
constexpr auto kControllerPatience = std::chrono::minutes(10);
constexpr auto kCancelPatience = std::chrono::seconds(120);

// A message on a line of its own: on a terminal the progress line is cleared first.
void Say(const std::string& line) {
    console::ProgressLine(stderr).Clear();
    platform::PrintLine(stderr, "tarnwell-contest: " + line);
}

struct TrackedJob {
    Job job;
    std::string name;
    ArrayTask task;  // where it runs now
    int resubmits = 0;
    int graceUsed = 0;
    enum { Queued, Done, Failed } state = Queued;
};

class SlurmContest {
  public:
    SlurmContest(const SlurmOptions& options, const JobContext& context, const CommandSetup& setup)
        : options_(options), context_(context), setup_(setup) {}
    SlurmResult Run(const Plan& plan);

  private:
    bool DeriveLimits(const Plan& plan);
    bool Submit(const std::vector<size_t>& which, const SlurmRequest& request);
    bool Poll();
    void Settle(const std::vector<size_t>& ended);
    void Decide(TrackedJob& job, bool known, const TaskEnd& end, std::vector<size_t>& again,
                bool& timedOut, size_t index);
    void Fail(TrackedJob& job, const std::string& why);
    void Report(const std::map<ArrayTask, QueueState>& queued);
    void CancelAll();
    std::vector<std::string> LiveArrays() const;

    const SlurmOptions& options_;
    const JobContext& context_;
    const CommandSetup& setup_;
    SlurmRequest request_;
    std::vector<TrackedJob> jobs_;
    std::set<std::string> arrays_;
    int submissions_ = 0;  // scripts written
    int resubmitted_ = 0;
    SlurmResult result_;
    Clock::time_point lastAnswer_ = Clock::now();
    std::string shown_;
    console::ProgressLine line_{stderr};
};

bool SlurmContest::DeriveLimits(const Plan& plan) {
    std::vector<engine::TaskSettings> tasks;
    for (const Task& task : plan.tasks) {
        TaskFile file;
        std::string error;
        if (!ReadTaskFile(task, file, error)) return Say(error), false;
        tasks.push_back(std::move(file.settings));
    }
    request_ = DeriveRequest(options_, tasks, context_.languages);
    return true;
}

bool SlurmContest::Submit(const std::vector<size_t>& which, const SlurmRequest& request) {
    int count = ArrayTasks(options_.jobsPerTask, static_cast<int>(which.size()),
                           ClusterCpus(request.partition), request.cpus);
    std::vector<std::vector<size_t>> dealt = DealJobs(which.size(), count);
    int perTask = static_cast<int>(dealt.front().size());
    std::vector<std::vector<std::string>> names(dealt.size());
    for (size_t t = 0; t < dealt.size(); ++t)
        for (size_t k : dealt[t]) names[t].push_back(jobs_[which[k]].name);
    std::string folder = SlurmFolder(context_.results);
    std::string script = folder + "/contest-" + std::to_string(++submissions_) + ".sh";
    std::string error;
    if (!platform::MakeFolders(folder) ||
        !platform::WriteFileAtomically(script, ArrayScript(setup_, names), true)) {
        Say("не удаётся записать сценарий заданий в " + folder);
        return false;
    }
    SlurmRequest asked = request;
    asked.minutes = static_cast<int>(
        std::min<long long>(static_cast<long long>(request.minutes) * perTask, 525600));
    std::vector<std::string> argv =
        SbatchArgv(asked, "tarnwell-contest", static_cast<int>(names.size()), setup_.testerFolder,
                   OutputPattern(folder, "%A_%a.out"), script);
    std::string id = SubmitArray(argv, error);
    if (id.empty()) {
        Say("кластер не принял задания: " + error);
        return false;
    }
    arrays_.insert(id);
    for (size_t t = 0; t < dealt.size(); ++t)
        for (size_t k : dealt[t]) jobs_[which[k]].task = {id, static_cast<int>(t)};
    Say("отправлен массив " + id + ": " +
        CountOf(static_cast<long long>(which.size()), "задание", "задания", "заданий") + " в " +
        CountOf(static_cast<long long>(names.size()), "задаче", "задачах", "задачах") + " массива");
    return true;  // a stop that came while sbatch ran cancels it with the rest
}

void SlurmContest::Fail(TrackedJob& job, const std::string& why) {
    job.state = TrackedJob::Failed;
    result_.failed.push_back(job.name);
    Say(job.name + ": " + why);
}

void SlurmContest::Decide(TrackedJob& job, bool known, const TaskEnd& end,
                          std::vector<size_t>& again, bool& timedOut, size_t index) {
    std::string output = SlurmFolder(context_.results) + "/" + job.task.arrayId + "_" +
                         std::to_string(job.task.index) + ".out";
    std::string state = known ? end.state : "забыто контроллером";
    std::string where = known && !end.nodes.empty() ? " на узле " + end.nodes : "";
    switch (ActionFor(known, end)) {
        case EndAction::Resubmit:
            if (job.resubmits >= (options_.resubmits >= 0 ? options_.resubmits : kDefaultResubmits))
                return Fail(job,
                            "задание прервано (" + state + where + ") и больше не перезапускается");
            ++job.resubmits;
            ++resubmitted_;
            timedOut = timedOut || end.state == "TIMEOUT";
            again.push_back(index);
            Say(job.name + ": задание прервано (" + state + where + "), оно будет перезапущено");
            return;
        case EndAction::Failed:
            return Fail(job, "задание не выполнено (" + state + ", код " + end.exitCode + where +
                                 "); его сообщения в " + output);
        case EndAction::Wait:
            if (++job.graceUsed > kRecordGracePolls)
                Fail(job, "задание завершилось (" + state + where +
                              "), но не оставило записи; его сообщения в " + output);
            return;
    }
}

// The jobs that left the queue: complete, or judged by how they ended.
void SlurmContest::Settle(const std::vector<size_t>& ended) {
    std::map<std::string, std::map<ArrayTask, TaskEnd>> known;  // by array, asked once
    std::vector<size_t> again;
    bool timedOut = false;
    for (size_t k : ended) {
        TrackedJob& job = jobs_[k];
        if (IsJobComplete(context_, job.job)) {
            job.state = TrackedJob::Done;
            ++result_.graded;
            continue;
        }
        auto array = known.find(job.task.arrayId);
        if (array == known.end())
            array = known.emplace(job.task.arrayId, EndedTasks(job.task.arrayId)).first;
        auto end = array->second.find(job.task);
        bool isKnown = end != array->second.end();
        Decide(job, isKnown, isKnown ? end->second : TaskEnd{}, again, timedOut, k);
    }
    if (again.empty()) return;
    SlurmRequest request = request_;
    if (timedOut) request_.minutes = request.minutes = std::min(request.minutes * 2, 525600);
    if (!Submit(again, request))
        for (size_t k : again) Fail(jobs_[k], "не удалось отправить задание снова");
}

void SlurmContest::Report(const std::map<ArrayTask, QueueState>& queued) {
    SlurmCounts counts;
    counts.total = static_cast<int>(jobs_.size()) + result_.kept;
    counts.done = result_.graded + result_.kept;
    counts.failed = static_cast<int>(result_.failed.size());
    counts.resubmitted = resubmitted_;
    // A running array task grades its jobs in turn: one of them runs, the
    // rest wait.
    std::set<ArrayTask> running;
    for (const TrackedJob& job : jobs_) {
        auto it = job.state == TrackedJob::Queued ? queued.find(job.task) : queued.end();
        if (it == queued.end()) continue;
        bool first = it->second == QueueState::Running && running.insert(job.task).second;
        (first ? counts.running : counts.pending) += 1;
    }
    std::string line = SlurmProgressLine(counts);
    if (line_.OnTerminal()) {
        line_.Show(line);
    } else if (line != shown_) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    shown_ = line;
}

// False when the controller has not answered for too long.
bool SlurmContest::Poll() {
    std::map<ArrayTask, QueueState> queued;
    std::string error;
    if (!QueuedTasks(queued, error)) {
        if (Clock::now() - lastAnswer_ < kControllerPatience) return true;
        Say("контроллер Slurm не отвечает уже 10 минут: " + error);
        return false;
    }
    lastAnswer_ = Clock::now();
    std::vector<size_t> ended;
    for (size_t k = 0; k < jobs_.size(); ++k) {
        TrackedJob& job = jobs_[k];
        if (job.state != TrackedJob::Queued) continue;
        auto it = queued.find(job.task);
        if (it == queued.end()) {
            ended.push_back(k);
        } else if (it->second == QueueState::Running && IsJobComplete(context_, job.job)) {
            job.state = TrackedJob::Done;  // done before the rest of its array task
            ++result_.graded;
        }
    }
    if (!ended.empty()) Settle(ended);
    Report(queued);
    return true;
}

std::vector<std::string> SlurmContest::LiveArrays() const {
    std::set<std::string> live;
    for (const TrackedJob& job : jobs_)
        if (job.state == TrackedJob::Queued) live.insert(job.task.arrayId);
    return {live.begin(), live.end()};
}

// Cancels every array submitted and waits until none of their tasks is left
// in the queue (the jobs tidy up on the way out).
void SlurmContest::CancelAll() {
    std::vector<std::string> arrays = LiveArrays();
    if (!CancelArrays(arrays)) Say("scancel не удалось; задания могут остаться в очереди");
    auto until = Clock::now() + kCancelPatience;
    while (Clock::now() < until) {
        std::map<ArrayTask, QueueState> queued;
        std::string error;
        bool left = false;
        if (QueuedTasks(queued, error))
            for (const auto& [task, state] : queued) left = left || arrays_.count(task.arrayId);
        if (!left) return;
        // Further stop requests are noted and ignored: the wait is bounded.
        platform::Pause(1000);
    }
    Say("задания ещё в очереди после отмены: " + std::to_string(arrays.size()));
}

SlurmResult SlurmContest::Run(const Plan& plan) {
    for (const Job& job : plan.jobs) {
        if (IsJobComplete(context_, job)) {
            ++result_.kept;
            continue;
        }
        jobs_.push_back({job, JobName(job), {}, 0, 0, TrackedJob::Queued});
    }
    if (jobs_.empty()) return result_;
    if (!DeriveLimits(plan)) return result_.refused = true, result_;
    Say("проверка, видят ли узлы кластера папки конкурса по тем же путям");
    std::string error;
    ProbeOutcome probe = ProbeNodes(setup_, request_, error);
    if (probe == ProbeOutcome::Stopped) return result_.stopped = true, result_;
    if (probe == ProbeOutcome::NotShared) {
        Say(error + "; ничего не отправлено");
        return result_.refused = true, result_;
    }
    std::vector<size_t> all;
    for (size_t k = 0; k < jobs_.size(); ++k) all.push_back(k);
    if (!Submit(all, request_)) return result_.refused = true, result_;
    Say("отправлен массив из " +
        CountOf(static_cast<long long>(all.size()), "задания", "заданий", "заданий") + " (" +
        *arrays_.begin() + ")");
    while (!LiveArrays().empty()) {
        if (!platform::SleepUnlessStopped(kPollMs) || platform::StopRequest() != 0) {
            CancelAll();
            result_.stopped = true;
            break;
        }
        if (!Poll()) {
            for (TrackedJob& job : jobs_)
                if (job.state == TrackedJob::Queued) Fail(job, "его конец неизвестен");
            break;
        }
    }
    line_.Clear();
    return result_;
}

}  // namespace

SlurmResult RunOnSlurm(const SlurmOptions& options, const JobContext& context,
                       const CommandSetup& setup, const Plan& plan) {
    return SlurmContest(options, context, setup).Run(plan);
}

}  // namespace contest
