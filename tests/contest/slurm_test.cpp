// tarnwell-contest --slurm on a real cluster of two nodes on this machine:
// the same standings as the local run, a node that fails mid-contest, Ctrl+C
// and a rerun, a results folder the nodes cannot see. After each test the
// queue is empty and no daemon of the cluster is left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "contest/exit_status.h"
#include "contest_fixture.h"
#include "slurm_cluster.h"
#include "support/process_checks.h"
#include "support/run_process.h"

namespace {

using namespace std::chrono_literals;

class OnSlurm : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why = SlurmCluster::Unavailable();
        if (!why.empty()) GTEST_SKIP() << why;
        cluster_ = std::make_unique<SlurmCluster>();
        ASSERT_TRUE(cluster_->Started()) << cluster_->Error();
    }
    void TearDown() override {
        if (!cluster_ || !cluster_->Started()) return;
        EXPECT_EQ(cluster_->Queue(), "") << "tasks were left in the queue";
        bool stopped = cluster_->Stop();
        EXPECT_TRUE(stopped) << cluster_->Error();
        EXPECT_EQ(cluster_->Processes(), "") << "a process of the cluster outlived it";
    }

    // tarnwell-contest --slurm in the folder, waited for.
    ProcessRun Slurm(const ContestFolder& folder, const std::vector<std::string>& args) {
        std::vector<std::string> argv = cluster_->WithConf({ContestProgram(), "--slurm"});
        argv.insert(argv.end(), args.begin(), args.end());
        ProcessRun run = RunProcess(argv, {.workDir = folder.Root(), .limit = 5min});
        EXPECT_FALSE(run.timedOut) << run.err;
        return run;
    }

    // tarnwell-contest --slurm started in the folder, not waited for; its
    // standard error goes to contest.err there.
    pid_t Start(const ContestFolder& folder, const std::vector<std::string>& args) {
        std::vector<std::string> words = cluster_->WithConf({ContestProgram(), "--slurm"});
        words.insert(words.end(), args.begin(), args.end());
        return StartDetached(words, folder.Root(), {.errPath = folder.Root() + "contest.err"});
    }

    std::unique_ptr<SlurmCluster> cluster_;
};

// Slow enough that a node can be stopped while it grades: each test sleeps.
void WriteSlowTask(const ContestFolder& folder, const std::vector<std::string>& who, int seconds) {
    folder.Write("nap.prm",
                 "2 60\nnap.in\nnap.out\nsum/1.in sum/1.ans 5 0\nsum/2.in sum/2.ans 7 0\n");
    for (const std::string& name : who)
        folder.Write("subs/" + name + "/nap",
                     "#!/bin/sh\nsleep " + std::to_string(seconds) +
                         "\nread a b < nap.in\necho $((a + b)) > nap.out\n",
                     true);
}

TEST_F(OnSlurm, GradesTheContestWithTheStandingsOfTheLocalRun) {
    if (!Installed("/usr/bin/fpc")) GTEST_SKIP() << "no /usr/bin/fpc (Debian's fp-compiler)";
    ContestFolder folder;
    WriteSampleContest(folder);
    ProcessRun local = folder.Run({"-j", "4", "-o", "local", "subs"});
    ASSERT_EQ(local.exitCode, contest::kAllGraded) << local.err;

    ProcessRun run = Slurm(folder, {"-o", "cluster", "subs"});
    EXPECT_EQ(run.exitCode, contest::kAllGraded) << run.err;
    EXPECT_EQ(folder.Read("cluster/standings.csv"), kSampleStandings) << run.err;
    EXPECT_EQ(folder.Read("cluster/standings.csv"), folder.Read("local/standings.csv"));
    EXPECT_NE(run.err.find("готово: 10 из 10"), std::string::npos) << run.err;
    // Graded on the nodes: each job's output file names no failure.
    ProcessRun jobs = cluster_->Client({"scontrol", "-o", "show", "job"});
    EXPECT_NE(jobs.out.find("JobName=tarnwell-contest"), std::string::npos) << jobs.out;
    EXPECT_EQ(jobs.out.find("JobState=FAILED"), std::string::npos) << jobs.out;

    // Array tasks of three jobs each, graded in turn.
    ProcessRun grouped = Slurm(folder, {"--jobs-per-task", "3", "-o", "grouped", "subs"});
    EXPECT_EQ(grouped.exitCode, contest::kAllGraded) << grouped.err;
    EXPECT_NE(grouped.err.find("10 заданий в 4 задачах массива"), std::string::npos) << grouped.err;
    EXPECT_EQ(folder.Read("grouped/standings.csv"), kSampleStandings) << grouped.err;

    ProcessRun again = Slurm(folder, {"-o", "cluster", "subs"});
    EXPECT_EQ(again.exitCode, contest::kAllGraded) << again.err;
    EXPECT_NE(again.err.find("сохранено с прошлого раза 10"), std::string::npos) << again.err;
    EXPECT_EQ(folder.Read("cluster/standings.csv"), kSampleStandings);
}

