// Per-test cost of starting a contestant's program, measured four ways on 200
// tests of a program that copies its input to its output:
//   tarnwell-run               the default, with the sandbox: one host process
//                              per run makes the namespaces, and each test's
//                              program is forked under Landlock, the
//                              system-call filter and the limits;
//   tarnwell-run --no-sandbox  the program started straight in its folder;
//   spawn + waitpid            the floor: the same program started with
//                              posix_spawn and reaped with waitpid 200 times
//                              in its folder, nothing else;
//   bwrap                      a peer: the same 200 starts, each under
//                              `bwrap --unshare-all --die-with-parent` with the
//                              system read-only and the program's folder
//                              writable, so fresh namespaces for every start.
// The tarnwell-run times hold everything a run does: its own start, reading
// the task, copying each input, judging each output, the report and the run
// log, which goes to the task's folder in the temporary folder (said when
// that is not on a disk). A task
// holds at most 100 tests, so its 200 are two runs of a task of 100.
//
// Each round measures every way once, in an order that turns from round to
// round; printed are the medians over the rounds, in total and per test, and
// the ratios sandboxed tarnwell-run / bare (target: at most 1.2) and
// bwrap / bare (for information). Without a bwrap that runs the program here
// its line says why, and the rest goes on.
// Exits with 1 when tarnwell-run does not accept every test or the bare
// program fails.
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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
constexpr int kRounds = 11;  // other builds share the machine: the median of many

enum Way { kSandboxed, kUnsandboxed, kBare, kBwrap, kWays };
const char* const kWayNames[kWays] = {"tarnwell-run", "tarnwell-run --no-sandbox",
                                      "spawn + waitpid", "bwrap"};

// The task in folder: "task.prm", tK.in and tK.ans, and the program in work/.
std::string WriteTask(const TempDir& dir) {
    WriteCopyTask(dir, kTestsPerTask);
    std::string program = dir.Folder() + "work/copy_input";
    std::filesystem::create_directories(dir.Folder() + "work");
    std::filesystem::copy_file(COPY_INPUT, program);
    return program;
}

// kTaskRuns runs of tarnwell-run on the task; -1 unless every test passed.
double TesterMs(bool sandbox, const std::string& program, const std::string& folder) {
    std::vector<std::string> argv = {TARNWELL_RUN, "task.prm", program};
    if (!sandbox) argv.insert(argv.begin() + 1, "--no-sandbox");
    double ms = 0;
    for (int run = 0; run < kTaskRuns; ++run) {
        ProcessRun child = RunProcess(argv, {.workDir = folder, .capture = false});
        if (!child.exited || child.exitCode != 0) return -1;
        ms += child.ms;
    }
    return ms;
}

// argv started and reaped kTests times in dir; -1 when one start fails.
double StartsMs(const std::vector<std::string>& argv, const std::string& dir) {
    auto start = BenchClock::now();
    for (int k = 0; k < kTests; ++k) {
        ProcessRun run = RunProcess(argv, {.workDir = dir, .capture = false});
        if (!run.exited || run.exitCode != 0) return -1;
    }
    return MsSince(start);
}

// The program under bwrap: everything read-only but its folder, which it
// writes its output to.
std::vector<std::string> BwrapArgv(const std::string& program, const std::string& work) {
    std::string folder = work.substr(0, work.size() - 1);  // without the trailing '/'
    return {"bwrap", "--unshare-all", "--die-with-parent", "--ro-bind", "/",    "/", "--bind",
            folder,  folder,          "--chdir",           folder,      program};
}

bool InPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string folder = rest.substr(0, colon);
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return false;
}

// Empty when bwrap runs the program here; otherwise why it does not.
std::string BwrapProblem(const std::vector<std::string>& argv, const std::string& work) {
    if (!InPath("bwrap")) return "not found in PATH (Debian package bubblewrap)";
    ProcessRun run = RunProcess(argv, {.workDir = work, .capture = false});
    if (!run.exited) return "ended by a signal";
    if (run.exitCode != 0) {
        return "cannot run the program here (exit status " + std::to_string(run.exitCode) +
               "; are unprivileged user namespaces off?)";
    }
    return "";
}

// Where the run log is written: a RAM file system costs a sync nothing.
void PrintLogPlace(const std::string& folder) {
    constexpr long kTmpfsMagic = 0x01021994;
    struct statfs fs {};
    const bool inRam = statfs(folder.c_str(), &fs) == 0 && fs.f_type == kTmpfsMagic;
    std::printf("the run log in %s%s\n", folder.c_str(),
                inRam ? " (tmpfs: not on a disk; TMPDIR names another folder)" : "");
}

struct Bench {
    std::string program, folder, work;
    std::vector<std::string> bwrap;
    std::string bwrapProblem;  // empty: bwrap is measured
    std::vector<double> ms[kWays];

    double Measure(int way) const {
        switch (way) {
            case kSandboxed:
                return TesterMs(true, program, folder);
            case kUnsandboxed:
                return TesterMs(false, program, folder);
            case kBare:
                return StartsMs({program}, work);
            default:
                return StartsMs(bwrap, work);
        }
    }

    // One round; false when a way that must work did not.
    bool Round(int round) {
        for (int k = 0; k < kWays; ++k) {
            int way = (round + k) % kWays;
            if (way == kBwrap && !bwrapProblem.empty()) continue;
            double value = Measure(way);
            if (value >= 0) {
                ms[way].push_back(value);
            } else if (way == kBwrap) {
                bwrapProblem = "a start failed in round " + std::to_string(round + 1);
            } else {
                std::printf("%s did not %s\n", kWayNames[way],
                            way == kBare ? "exit with 0 every time" : "accept every test");
                return false;
            }
        }
        return true;
    }

    void PrintWay(int way) const {
        double total = Median(ms[way]);
        std::printf("  %-26s %9.1f ms  (%.3f ms per test)\n", kWayNames[way], total,
                    total / kTests);
    }

    void Print() const {
        std::printf("%d tests (tarnwell-run: %d runs of %d), median of %d rounds\n", kTests,
                    kTaskRuns, kTestsPerTask, kRounds);
        for (int way = kSandboxed; way < kBwrap; ++way) PrintWay(way);
        if (bwrapProblem.empty()) {
            PrintWay(kBwrap);
        } else {
            std::printf("  %-26s not measured: %s\n", kWayNames[kBwrap], bwrapProblem.c_str());
        }
        double bare = Median(ms[kBare]);
        std::printf("  the sandbox adds %.3f ms per test to tarnwell-run\n",
                    (Median(ms[kSandboxed]) - Median(ms[kUnsandboxed])) / kTests);
        PrintRatio("per-test overhead (sandboxed tarnwell-run / bare start and reap)",
                   Median(ms[kSandboxed]) / bare, "<= 1.2");
        if (bwrapProblem.empty()) {
            PrintRatio("peer: bwrap start / bare start and reap", Median(ms[kBwrap]) / bare,
                       "none, for information");
        }
    }
};

}  // namespace

int main() {
    TempDir dir("tarnwell-overhead");
    Bench bench;
    bench.program = WriteTask(dir);
    bench.folder = dir.Folder();
    bench.work = dir.Folder() + "work/";
    std::filesystem::copy_file(dir.Folder() + "t1.in", bench.work + "task.in");
    bench.bwrap = BwrapArgv(bench.program, bench.work);
    bench.bwrapProblem = BwrapProblem(bench.bwrap, bench.work);

    for (int round = 0; round < kRounds; ++round) {
        if (!bench.Round(round)) return 1;
    }
    PrintLogPlace(bench.folder);
    bench.Print();
    return 0;
}
