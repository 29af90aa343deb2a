// The parts of --slurm that need no cluster: reading squeue's and scontrol's
// output, what a task's end means, the batch scripts run by a real sh (hostile
// names, a node that lacks a folder), the resources asked for, the words.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "contest/options.h"
#include "contest/slurm_batch.h"
#include "contest/slurm_probe.h"
#include "contest/slurm_progress.h"
#include "contest/slurm_queue.h"
#include "contest/task_file.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

using contest::ArrayTask;
using contest::EndAction;
using contest::QueueState;

TEST(SlurmQueue, EveryQueuedTaskOfSqueuesLinesWithItsState) {
    auto tasks = contest::ParseQueue(
        "12 3 RUNNING\n"
        "12 4-6 PENDING\n"
        "12 [8-9%2] PENDING\n"
        "12 10,12 REQUEUED\n"
        "13 N/A RUNNING\n"  // a job of no array
        "14 0 COMPLETING\n"
        "garbage\n");
    std::map<ArrayTask, QueueState> expected = {
        {{"12", 3}, QueueState::Running},  {{"12", 4}, QueueState::Pending},
        {{"12", 5}, QueueState::Pending},  {{"12", 6}, QueueState::Pending},
        {{"12", 8}, QueueState::Pending},  {{"12", 9}, QueueState::Pending},
        {{"12", 10}, QueueState::Pending}, {{"12", 12}, QueueState::Pending},
        {{"14", 0}, QueueState::Running},
    };
    EXPECT_EQ(tasks, expected);
}

TEST(SlurmQueue, TheEndsScontrolKnowsByTheirOwnFieldsNotTheirNeighbours) {
    // One line a task, as `scontrol -o show job` prints them; the fields
    // ReqNodeList, ExcNodeList and DerivedExitCode come before or near the
    // ones read and must not be taken for them.
    std::string text =
        "JobId=2 ArrayJobId=1 ArrayTaskId=0 JobName=tarnwell-contest JobState=NODE_FAIL "
        "Reason=None DerivedExitCode=9:0 ExitCode=0:0 ReqNodeList=(null) ExcNodeList=tw2 "
        "NodeList=tw1 BatchHost=tw1\n"
        "JobId=3 ArrayJobId=1 ArrayTaskId=1 JobState=FAILED ExitCode=1:0 ReqNodeList=tw9 "
        "NodeList=tw2\n"
        "JobId=1 ArrayJobId=1 ArrayTaskId=2-3 JobState=PENDING ExitCode=0:0 NodeList=(null)\n";
    auto ends = contest::ParseControl(text);
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_EQ(ends[(ArrayTask{"1", 0})].state, "NODE_FAIL");
    EXPECT_EQ(ends[(ArrayTask{"1", 0})].exitCode, "0:0");
    EXPECT_EQ(ends[(ArrayTask{"1", 0})].nodes, "tw1");
    EXPECT_EQ(ends[(ArrayTask{"1", 1})].state, "FAILED");
    EXPECT_EQ(ends[(ArrayTask{"1", 1})].exitCode, "1:0");
    EXPECT_EQ(ends[(ArrayTask{"1", 1})].nodes, "tw2");
    EXPECT_EQ(ends[(ArrayTask{"1", 3})].state, "PENDING");
}

TEST(SlurmQueue, WhatATaskThatLeftWithoutARecordBecomes) {
    struct Case {
        bool known;
        const char* state;
        EndAction action;
    } cases[] = {
        {true, "NODE_FAIL", EndAction::Resubmit},
        {true, "PREEMPTED", EndAction::Resubmit},
        {true, "TIMEOUT", EndAction::Resubmit},
        {true, "BOOT_FAIL", EndAction::Resubmit},
        {false, "", EndAction::Resubmit},  // forgotten by the controller
        {true, "FAILED", EndAction::Failed},
        {true, "CANCELLED", EndAction::Failed},
        {true, "OUT_OF_MEMORY", EndAction::Failed},
        {true, "COMPLETED", EndAction::Wait},  // its record may still be on its way
        {true, "COMPLETING", EndAction::Wait},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contest::ActionFor(c.known, {c.state, "0:0", "tw1"}), c.action) << c.state;
}

