// Contest mode on a Slurm cluster: 100 participants x 4 tasks x 20 tests
// (each test 10 ms of processor time) graded by tarnwell-contest --slurm on
// the local cluster of scripts/slurm-cluster.sh (two nodes of N processors,
// one processor a job, so 2N jobs at once) against -j 2N on this machine;
// both standings must be equal. The difference is what Slurm's scheduling
// costs; it is said per job. As root (the cluster's daemons).
//
//   bench_slurm [PARTICIPANTS [N]]     (default 100 and 2)
//
// Target: the Slurm run within 1.3 times the local one.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

constexpr int kTasks = 4;
constexpr int kTests = 20;
constexpr int kTestMs = 10;

double Timed(const std::vector<std::string>& argv, const TempDir& dir, bool& ok) {
    auto start = BenchClock::now();
    ProcessRun run = RunProcess(argv, {.workDir = dir.Folder(), .limit = std::chrono::minutes(30)});
    double ms = MsSince(start);
    ok = run.exitCode == 0;
    if (!ok) std::fprintf(stderr, "%s failed: %s\n", argv[0].c_str(), run.err.c_str());
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (geteuid() != 0) return std::fprintf(stderr, "bench_slurm: run it as root\n"), 1;
    int participants = argc > 1 ? std::atoi(argv[1]) : 100;
    int cpus = argc > 2 ? std::atoi(argv[2]) : 2;
    if (participants < 1 || cpus < 1) return std::fprintf(stderr, "bench_slurm: bad size\n"), 1;
    TempDir dir("bench-slurm");
    TempDir clusterDir("bench-slurm-cluster");
    WriteContest(dir, BUSY_ANSWER, participants, kTasks, kTests, kTestMs, 5);
    int jobs = participants * kTasks;

    bool ok = false;
    double local =
        Timed({TARNWELL_CONTEST, "-j", std::to_string(2 * cpus), "-o", "local", "subs"}, dir, ok);
    if (!ok) return 1;

    ProcessRun started = RunProcess({"/bin/bash", SLURM_CLUSTER_SCRIPT, "start",
                                     clusterDir.Unslashed(), "2", std::to_string(cpus)},
                                    {.limit = std::chrono::minutes(2)});
    if (started.exitCode != 0) return std::fprintf(stderr, "%s", started.err.c_str()), 1;
    std::string conf = clusterDir.Path("slurm.conf");
    double slurm = Timed({"/usr/bin/env", "SLURM_CONF=" + conf, TARNWELL_CONTEST, "--slurm",
                          "--job-cpus", "1", "-o", "cluster", "subs"},
                         dir, ok);
    RunProcess({"/bin/bash", SLURM_CLUSTER_SCRIPT, "stop", clusterDir.Unslashed()},
               {.limit = std::chrono::minutes(2)});
    if (!ok) return 1;
    bool same = dir.Read("local/standings.csv") == dir.Read("cluster/standings.csv");

    std::printf("%d jobs (%d participants x %d tasks x %d tests of %d ms)\n", jobs, participants,
                kTasks, kTests, kTestMs);
    std::printf("  -j %d on this machine      %8.1f s  (%.0f ms a job)\n", 2 * cpus, local / 1000,
                local / jobs * 2 * cpus);
    std::printf("  --slurm, 2 nodes x %d CPUs %8.1f s  (%.0f ms a job)\n", cpus, slurm / 1000,
                slurm / jobs * 2 * cpus);
    std::printf("  Slurm's cost per job: %.0f ms of a job slot; standings %s\n",
                (slurm - local) / jobs * 2 * cpus, same ? "equal" : "DIFFER");
    PrintRatio("slurm_vs_local", slurm / local, "<= 1.3");
    return same ? 0 : 1;
}
