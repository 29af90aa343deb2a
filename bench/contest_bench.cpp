// Contest mode: 48 submissions (12 participants, 4 tasks of 5 tests, each
// test 40 ms of processor time) graded by tarnwell-contest at -j 1, at its
// default and at the powers of two between, against the same jobs run by GNU
// parallel calling tarnwell-run (the script a jury would write), medians of
// 3 rounds; then the verdicts of
// programs that use half their time limit, at -j 1, at the default, and past
// it, to show where the default must stop.
//
// Then the order of the jobs: 39 jobs where one (5 s) is five times longer
// than each of the others and comes last by name, at -j 1 and -j 8, graded
// afresh (ordered by tests x time limit) and again after the settings
// changed (ordered by the last run's times), against GNU parallel running
// them in name order.
//
// Targets: the default within 10 % of GNU parallel's time; a speed-up of at
// least 0.7 times the jobs at the default; no verdict near the limit changes
// between -j 1 and the default; at -j 8 on the one long job, at least 0.8
// per job. `bench_contest order` runs the last part alone.
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "bench_support.h"
#include "contest/options.h"
#include "platform/utf8_files.h"
#include "support/files.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

constexpr int kRounds = 3;

double ContestMs(const TempDir& dir, int jobs) {
    std::filesystem::remove_all(dir.Path("results"));
    auto start = BenchClock::now();
    ProcessRun run = RunProcess({TARNWELL_CONTEST, "-j", std::to_string(jobs), "subs"},
                                {.workDir = dir.Folder(), .limit = std::chrono::minutes(10)});
    double ms = MsSince(start);
    if (run.exitCode != 0) std::fprintf(stderr, "tarnwell-contest failed: %s\n", run.err.c_str());
    return ms;
}

// The same jobs as GNU parallel runs them: one tarnwell-run per submission,
// each with its own work folder, JSON, protocol and run log.
double ParallelMs(const TempDir& dir, int participants, int tasks, int jobs) {
    std::filesystem::remove_all(dir.Path("peer"));
    std::string commands;
    for (int p = 1; p <= participants; ++p)
        for (int t = 1; t <= tasks; ++t) {
            std::string job = "p" + std::to_string(p) + "-t" + std::to_string(t);
            std::string out = dir.Path("peer/" + job);
            commands += "mkdir -p " + out + "/work && " TARNWELL_RUN " --json " + out +
                        "/r.json -p " + out + "/r.res --log " + out + "/r.log -w " + out +
                        "/work/ t" + std::to_string(t) + ".prm subs/p" + std::to_string(p) + "/t" +
                        std::to_string(t) + " >/dev/null\n";
        }
    auto start = BenchClock::now();
    ProcessRun run =
        RunProcess({"parallel", "--will-cite", "-j", std::to_string(jobs)},
                   {.workDir = dir.Folder(), .input = commands, .limit = std::chrono::minutes(10)});
    double ms = MsSince(start);
    if (run.exitCode != 0) std::fprintf(stderr, "parallel failed: %s\n", run.err.c_str());
    return ms;
}

// Verdicts other than 0 over every job record of the results folder.
int ChangedVerdicts(const TempDir& dir, int& tests) {
    int other = 0;
    tests = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path("results"))) {
        if (entry.path().extension() != ".json" ||
            entry.path().parent_path() == dir.Path("results"))
            continue;
        auto record = nlohmann::json::parse(ReadFile(entry.path()).value_or(""), nullptr, false);
        for (const auto& test : record["tests"]) {
            ++tests;
            other += test["verdict"] != 0;
        }
    }
    return other;
}

// 38 participants submit task a (5 tests of 200 ms); the last of them also
// task b (10 tests of 500 ms), the one long job, last in name order.
constexpr int kShortJobs = 38;

std::string Participant(int p) { return (p < 10 ? "p0" : "p") + std::to_string(p); }

