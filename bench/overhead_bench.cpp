// Per-test overhead: tarnwell-run on 200 tests of a program that copies its
// input to its output, against starting and reaping the same program 200
// times with posix_spawn and waitpid in the same folder. A task holds at most
// 100 tests, so the 200 are two runs of a task of 100.
//
// Prints both times, the cost per test and their ratio (target: at most 1.5).
// Exits with 1 when tarnwell-run does not accept every test.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

constexpr int kTestsPerTask = 100;  // the most a task can hold
constexpr int kTaskRuns = 2;
constexpr int kTests = kTestsPerTask * kTaskRuns;
constexpr int kRounds = 5;

// The task in folder: "task.prm", tK.in and tK.ans, and the program in work/.
std::string WriteTask(const TempDir& dir) {
    std::string settings = std::to_string(kTestsPerTask) + " 5\ntask.in\ntask.out\n";
    for (int k = 1; k <= kTestsPerTask; ++k) {
        std::string stem = "t" + std::to_string(k);
        std::string content = std::to_string(k * 7919) + " " + std::to_string(k) + "\n";
        dir.Write(stem + ".in", content);
        dir.Write(stem + ".ans", content);
        settings += stem + ".in " + stem + ".ans 1 0\n";
    }
    dir.Write("task.prm", settings);
    std::string program = dir.Folder() + "work/copy_input";
    std::filesystem::create_directories(dir.Folder() + "work");
    std::filesystem::copy_file(COPY_INPUT, program);
    return program;
}

// kTaskRuns runs of tarnwell-run on the task; -1 unless every test passed.
double TesterMs(const std::string& program, const std::string& folder) {
    double ms = 0;
    for (int run = 0; run < kTaskRuns; ++run) {
        ProcessRun child =
            RunProcess({TARNWELL_RUN, "task.prm", program}, {.workDir = folder, .capture = false});
        if (!child.exited || child.exitCode != 0) return -1;
        ms += child.ms;
    }
    return ms;
}

// The bare cost: the same program, started and reaped kTests times.
double BareMs(const std::string& program, const std::string& work) {
    auto start = BenchClock::now();
    for (int k = 0; k < kTests; ++k) {
        ProcessRun run = RunProcess({program}, {.workDir = work, .capture = false});
        if (!run.exited || run.exitCode != 0) return -1;
    }
    return MsSince(start);
}

}  // namespace

int main() {
    TempDir dir("tarnwell-overhead");
    std::string program = WriteTask(dir);
    std::string work = dir.Folder() + "work/";
    std::filesystem::copy_file(dir.Folder() + "t1.in", work + "task.in");

    std::vector<double> tester, bare;
    for (int round = 0; round < kRounds; ++round) {
        double ms = TesterMs(program, dir.Folder());
        if (ms < 0) {
            std::printf("tarnwell-run did not accept every test\n");
            return 1;
        }
        tester.push_back(ms);
        bare.push_back(BareMs(program, work));
    }
    double testerMs = Median(tester), bareMs = Median(bare);
    std::printf("%d tests (%d runs of %d), median of %d rounds\n", kTests, kTaskRuns, kTestsPerTask,
                kRounds);
    std::printf("  tarnwell-run     %9.1f ms  (%.3f ms per test)\n", testerMs, testerMs / kTests);
    std::printf("  spawn + waitpid  %9.1f ms  (%.3f ms per test)\n", bareMs, bareMs / kTests);
    PrintRatio("per-test overhead (tarnwell-run / bare start and reap)", testerMs / bareMs,
               "<= 1.5");
    return 0;
}
