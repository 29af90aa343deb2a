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
    uint32_t id = 0;
    size_t index = 0;
};

class Pool {
  public:
    Pool(const std::vector<PoolJob>& jobs, int width, int alreadyDone, const ProgressSink& sink)
        : jobs_(jobs), width_(std::max(width, 1)), alreadyDone_(alreadyDone), sink_(sink) {}
    PoolResult Run();

  private:
    bool StartNext();
    void Reap(uint32_t id);
    void StopAll();
    std::vector<uint32_t> Ids() const;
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
    uint32_t id = 0;
    // The job's messages go to our standard error.
    if (platform::StartNativeProcess(jobs_[next_].argv, "", id, -1, 2)) {
        running_.push_back({id, next_++});
        return true;
    }
    result_.failed.push_back(jobs_[next_++].name);
    return false;
}

void Pool::Reap(uint32_t id) {
    auto it = std::find_if(running_.begin(), running_.end(),
                           [&](const Running& r) { return r.id == id; });
    if (it == running_.end()) return;
    platform::TerminateProcessById(id);
    uint32_t code = 1;
    platform::GetExitCode(id, code);
    platform::CloseProcess(id);
    if (code == 0) {
        ++result_.done;
    } else {
        result_.failed.push_back(jobs_[it->index].name);
    }
    running_.erase(it);
}

std::vector<uint32_t> Pool::Ids() const {
    std::vector<uint32_t> ids;
    for (const Running& r : running_) ids.push_back(r.id);
    return ids;
}

// Each job removes its own folders when asked; one that does not in time is ended.
void Pool::StopAll() {
    result_.stopped = true;
    for (const Running& r : running_) platform::AskProcessToStop(r.id);
    auto end = Clock::now() + std::chrono::milliseconds(kTidyMs);
    while (!running_.empty() && Clock::now() < end) {
        uint32_t ended = 0;
        if (platform::WaitAnyProcess(Ids(), kTickMs, ended) == platform::kWaitEnded) Reap(ended);
    }
    for (uint32_t id : Ids()) Reap(id);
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
        if (running_.empty()) continue;
        uint32_t ended = 0;
        if (platform::WaitAnyProcess(Ids(), kTickMs, ended) == platform::kWaitEnded) Reap(ended);
    }
    Report();
    return result_;
}

std::string Duration(double seconds) {
    long long s = std::max(1ll, std::llround(seconds));  // while a job runs, some time is left
    if (s < 60) return std::to_string(s) + " s";
    return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
}

}  // namespace

PoolResult RunPool(const std::vector<PoolJob>& jobs, int width, int alreadyDone,
                   const ProgressSink& progress) {
    return Pool(jobs, width, alreadyDone, progress).Run();
}

std::string ProgressLine(const PoolProgress& progress, size_t width) {
    std::string line =
        std::to_string(progress.done) + "/" + std::to_string(progress.total) + " done";
    if (progress.secondsLeft >= 0) line += " · about " + Duration(progress.secondsLeft) + " left";
    if (!progress.running.empty()) {
        line += " · running";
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