void WriteOneLongJob(const TempDir& dir, const std::string& tail) {
    for (auto [task, tests, ms] : {std::tuple{"a", 5, 200}, std::tuple{"b", 10, 500}}) {
        std::string settings = std::to_string(tests) + " 1\ntask.in\ntask.out\n";
        for (int k = 1; k <= tests; ++k) {
            std::string name = std::string(task) + "/" + std::to_string(k);
            dir.Write(name + ".in", std::to_string(ms) + " " + std::to_string(k) + "\n");
            dir.Write(name + ".ans", std::to_string(k) + "\n");
            settings += name + ".in " + name + ".ans 1 0\n";
        }
        dir.Write(std::string(task) + ".prm", settings + tail);
    }
    for (int p = 1; p <= kShortJobs; ++p) {
        std::vector<std::string> tasks = {"a"};
        if (p == kShortJobs) tasks.push_back("b");
        for (const std::string& task : tasks) {
            std::string copy = dir.Path("subs/" + Participant(p) + "/" + task);
            std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
            std::filesystem::copy_file(BUSY_ANSWER, copy,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
}

// The jobs again with the results folder kept: a changed settings file (a
// blank line after the tests) makes every record stale, so the order comes
// from their times.
double RerunMs(const TempDir& dir, int jobs, int round) {
    WriteOneLongJob(dir, std::string(static_cast<size_t>(round % 2 + 1), '\n'));
    auto start = BenchClock::now();
    ProcessRun run = RunProcess({TARNWELL_CONTEST, "-j", std::to_string(jobs), "subs"},
                                {.workDir = dir.Folder(), .limit = std::chrono::minutes(10)});
    double ms = MsSince(start);
    if (run.exitCode != 0) std::fprintf(stderr, "tarnwell-contest failed: %s\n", run.err.c_str());
    return ms;
}

double NameOrderParallelMs(const TempDir& dir, int jobs) {
    std::filesystem::remove_all(dir.Path("peer"));
    std::string commands;
    for (int p = 1; p <= kShortJobs; ++p)
        for (const char* task : {"a", "b"}) {
            if (task[0] == 'b' && p != kShortJobs) continue;
            std::string out = dir.Path("peer/" + Participant(p) + "-" + task);
            commands += "mkdir -p " + out + "/work && " TARNWELL_RUN " --json " + out +
                        "/r.json -p " + out + "/r.res --log " + out + "/r.log -w " + out +
                        "/work/ " + task + ".prm subs/" + Participant(p) + "/" + task +
                        " >/dev/null\n";
        }
    auto start = BenchClock::now();
    RunProcess({"parallel", "--will-cite", "-j", std::to_string(jobs)},
               {.workDir = dir.Folder(), .input = commands, .limit = std::chrono::minutes(10)});
    return MsSince(start);
}

void OrderBench() {
    constexpr int kWidth = 8;
    TempDir dir("tarnwell-contest-order");
    WriteOneLongJob(dir, "");
    double one = ContestMs(dir, 1);
    std::vector<double> fresh, rerun;
    for (int round = 0; round < kRounds; ++round) {
        fresh.push_back(ContestMs(dir, kWidth));
        rerun.push_back(RerunMs(dir, kWidth, round));
    }
    double f = Median(fresh), r = Median(rerun), p = NameOrderParallelMs(dir, kWidth);
    std::printf(
        "one long job in 39: -j 1 %.0f ms; -j %d afresh %.0f ms, again %.0f ms; "
        "GNU parallel -j %d in name order %.0f ms (%.3f per job)\n",
        one, kWidth, f, r, kWidth, p, one / p / kWidth);
    PrintRatio("one long job, -j 8 afresh (tests x limit): speed-up / jobs", one / f / kWidth,
               ">= 0.80");
    PrintRatio("one long job, -j 8 again (last run's times): speed-up / jobs", one / r / kWidth,
               ">= 0.80");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "order") return OrderBench(), 0;
    int processors = platform::UsableProcessors();
    int jobs = contest::DefaultJobs(processors);
    std::printf("%d processors, default -j %d\n", processors, jobs);

    TempDir dir("tarnwell-contest-bench");
    WriteContest(dir, BUSY_ANSWER, 12, 4, 5, 40, 2);
    std::vector<double> one, standard, peer;
    for (int round = 0; round < kRounds; ++round) {
        one.push_back(ContestMs(dir, 1));
        standard.push_back(ContestMs(dir, jobs));
        peer.push_back(ParallelMs(dir, 12, 4, jobs));
    }
    double o = Median(one), d = Median(standard), p = Median(peer);
    std::printf("48 submissions: -j 1 %.0f ms, -j %d %.0f ms, GNU parallel -j %d %.0f ms\n", o,
                jobs, d, jobs, p);
    PrintRatio("contest at the default / GNU parallel calling tarnwell-run", d / p, "<= 1.10");
    PrintRatio("speed-up at the default / its jobs", o / d / jobs, ">= 0.70");
    for (int width = 2; width < jobs; width *= 2) {
        std::vector<double> rounds;
        for (int round = 0; round < kRounds; ++round) rounds.push_back(ContestMs(dir, width));
        double ms = Median(rounds);
        std::printf("-j %d: %.0f ms, speed-up / jobs %.3f\n", width, ms, o / ms / width);
    }

    // Half the limit: 500 ms of processor time per test, limit 1 s.
    TempDir near("tarnwell-contest-near");
    WriteContest(near, BUSY_ANSWER, 2 * jobs, 1, 4, 500, 1);
    int changed = 0;
    for (int width : {1, jobs}) {
        int tests = 0;
        ContestMs(near, width);
        int other = ChangedVerdicts(near, tests);
        if (width == jobs) changed = other;
        std::printf("half the limit at -j %d: %d of %d verdicts not Ok\n", width, other, tests);
    }
    TempDir crowd("tarnwell-contest-crowd");
    WriteContest(crowd, BUSY_ANSWER, 4 * processors, 1, 4, 500, 1);
    for (int width : {processors, 4 * processors}) {
        int tests = 0;
        ContestMs(crowd, width);
        int other = ChangedVerdicts(crowd, tests);
        std::printf("half the limit at -j %d (beyond the default): %d of %d verdicts not Ok\n",
                    width, other, tests);
    }
    PrintRatio("verdicts near the limit changed at the default", changed, "0");
    OrderBench();
    return 0;
}
