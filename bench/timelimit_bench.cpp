// Time-limit precision: how long after its limit a program that never ends
// is stopped. 20 runs through the platform's own start, wait and terminate
// with a 100 ms limit, timed from the start to the reap; then one run of
// tarnwell-run with a limit of 1 s, against the same run of a program that
// ends at once.
//
// Prints the median and the largest overshoot in ms (target: median < 10 ms).
//
// `bench_timelimit load` is the time rule under load: beside twice as many
// busy loops as the processors it may use (run it under `taskset -c 0,1` on a
// shared machine), 20 runs of a program that uses 0.9 s of CPU time under a
// limit of 1 s (target: Ok 20 of 20) and 20 of one that uses 1.1 s (out of
// time 20 of 20), then 5 of the 0.9 s one under `clock wall`, the settings
// file's original rule, to show what the CPU rule mends.
//
// `bench_timelimit contest [PARTICIPANTS [TESTS]]` is the same in contest
// mode: PARTICIPANTS (8) submissions of one task of TESTS (25) tests that use
// 60 and 140 ms of CPU time in turn under a limit of 0.1 s, graded by
// tarnwell-contest at -j equal to the processors beside the busy loops, under
// the CPU rule and under `clock wall`; it counts the verdicts that are not
// those of the program's work (target under the CPU rule: none). The form of
// record is 40 participants of 100 tests: 4 000 tests.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/process.h"
#include "platform/utf8_files.h"
#include "support/files.h"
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
    platform::WaitResult wait = program.Wait(kLimitMs);
    program.End();
    double ms = MsSince(start);
    return wait == platform::WaitResult::TimePassed ? ms : -1;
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

// Busy loops that keep every processor the bench may use loaded; they end
// with the object.
class BusyLoops {
  public:
    explicit BusyLoops(int count) : loops_(static_cast<size_t>(count)) {
        for (platform::Process& loop : loops_) loop.StartNative({SPIN_FOREVER}, "");
    }

  private:
    std::vector<platform::Process> loops_;
};

struct Outcome {
    int verdict = -1;
    long long cpuMs = -1, wallMs = -1;
    std::string clock;
};

// tarnwell-run on one test of the busy contestant using ms of CPU time under
// a limit of 1 s and the task's tail.
Outcome RunBusy(const TempDir& dir, int ms, const std::string& tail) {
    dir.Write("busy.prm", "1 1\ntask.in\ntask.out\nb1.in b1.ans 1 0\n" + tail);
    dir.Write("b1.in", std::to_string(ms) + " 7\n");
    dir.Write("b1.ans", "7\n");
    RunProcess({TARNWELL_RUN, "--json", dir.Path("busy.json"), "busy.prm", BUSY_ANSWER},
               {.workDir = dir.Folder(), .capture = false});
    Outcome outcome;
    auto json = nlohmann::json::parse(ReadFile(dir.Path("busy.json")).value_or(""), nullptr, false);
    if (!json.is_object() || json["tests"].empty()) return outcome;
    const auto& test = json["tests"][0];
    outcome.verdict = test["verdict"].is_number() ? test["verdict"].get<int>() : -1;
    outcome.cpuMs = test["cpu_ms"].is_number() ? test["cpu_ms"].get<long long>() : -1;
    outcome.wallMs = test["wall_ms"].get<long long>();
    outcome.clock = test["clock"].is_string() ? test["clock"].get<std::string>() : "";
    return outcome;
}

// runs of ms under tail; how many got verdict, with the spread of both times.
int CountVerdicts(const TempDir& dir, int runs, int ms, const std::string& tail, int verdict) {
    int hits = 0;
    std::vector<double> cpu, wall;
    std::string clocks;
    for (int run = 0; run < runs; ++run) {
        Outcome outcome = RunBusy(dir, ms, tail);
        hits += outcome.verdict == verdict;
        cpu.push_back(static_cast<double>(outcome.cpuMs));
        wall.push_back(static_cast<double>(outcome.wallMs));
        if (!outcome.clock.empty() && clocks.find(outcome.clock) == std::string::npos)
            clocks += (clocks.empty() ? "" : ", ") + outcome.clock;
    }
    std::printf(
        "%4d ms of CPU%s: verdict %d %d of %d; CPU %.0f-%.0f ms (median %.0f), wall %.0f-%.0f ms "
        "(median %.0f)%s%s\n",
        ms, tail.empty() ? "" : " under clock wall", verdict, hits, runs,
        *std::min_element(cpu.begin(), cpu.end()), *std::max_element(cpu.begin(), cpu.end()),
        Median(cpu), *std::min_element(wall.begin(), wall.end()),
        *std::max_element(wall.begin(), wall.end()), Median(wall),
        clocks.empty() ? "" : "; ended by ", clocks.c_str());
    return hits;
}