// A stand-in for tarnwell-contest: adds its arguments to args.txt, each
// ended by a NUL; it fails for a job whose name holds "fail".
std::string ArgumentsWriter(const TempDir& dir) {
    std::string path =
        dir.Write("bin/contest", "#!/bin/sh\nprintf '%s\\0' \"$@\" >> '" + dir.Path("args.txt") +
                                     "'\ncase \"$2\" in *fail*) exit 3 ;; esac\n");
    chmod(path.c_str(), 0755);
    return path;
}

TEST(SlurmBatch, EachArrayTaskRunsItsOwnJobsWhateverTheirNamesHold) {
    TempDir dir("slurm-script");
    contest::CommandSetup setup{ArgumentsWriter(dir),
                                dir.Unslashed(),
                                dir.Path("res'ults"),
                                dir.Path("subs $(x)"),
                                "",
                                true};
    std::vector<std::vector<std::string>> tasks = {{"plain/sum"},
                                                   {"it's/sum", "line\nfeed/twice"},
                                                   {"$(touch pwned)/`id`"},
                                                   {"x/fail", "y/after"}};
    std::string script = dir.Write("array.sh", contest::ArrayScript(setup, tasks));
    for (size_t k = 0; k < tasks.size(); ++k) {
        std::remove(dir.Path("args.txt").c_str());
        ProcessRun run = RunProcess(
            {"/usr/bin/env", "SLURM_ARRAY_TASK_ID=" + std::to_string(k), "/bin/sh", script},
            {.workDir = "/"});
        EXPECT_EQ(run.exitCode, k == 3 ? 1 : 0) << "task " << k << ": " << run.err;
        std::string expected;
        for (const std::string& name : tasks[k])
            for (const std::string& word :
                 {std::string("--job"), name, std::string("-o"), dir.Path("res'ults"),
                  std::string("--"), dir.Path("subs $(x)")})
                expected += word + '\0';
        EXPECT_EQ(dir.Read("args.txt"), expected) << "task " << k;
    }
    EXPECT_FALSE(dir.Exists("pwned"));
    ProcessRun beyond =
        RunProcess({"/usr/bin/env", "SLURM_ARRAY_TASK_ID=4", "/bin/sh", script}, {.workDir = "/"});
    EXPECT_EQ(beyond.exitCode, 1) << "an index beyond the array ran something";
}

