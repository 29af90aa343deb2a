// What the sandbox's control group costs and what it buys:
//   per test     100 tests of a program that copies its input, each through
//                the sandbox (Prepare, start, wait, end) with the control
//                group and without it (as on a machine that gives none),
//                beside a bare posix_spawn + waitpid of the same program:
//                the group's cost per test is the difference of the first two;
//   reset/fresh  the group's reset before a test (what the host does) against
//                a fresh group per test (made, set up and removed);
//   fork bombs   a bomb at `processes` 2 000 and 10 000 on 4 processors
//                (taskset), with a 1 s CPU limit: from its start to the end
//                of every process of it, with the group.
// Without a control group here (not root, or a machine without one) the
// lines that need one say so and the rest goes on. Medians of a few rounds:
// the machine is shared.
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/process.h"
#include "platform/sandbox.h"
#include "platform/sandbox/control_group.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

constexpr int kTests = 100;
constexpr int kRounds = 5;

// kTests tests of program through a sandbox over work; -1 when one fails.
double SandboxedMs(const std::string& program, const std::string& work, bool group) {
    platform::SetSandboxMissingForTests(group ? 0u : uint32_t{platform::kSandboxControlGroup});
    platform::UniqueFd fd = platform::OpenFolder(work);
    platform::Sandbox box;
    auto start = BenchClock::now();
    if (box.Open(fd.Get(), work, {program}, "", {}) != platform::SandboxOpen::Ok) return -1;
    if (group != ((box.Features() & platform::kSandboxControlGroup) != 0)) return -1;
    for (int k = 0; k < kTests; ++k) {
        platform::UniqueFd fresh;
        platform::Process process;
        if (box.Prepare(0, fresh) != 0 || process.StartIn(box, {program}) != 0 ||
            process.Wait(platform::kWaitInfinite) != platform::WaitResult::Ended ||
            !process.End() || process.ExitCode() != 0)
            return -1;
    }
    box.Close();
    platform::SetSandboxMissingForTests(0);
    return MsSince(start);
}

double BareMs(const std::string& program, const std::string& work) {
    std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(work);
    auto start = BenchClock::now();
    for (int k = 0; k < kTests; ++k) {
        pid_t pid;
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        int status = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || status != 0)
            return -1;
    }
    double ms = MsSince(start);
    std::filesystem::current_path(back);
    return ms;
}

void PerTest(const std::string& work) {
    std::string program = work + "copy_input";
    std::filesystem::copy_file(COPY_INPUT, program);
    std::vector<double> with, without, bare;
    for (int round = 0; round < kRounds; ++round) {
        double g = SandboxedMs(program, work, true), n = SandboxedMs(program, work, false),
               b = BareMs(program, work);
        if (b < 0 || n < 0) {
            std::printf("per test: a test failed\n");
            return;
        }
        if (g >= 0) with.push_back(g);
        without.push_back(n);
        bare.push_back(b);
    }
    std::printf("%d tests, median of %d rounds:\n", kTests, kRounds);
    if (!with.empty()) {
        std::printf("  sandbox with its control group  %7.3f ms per test\n", Median(with) / kTests);
    } else {
        std::printf("  sandbox with its control group  not measured: no group here\n");
    }
    std::printf("  sandbox without a group         %7.3f ms per test\n", Median(without) / kTests);
    std::printf("  spawn + waitpid                 %7.3f ms per test\n", Median(bare) / kTests);
    if (!with.empty()) {
        std::printf("  the group costs %.3f ms per test\n",
                    (Median(with) - Median(without)) / kTests);
        std::printf("  (the box itself, made once per round of %d tests, is in both)\n", kTests);
    }
}

// A group reset before each test against a fresh group made and removed.
void ResetOrFresh() {
    constexpr int kTimes = 200;
    platform::sandbox::GroupLimits limits{256ull << 20, 64};
    auto group = platform::sandbox::MakeControlGroup(limits);
    if (group == nullptr) {
        std::printf("reset/fresh: not measured: no group here\n");
        return;
    }
    auto start = BenchClock::now();
    for (int i = 0; i < kTimes; ++i) group->Reset();
    double reset = MsSince(start) / kTimes;
    group->Remove();
    start = BenchClock::now();
    for (int i = 0; i < kTimes; ++i) {
        auto fresh = platform::sandbox::MakeControlGroup(limits);
        if (fresh == nullptr || !fresh->Reset() || !fresh->Remove()) {
            std::printf("reset/fresh: a fresh group failed\n");
            return;
        }
    }
    double fresh = MsSince(start) / kTimes;
    std::printf("a group's reset before a test: %.3f ms; a fresh group per test: %.3f ms\n", reset,
                fresh);
}

// A fork bomb at processes under a 1 s CPU limit: ms from its start to the
// end of all of it; -1 when it could not run.
double BombMs(const std::string& bomb, const std::string& work, uint32_t processes,
              bool& cpuExceeded) {
    platform::UniqueFd fd = platform::OpenFolder(work);
    platform::Sandbox box;
    platform::SandboxLimits limits;
    limits.processes = processes;
    limits.memoryBytes = 4ull << 30;
    if (box.Open(fd.Get(), work, {bomb}, "", limits) != platform::SandboxOpen::Ok ||
        (box.Features() & platform::kSandboxControlGroup) == 0)
        return -1;
    platform::StartOptions options;
    options.cpuLimitMs = 1000;
    platform::Process process;
    auto start = BenchClock::now();
    if (process.StartIn(box, {bomb}, options) != 0) return -1;
    // The wall clock as the tester keeps it: the limit, then the end.
    process.Wait(1000);
    process.End();
    double ms = MsSince(start);
    cpuExceeded = process.Usage().cpuExceeded;
    return ms;
}

void ForkBombs(const std::string& work) {
    std::string bomb = work + "fork_bomb";
    std::filesystem::copy_file(FORK_BOMB, bomb);
    cpu_set_t four;
    CPU_ZERO(&four);
    for (int cpu = 0; cpu < 4; ++cpu) CPU_SET(cpu, &four);
    if (sched_setaffinity(0, sizeof four, &four) != 0) {
        std::printf("fork bombs: not measured: no 4 processors\n");
        return;
    }
    for (uint32_t processes : {2000u, 10000u}) {
        std::vector<double> ms;
        bool cpu = false;
        for (int round = 0; round < 3; ++round) {
            double one = BombMs(bomb, work, processes, cpu);
            if (one < 0) {
                std::printf("fork bomb at processes %u: not measured: no group here\n", processes);
                return;
            }
            ms.push_back(one);
        }
        std::printf(
            "fork bomb at processes %u on 4 processors, 1 s limit: ended %.0f ms after "
            "its start (median of 3; %s)\n",
            processes, Median(ms), cpu ? "out of CPU time" : "at the wall clock");
    }
}

}  // namespace

int main() {
    TempDir dir("tarnwell-cg-bench");
    dir.Write("task.in", "1 2\n");
    PerTest(dir.Folder());
    ResetOrFresh();
    ForkBombs(dir.Folder());
    return 0;
}
