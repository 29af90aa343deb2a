// The pool of job processes: up to N jobs at once, each a process of its
// own (the command --list prints), started as others end. A stop request
// (Ctrl+C) asks every running job to stop, waits for them to tidy up, ends
// whatever is left, and starts nothing more.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace contest {

struct PoolJob {
    std::string name;               // "participant/task"
    std::vector<std::string> argv;  // UTF-8
};

struct PoolResult {
    int done = 0;                     // jobs that ended with status 0
    std::vector<std::string> failed;  // names of those that did not
    bool stopped = false;
};

// What the progress line shows: jobs done of all, the ones running, time left.
struct PoolProgress {
    int done = 0;
    int total = 0;
    std::vector<std::string> running;
    double secondsLeft = -1;  // -1: not known yet
};

using ProgressSink = std::function<void(const PoolProgress&)>;

// Runs the jobs, at most width at once; alreadyDone counts into the progress.
PoolResult RunPool(const std::vector<PoolJob>& jobs, int width, int alreadyDone,
                   const ProgressSink& progress);

// "12/40 done · running alice/max, bob/cable · about 1 min 20 s left", cut to width columns.
std::string ProgressLine(const PoolProgress& progress, size_t width);

}  // namespace contest