TEST_F(OnSlurm, AFailedNodesJobsRunAgainOnTheOther) {
    ContestFolder folder;
    std::vector<std::string> who = {"ann", "ben", "cid"};
    WriteSlowTask(folder, who, 15);
    pid_t contest = Start(folder, {"--job-cpus", "2", "-o", "results", "subs"});
    ASSERT_GT(contest, 0);

    // Once the job on tw1 grades (its lock is taken): a node that fails
    // before the launch is Slurm's own to requeue. Array task K is the K-th
    // job, in name order among equals.
    std::string graded;
    bool busy = Within(
        60s,
        [&] {
            std::istringstream lines(cluster_->Queue());
            for (std::string line; std::getline(lines, line);) {
                std::string task, state, node;  // a pending task has no node
                std::istringstream(line) >> task >> state >> node;
                size_t index = std::strtoul(task.substr(task.find('_') + 1).c_str(), nullptr, 10);
                if (state == "RUNNING" && node == "tw1" && index < who.size() &&
                    folder.Exists("results/" + who[index] + "/nap.lock"))
                    return graded = who[index], true;
            }
            return false;
        },
        200ms);
    EXPECT_TRUE(busy) << cluster_->Queue();
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(cluster_->StopNode("tw1"));
    int status = 0;
    bool ended = Within(
        240s, [&] { return waitpid(contest, &status, WNOHANG) == contest; }, 200ms);
    if (!ended) kill(contest, SIGKILL), waitpid(contest, &status, 0);
    std::string err = folder.Read("contest.err");
    ASSERT_TRUE(ended) << err << cluster_->Queue();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == contest::kAllGraded) << err;
    EXPECT_NE(
        err.find(graded + "/nap: задание прервано (NODE_FAIL на узле tw1), оно будет перезапущено"),
        std::string::npos)
        << err;
    std::string standings = "participant,nap,sum,twice,total\n";
    for (const std::string& name : who) standings += name + ",12,,,12\n";
    EXPECT_EQ(folder.Read("results/standings.csv"), standings) << err;
}

TEST_F(OnSlurm, CtrlCCancelsTheArrayAndARerunKeepsWhatWasDone) {
    ContestFolder folder;
    std::vector<std::string> who = {"ann", "ben", "cid", "dot", "eve", "fay", "gus", "hal"};
    WriteSlowTask(folder, who, 2);
    pid_t contest = Start(folder, {"-o", "results", "subs"});
    ASSERT_GT(contest, 0);

    // Stopped once the first job is complete and others run.
    bool one = Within(
        90s,
        [&] {
            for (const std::string& name : who)
                if (folder.Exists("results/" + name + "/nap.json")) return true;
            return false;
        },
        200ms);
    EXPECT_TRUE(one) << folder.Read("contest.err");
    std::string kept;
    for (const std::string& name : who)
        if (kept.empty() && folder.Exists("results/" + name + "/nap.json")) kept = name;
    std::string record = folder.Read("results/" + kept + "/nap.json");
    kill(contest, SIGINT);
    int status = 0;
    bool ended = Within(
        120s, [&] { return waitpid(contest, &status, WNOHANG) == contest; }, 200ms);
    if (!ended) kill(contest, SIGKILL), waitpid(contest, &status, 0);
    ASSERT_TRUE(ended) << folder.Read("contest.err");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == contest::kStopped)
        << folder.Read("contest.err");
    EXPECT_EQ(cluster_->Queue(), "") << "Ctrl+C left tasks in the queue";
    EXPECT_FALSE(folder.Exists("results/standings.csv"));
    int graded = 0;
    for (const std::string& name : who) graded += folder.Exists("results/" + name + "/nap.json");
    EXPECT_LT(graded, static_cast<int>(who.size())) << "nothing was left to cancel";

    ProcessRun rerun = Slurm(folder, {"-o", "results", "subs"});
    EXPECT_EQ(rerun.exitCode, contest::kAllGraded) << rerun.err;
    EXPECT_NE(rerun.err.find("сохранено с прошлого раза " + std::to_string(graded)),
              std::string::npos)
        << rerun.err;
    EXPECT_EQ(folder.Read("results/" + kept + "/nap.json"), record)
        << "a kept job was graded again";
    std::string standings = "participant,nap,sum,twice,total\n";
    for (const std::string& name : who) standings += name + ",12,,,12\n";
    EXPECT_EQ(folder.Read("results/standings.csv"), standings);
}

TEST_F(OnSlurm, AResultsFolderTheNodesCannotSeeIsRefusedBeforeAnythingIsSubmitted) {
    ContestFolder folder;
    folder.Write("subs/ann/sum", kSumScript, true);
    folder.Write("private/.keep", "");
    // The results folder on a file system of this machine's own: a tmpfs
    // mounted in a mount namespace that only tarnwell-contest has.
    std::string command = "mount -t tmpfs tarnwell-private private && exec \"$@\"";
    std::vector<std::string> argv = {"/usr/bin/unshare", "-m", "--propagation", "private",
                                     "/bin/sh",          "-c", command,         "sh"};
    for (const std::string& word :
         cluster_->WithConf({ContestProgram(), "--slurm", "-o", "private/results", "subs"}))
        argv.push_back(word);
    ProcessRun run = RunProcess(argv, {.workDir = folder.Root(), .limit = 3min});
    EXPECT_EQ(run.exitCode, contest::kNotStarted) << run.err;
    EXPECT_NE(run.err.find("не видит папку результатов " + folder.Root() + "private/results"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("ничего не отправлено"), std::string::npos) << run.err;
    ProcessRun jobs = cluster_->Client({"scontrol", "-o", "show", "job"});
    EXPECT_NE(jobs.out.find("JobName=tarnwell-probe"), std::string::npos) << jobs.out;
    EXPECT_EQ(jobs.out.find("JobName=tarnwell-contest"), std::string::npos)
        << "the contest was submitted: " << jobs.out;
}

}  // namespace
