// Time-limit precision: how long after its limit a program that never ends
// is stopped. 20 runs through the platform's own start, wait and terminate
// with a 100 ms limit, timed from the start to the reap; then one run of
// tarnwell-run with a limit of 1 s, against the same run of a program that
// ends at once.
//
// Prints the median and the largest overshoot in ms (target: median < 10 ms).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/process.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

constexpr int kRuns = 20;
constexpr uint32_t kLimitMs = 100;

// Start to reap of one never-ending program with kLimitMs; -1 on failure.
double StoppedAfterMs(const std::string& work) {
    platform::Process program;
    auto start = BenchClock::now();
    if (program.Start({SPIN_FOREVER}, work) != 0) return -1;
    uint32_t wait = program.Wait(kLimitMs);
    program.End();
    double ms = MsSince(start);
    return wait == platform::kWaitTimePassed ? ms : -1;
}

// tarnwell-run on a task of one test with a limit of 1 s; its wall time.
double TesterMs(const TempDir& dir, const char* program) {
    dir.Write("task.prm", "1 1\ntask.in\ntask.out\nt1.in t1.ans 1 0\n");
    dir.Write("t1.in", "1\n");
    dir.Write("t1.ans", "1\n");
    std::string copy = dir.Folder() + "work/" + std::filesystem::path(program).filename().string();
    std::filesystem::create_directories(dir.Folder() + "work");
    std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
    return RunProcess({TARNWELL_RUN, "task.prm", copy}, {.workDir = dir.Folder(), .capture = false})
        .ms;
}

}  // namespace

int main() {
    TempDir dir("tarnwell-timelimit");
    std::vector<double> overshoot;
    double worst = 0;
    for (int run = 0; run < kRuns; ++run) {
        double ms = StoppedAfterMs(dir.Folder());
        if (ms < 0) {
            std::printf("the program was not stopped by its limit\n");
            return 1;
        }
        overshoot.push_back(ms - kLimitMs);
        worst = std::max(worst, ms - kLimitMs);
    }
    double median = Median(overshoot);
    std::printf("platform, limit %u ms, %d runs: overshoot median %.2f ms, largest %.2f ms\n",
                kLimitMs, kRuns, median, worst);

    double spinning = TesterMs(dir, SPIN_FOREVER);
    std::printf(
        "tarnwell-run, limit 1 s: %.1f ms from its start to its exit, %.1f ms past\n"
        "  the limit with its own start, settings, judge and exit counted in\n"
        "  (the same with a program that ends at once: %.1f ms)\n",
        spinning, spinning - 1000, TesterMs(dir, COPY_INPUT));
    PrintRatio("time-limit overshoot median / 10 ms", median / 10, "< 1");
    return 0;
}
