#include "contest/pool.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/process.h"
#include "platform/stop_request.h"

namespace contest {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kTickMs = 250;    // the progress line's pace
constexpr uint32_t kTidyMs = 10000;  // how long stopped jobs may take to tidy up

struct Running {
    platform::Process process;
    size_t index = 0;
};

class Pool {
  public:
    Pool(const std::vector<PoolJob>& jobs, int width, int alreadyDone, const ProgressSink& sink)
        : jobs_(jobs), width_(std::max(width, 1)), alreadyDone_(alreadyDone), sink_(sink) {}
    PoolResult Run();

  private:
    bool StartNext();
    void Reap(size_t which);
    void ReapFirstEnded();
    void StopAll();
    void Report();

    const std::vector<PoolJob>& jobs_;
    int width_;
    int alreadyDone_;
    const ProgressSink& sink_;
    size_t next_ = 0;
    std::vector<Running> running_;
    PoolResult result_;
    Clock::time_point start_ = Clock::now();
};

bool Pool::StartNext() {
    Running job;
    job.index = next_++;
    // The job's messages go to our standard error.
    platform::StartOptions streams;
    streams.stderrFd = 2;
    if (job.process.StartNative(jobs_[job.index].argv, "", streams) == 0) {
        running_.push_back(std::move(job));
        return true;
    }
    result_.failed.push_back(jobs_[job.index].name);
    return false;
}

void Pool::Reap(size_t which) {
    Running& job = running_[which];
    if (job.process.End().exitCode == 0) {
        ++result_.done;
    } else {
        result_.failed.push_back(jobs_[job.index].name);
    }
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(which));
}

// Waits a tick for the first job to end, and reaps it.
void Pool::ReapFirstEnded() {
    std::vector<platform::Process*> processes;
    for (Running& job : running_) processes.push_back(&job.process);
    size_t ended = 0;
    uint32_t error = 0;
    platform::WaitResult wait = platform::Process::WaitAny(processes, kTickMs, ended, error);
    if (wait == platform::WaitResult::Ended) return Reap(ended);
    // A wait that failed (a signal) asks each job on its own, after a tick.
    if (wait != platform::WaitResult::Failed) return;
    for (size_t i = 0; i < running_.size(); ++i)
        if (running_[i].process.Wait(i == 0 ? kTickMs : 0) == platform::WaitResult::Ended)
            return Reap(i);
}

// Each job removes its own folders when asked; one that does not in time is ended.
void Pool::StopAll() {
    result_.stopped = true;
    for (Running& job : running_) job.process.AskToStop();
    auto end = Clock::now() + std::chrono::milliseconds(kTidyMs);
    while (!running_.empty() && Clock::now() < end) ReapFirstEnded();
    while (!running_.empty()) Reap(0);
}

void Pool::Report() {
    if (!sink_) return;
    PoolProgress progress;
    progress.done = alreadyDone_ + result_.done + static_cast<int>(result_.failed.size());
    progress.total = alreadyDone_ + static_cast<int>(jobs_.size());
    for (const Running& r : running_) progress.running.push_back(jobs_[r.index].name);
    int finished = progress.done - alreadyDone_;
    if (finished > 0) {
        double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        progress.secondsLeft = elapsed / finished * (progress.total - progress.done);
    }
    sink_(progress);
}

PoolResult Pool::Run() {
    while (next_ < jobs_.size() || !running_.empty()) {
        if (platform::StopRequest() != 0) {
            StopAll();
            break;
        }
        while (next_ < jobs_.size() && running_.size() < static_cast<size_t>(width_)) StartNext();
        Report();
        if (!running_.empty()) ReapFirstEnded();
    }
    Report();
    return result_;
}

std::string Duration(double seconds) {
    long long s = std::max(1ll, std::llround(seconds));  // while a job runs, some time is left
    if (s < 60) return std::to_string(s) + " с";
    return std::to_string(s / 60) + " мин " + std::to_string(s % 60) + " с";
}

}  // namespace

PoolResult RunPool(const std::vector<PoolJob>& jobs, int width, int alreadyDone,
                   const ProgressSink& progress) {
    return Pool(jobs, width, alreadyDone, progress).Run();
}

std::string ProgressLine(const PoolProgress& progress, size_t width) {
    std::string line =
        "готово " + std::to_string(progress.done) + " из " + std::to_string(progress.total);
    if (progress.secondsLeft >= 0) line += " · осталось около " + Duration(progress.secondsLeft);
    if (!progress.running.empty()) {
        line += " · идут";
        for (size_t i = 0; i < progress.running.size(); ++i)
            line += (i == 0 ? " " : ", ") + progress.running[i];
    }
    // Cut by characters, not bytes: names may be UTF-8.
    size_t columns = 0, cut = 0;
    for (; cut < line.size(); ++cut) {
        if ((static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) continue;
        if (++columns > width) break;
    }
    return line.substr(0, cut);
}

}  // namespace contest