TEST(SlurmBatch, JobsAreDealtSoThatTheLongestSpreadOverTheTasks) {
    struct Case {
        int given, jobs, cpus, perJob, tasks;
    } cases[] = {
        {0, 400, 4, 1, 28},   // 25 tasks of 16 at most, made 7 whole waves of 4 places
        {0, 400, 40, 2, 80},  // 20 places, four tasks each
        {0, 10, 4, 1, 10},    // few jobs: one a task
        {0, 10, 0, 2, 4},     // sinfo said nothing: one place
        {3, 10, 400, 2, 4},   // three a task, given
        {0, 0, 4, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contest::ArrayTasks(c.given, c.jobs, c.cpus, c.perJob), c.tasks) << c.jobs;
    std::vector<std::vector<size_t>> dealt = contest::DealJobs(7, 3);
    EXPECT_EQ(dealt, (std::vector<std::vector<size_t>>{{0, 3, 6}, {1, 4}, {2, 5}}));
    EXPECT_EQ(contest::DealJobs(2, 16).size(), 2u);
}

TEST(SlurmBatch, TheProbeSaysWhatTheNodeLacks) {
    TempDir dir("slurm-probe");
    dir.Write("tester/sum.prm", "x");
    dir.Write("subs/ann/sum", "x");
    dir.Write("results/.slurm/token", "T0KEN");
    std::string program = ArgumentsWriter(dir);
    struct Case {
        const char* what;
        std::string tester, program, token;
        int status;
        std::string submissions = "subs";
    } cases[] = {
        {"all there", dir.Path("tester"), program, "T0KEN", 0},
        {"no tester folder", dir.Path("gone"), program, "T0KEN", contest::kProbeNoTesterFolder},
        {"no program", dir.Path("tester"), dir.Path("bin/none"), "T0KEN", contest::kProbeNoProgram},
        {"another results folder", dir.Path("tester"), program, "OTHER", contest::kProbeNoResults},
        {"no submissions", dir.Path("tester"), program, "T0KEN", contest::kProbeNoSubmissions,
         "gone"},
    };
    for (const Case& c : cases) {
        contest::CommandSetup setup{
            c.program, c.tester, dir.Path("results"), dir.Path(c.submissions), "", true};
        std::string stem = dir.Path("results/.slurm/answer-");
        std::string script =
            dir.Write("probe.sh",
                      contest::ProbeScript(setup, dir.Path("results/.slurm/token"), c.token, stem));
        std::remove((stem + "0").c_str());
        ProcessRun run = RunProcess(
            {"/usr/bin/env", "SLURM_ARRAY_TASK_ID=0", "SLURMD_NODENAME=tw7", "/bin/sh", script});
        EXPECT_EQ(run.exitCode, c.status) << c.what << ": " << run.err;
        EXPECT_EQ(dir.Read("results/.slurm/answer-0"), c.status == 0 ? "tw7\n" : "") << c.what;
    }
}

// A task's file as contest mode reads it, with the engine's reader: the
// limit to the millisecond, the options, the highest score, the bytes as
// they are for the job's key; a refused file is named in the error.
TEST(TaskFile, TheLimitKeepsItsFractionAndTheOptionsTheirValues) {
    TempDir dir;
    const std::string text =
        "3 1.5\na.in\na.out\nt1.in t1.ans 10 0\nt2.in t2.ans 20 1\nt3.in t3.ans 30 1\n"
        "memory 64\n";
    contest::TaskFile file;
    std::string error;
    ASSERT_TRUE(contest::ReadTaskFile({"a", dir.Write("a.prm", text)}, file, error)) << error;
    EXPECT_EQ(file.bytes, text);
    EXPECT_EQ(file.settings.timeLimitMs, 1500);
    EXPECT_EQ(file.settings.Entries(), 3);
    EXPECT_EQ(file.MaxPoints(), 60);
    EXPECT_EQ(file.settings.Test(2).group, 1);
    EXPECT_EQ(file.settings.options.memoryMb, 64);
    EXPECT_EQ(file.settings.options.StackMb(), 64);

    contest::TaskFile refused;
    EXPECT_FALSE(
        contest::ReadTaskFile({"b", dir.Write("b.prm", "2 1.5\na.in\na.out\n")}, refused, error));
    EXPECT_NE(error.find(dir.Path("b.prm")), std::string::npos) << error;
}

TEST(SlurmBatch, TheResourcesComeFromTheSlowestAndLargestTaskUnlessGiven) {
    engine::TaskSettings quick, slow, large;
    quick.testCount = 5, quick.timeLimitMs = 100;
    slow.testCount = 50, slow.timeLimitMs = 2500;
    large.testCount = 1, large.timeLimitMs = 1000, large.options.memoryMb = 1024;
    std::vector<languages::Language> languages = languages::BuiltInLanguages();
    contest::SlurmOptions none;
    contest::SlurmRequest derived = contest::DeriveRequest(none, {quick, slow, large}, languages);
    // 50 tests of 2 x 2.5 s + 1 s each, a compilation and a minute, twice over.
    int compileSeconds = 30;
    for (const languages::Language& language : languages)
        compileSeconds = std::max(compileSeconds, language.compileSeconds);
    long long ms = 2 * (compileSeconds * 1000LL + 50 * 6000 + 60000);
    EXPECT_EQ(derived.minutes, (ms + 59999) / 60000);
    EXPECT_EQ(derived.cpus, 2);
    EXPECT_EQ(derived.memoryMb, 1024 + 512);
    EXPECT_EQ(contest::DeriveRequest(none, {quick}, languages).minutes,
              (2 * (compileSeconds * 1000LL + 5 * 1200 + 60000) + 59999) / 60000);

    contest::SlurmOptions given;
    given.minutes = 7, given.cpus = 4, given.memoryMb = -1, given.partition = "judge";
    given.sbatch = {"--qos=olympiad"};
    contest::SlurmRequest request = contest::DeriveRequest(given, {slow}, languages);
    std::vector<std::string> argv =
        contest::SbatchArgv(request, "tarnwell-contest", 3, "/t", "/r/%A_%a.out", "/r/s.sh");
    std::vector<std::string> expected = {"sbatch",
                                         "--parsable",
                                         "--job-name=tarnwell-contest",
                                         "--array=0-2",
                                         "--no-requeue",
                                         "--chdir=/t",
                                         "--output=/r/%A_%a.out",
                                         "--time=7",
                                         "--cpus-per-task=4",
                                         "--partition=judge",
                                         "--qos=olympiad",
                                         "/r/s.sh"};
    EXPECT_EQ(argv, expected) << "--job-memory 0 asks for no memory";
    EXPECT_EQ(contest::OutputPattern("/r/100%/x", "%A_%a.out"), "/r/100%%/x/%A_%a.out");
}

TEST(SlurmOptions, TheClusterOptionsGoWithSlurmAlone) {
    struct Case {
        std::vector<const char*> args;
        bool accepted;
    } cases[] = {
        {{"--slurm", "subs"}, true},
        {{"--slurm", "--slurm-option", "--qos=x", "--slurm-option=--exclusive", "subs"}, true},
        {{"--slurm", "--list", "subs"}, false},
        {{"--slurm", "--merge"}, false},
        {{"--job-time", "5", "subs"}, false},
        {{"--partition", "p", "subs"}, false},
        {{"--slurm", "--job-cpus", "0", "subs"}, false},
        {{"--slurm", "--resubmit", "101", "subs"}, false},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv = {const_cast<char*>("tarnwell-contest")};
        for (const char* arg : c.args) argv.push_back(const_cast<char*>(arg));
        contest::Options options;
        std::string error;
        EXPECT_EQ(contest::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error),
                  c.accepted)
            << c.args[1] << " " << error;
    }
    contest::Options options;
    std::string error;
    const char* args[] = {
        "tarnwell-contest", "--slurm",        "--job-memory", "0",   "--slurm-option",
        "--qos=x",          "--slurm-option", "-N1",          "subs"};
    ASSERT_TRUE(contest::ParseOptions(9, const_cast<char**>(args), options, error)) << error;
    EXPECT_EQ(options.slurm.memoryMb, -1);
    EXPECT_EQ(options.slurm.sbatch, (std::vector<std::string>{"--qos=x", "-N1"}));
}

TEST(SlurmWords, RussianPluralForms) {
    struct Case {
        long long count;
        const char* form;
    } cases[] = {{0, "заданий"},   {1, "задание"},   {2, "задания"},   {4, "задания"},
                 {5, "заданий"},   {11, "заданий"},  {12, "заданий"},  {14, "заданий"},
                 {21, "задание"},  {22, "задания"},  {25, "заданий"},  {101, "задание"},
                 {111, "заданий"}, {112, "заданий"}, {1002, "задания"}};
    for (const Case& c : cases)
        EXPECT_EQ(contest::Plural(c.count, "задание", "задания", "заданий"), c.form) << c.count;
    contest::SlurmCounts counts{40, 12, 4, 20, 1, 0};
    EXPECT_EQ(contest::SlurmProgressLine(counts),
              "готово: 12 из 40 · выполняется: 4 · в очереди: 20 · сбоев: 1");
    counts.resubmitted = 3;
    EXPECT_NE(contest::SlurmProgressLine(counts).find("перезапущено: 3"), std::string::npos);
}

}  // namespace