int LoadMain() {
    TempDir dir("tarnwell-timelimit-load");
    const int processors = platform::UsableProcessors();
    BusyLoops loops(2 * processors);
    std::printf("%d processors, %d busy loops beside each run, limit 1 s\n", processors,
                2 * processors);
    int ok = CountVerdicts(dir, 20, 900, "", 0);
    int late = CountVerdicts(dir, 20, 1100, "", 9);
    CountVerdicts(dir, 5, 900, "clock wall\n", 0);
    PrintRatio("0.9 s of CPU under load, Ok of 20", ok / 20.0, "1");
    PrintRatio("1.1 s of CPU under load, out of time of 20", late / 20.0, "1");
    return ok == 20 && late == 20 ? 0 : 1;
}

// One task of tests that use 60 and 140 ms of CPU time in turn under a limit
// of 0.1 s; the participants' submissions of the busy contestant.
void WriteNearLimitContest(const TempDir& dir, int participants, int tests, const char* tail) {
    std::string settings = std::to_string(tests) + " 0.1\ntask.in\ntask.out\n";
    for (int k = 1; k <= tests; ++k) {
        std::string name = "near/" + std::to_string(k);
        dir.Write(name + ".in", std::to_string(k % 2 ? 60 : 140) + " " + std::to_string(k) + "\n");
        dir.Write(name + ".ans", std::to_string(k) + "\n");
        settings += name + ".in " + name + ".ans 1 0\n";
    }
    dir.Write("near.prm", settings + tail);
    for (int p = 1; p <= participants; ++p) {
        std::string copy = dir.Path("subs/p" + std::to_string(p) + "/near");
        std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
        std::filesystem::copy_file(BUSY_ANSWER, copy,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// Tests whose verdict is not their work's: Ok for 60 ms, out of time for 140.
int FlippedVerdicts(const TempDir& dir, int& graded) {
    int flipped = 0;
    graded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path("results"))) {
        if (entry.path().filename() != "near.json") continue;
        auto record = nlohmann::json::parse(ReadFile(entry.path()).value_or(""), nullptr, false);
        for (const auto& test : record["tests"]) {
            ++graded;
            const int expected = test["number"].get<int>() % 2 ? 0 : 9;
            flipped += test["verdict"] != expected;
        }
    }
    return flipped;
}

int ContestMain(int participants, int tests) {
    const int processors = platform::UsableProcessors();
    BusyLoops loops(2 * processors);
    std::printf("%d submissions of %d tests at -j %d beside %d busy loops, limit 0.1 s\n",
                participants, tests, processors, 2 * processors);
    int flippedByCpuRule = -1;
    for (const char* tail : {"", "clock wall\n"}) {
        TempDir dir("tarnwell-timelimit-contest");
        WriteNearLimitContest(dir, participants, tests, tail);
        auto start = BenchClock::now();
        ProcessRun run = RunProcess({TARNWELL_CONTEST, "-j", std::to_string(processors), "subs"},
                                    {.workDir = dir.Folder(), .limit = std::chrono::minutes(60)});
        double ms = MsSince(start);
        if (run.exitCode != 0) std::fprintf(stderr, "tarnwell-contest: %s\n", run.err.c_str());
        int graded = 0;
        int flipped = FlippedVerdicts(dir, graded);
        std::printf("%-11s %d of %d verdicts not the program's work, in %.1f s\n",
                    *tail ? "clock wall:" : "clock cpu:", flipped, graded, ms / 1000);
        if (!*tail) flippedByCpuRule = graded == participants * tests ? flipped : -1;
    }
    PrintRatio("contest verdicts flipped under the CPU rule", flippedByCpuRule, "0");
    return flippedByCpuRule == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "load") == 0) return LoadMain();
    if (argc > 1 && std::strcmp(argv[1], "contest") == 0)
        return ContestMain(argc > 2 ? std::atoi(argv[2]) : 8, argc > 3 ? std::atoi(argv[3]) : 25);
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
