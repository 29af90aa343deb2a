// A sandbox that cannot be made says which step failed, on which path and
// why, and tarnwell-run tells the user so: each case makes a step fail for
// real (a file where the box ids' folder must be, a read-only /run, a
// readable path the box cannot reach...) and looks for the step's words and
// path on tarnwell-run's standard error. Run twice: by root and by
// nobody, whose steps fail in other places.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "cli_task.h"
#include "console/exit_status.h"
#include "platform/charset.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

bool Root() { return geteuid() == 0; }

// tarnwell-run task.prm PROGRAM with args in the task's folder; with
// setup, first in namespaces of its own (unshare's options) where those
// shell commands ran (root only).
struct Around {
    std::vector<std::string> unshare;
    std::string setup;
};

CliRun RunIn(const CliTask& task, const Around& around, const std::vector<std::string>& args) {
    std::vector<std::string> argv;
    if (!around.setup.empty()) {
        argv = {"/usr/bin/unshare"};
        argv.insert(argv.end(), around.unshare.begin(), around.unshare.end());
        argv.insert(argv.end(), {"/bin/sh", "-c", around.setup + " && exec \"$@\"", "sh"});
    }
    argv.push_back(TARNWELL_RUN);
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"task.prm", task.AddContestant()});
    ProcessRun process =
        RunProcess(argv, {.workDir = task.Root(), .limit = std::chrono::minutes(1)});
    EXPECT_FALSE(process.timedOut) << "tarnwell-run did not end within a minute";
    return CliRun{process.exited ? process.exitCode : -1, process.out, process.err};
}

void WriteOneTest(const CliTask& task, const std::string& options = "") {
    task.WriteTask({{"echo 1\n", "1\n", 5, 0}});
    if (!options.empty()) task.Write("task.prm", *task.Read("task.prm") + options);
}

// The run is refused before its first test, and says which step failed
// (step: a regular expression, where a path holds a number of the run's).
void ExpectRefusedAt(const CliRun& run, const std::string& step, bool pattern = false) {
    EXPECT_EQ(run.status, console::kNotStarted) << run.err;
    std::string said = "Не удалось создать песочницу:\n";
    bool found = pattern ? std::regex_search(run.err, std::regex(said + step))
                         : run.err.find(said + step) != std::string::npos;
    EXPECT_TRUE(found) << "wanted: " << step << "\ngot: " << run.err;
    EXPECT_EQ(run.out, "") << "no report of a run that did not start";
}

// A readable path (--read) the box cannot take: Landlock's rule for it or
// the box's own opening of it fails, as the user running it meets it.
struct ReadableCase {
    const char* name;
    bool forRoot;  // the case as root or as another user
    // Makes the condition in the task's folder; the path to give --read.
    std::function<std::string(const CliTask&)> make;
    // The step's words before the path, and the reason after it.
    const char* step;
    const char* reason;
};

const ReadableCase kReadable[] = {
    {"ALinkThatLeadsToItself", true,
     [](const CliTask& task) {
         fs::create_symlink("loop", task.Root() + "loop");
         return task.Root() + "loop";
     },
     "правило Landlock для ", ": слишком много уровней символьных ссылок"},
    {"ALinkThatLeadsToItself", false,
     [](const CliTask& task) {
         fs::create_symlink("loop", task.Root() + "loop");
         return task.Root() + "loop";
     },
     "правило Landlock для ", ": слишком много уровней символьных ссылок"},
    // Root may enter it, the box's root may not: its owner is no id of the
    // run's user namespace.
    {"AFileBehindAFolderOfAnIdTheBoxDoesNotMap", true,
     [](const CliTask& task) {
         task.Write("private/jury.txt", "secret\n");
         std::string folder = task.Root() + "private";
         EXPECT_EQ(chown(folder.c_str(), 12345, 12345), 0);
         EXPECT_EQ(chmod(folder.c_str(), 0700), 0);
         return folder + "/jury.txt";
     },
     "открытие ", ": отказано в доступе"},
    {"AFileBehindAFolderItsUserMayNotEnter", false,
     [](const CliTask&) { return std::string("/root/.profile"); }, "правило Landlock для ",
     ": отказано в доступе"},
};

void PrintTo(const ReadableCase& c, std::ostream* out) { *out << c.name; }

class ReadableStep : public ::testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableStep, IsNamedWithItsPath) {
    const ReadableCase& c = GetParam();
    if (c.forRoot != Root()) GTEST_SKIP() << "the case of the other user";
    CliTask task;
    WriteOneTest(task);
    std::string path = c.make(task);
    CliRun run = RunIn(task, {}, {"--read", path});
    ExpectRefusedAt(run, c.step + path + c.reason);
}

INSTANTIATE_TEST_SUITE_P(Steps, ReadableStep, ::testing::ValuesIn(kReadable), [](const auto& info) {
    return std::string(info.param.name) + (info.param.forRoot ? "AsRoot" : "AsUser");
});

// A root run's steps made to fail in namespaces of the run's own, never
// the machine's: the folder of its ids made wrong in a mount namespace, a
// user namespace that maps root alone (as a container may), where the
// run's own id cannot be mapped.
struct RootCase {
    const char* name;
    Around around;
    const char* says;  // a regular expression
};

const std::vector<std::string> kOwnMounts = {"-m", "--propagation", "private"};

const RootCase kRootCases[] = {
    {"AFileWhereTheIdFolderMustBe",
     {kOwnMounts, "mount -t tmpfs none /run && touch /run/tarnwell"},
     "открытие папки /run/tarnwell: это не папка"},
    {"AReadOnlyRun",
     {kOwnMounts, "mount -t tmpfs -o ro none /run"},
     "создание папки /run/tarnwell: файловая система только для чтения"},
    {"AReadOnlyFolderOfLocks",
     {kOwnMounts,
      "mount -t tmpfs none /run && mkdir -m 700 /run/tarnwell && mount -o remount,ro /run"},
     "открытие /run/tarnwell/box-2147482623: файловая система только для чтения"},
    {"AnIdFolderOthersMayWrite",
     {kOwnMounts, "mount -t tmpfs none /run && mkdir -m 777 /run/tarnwell"},
     "проверка папки /run/tarnwell: её владелец не root, или писать в неё может не только root"},
    {"AUserNamespaceThatMapsRootAlone",
     {{"--user", "--map-root-user"}, "true"},
     "запись /proc/[0-9]+/uid_map: операция не позволена"},
};

void PrintTo(const RootCase& c, std::ostream* out) { *out << c.name; }

class RootStep : public ::testing::TestWithParam<RootCase> {};

TEST_P(RootStep, RefusesTheRunAndSaysWhy) {
    if (!Root()) GTEST_SKIP() << "a root run's steps";
    CliTask task;
    WriteOneTest(task);
    ExpectRefusedAt(RunIn(task, GetParam().around, {}), GetParam().says, true);
}

INSTANTIATE_TEST_SUITE_P(Steps, RootStep, ::testing::ValuesIn(kRootCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where no control group can be had the run goes on with the watch, and
// its word on sampled memory says what stopped the group: as nobody, the
// machine's hierarchies are root's; as root, here they are hidden under an
// empty file system.
TEST(GroupStep, ASampledRunSaysWhyItHasNoGroup) {
    CliTask task;
    WriteOneTest(task, "memory 64\n");
    Around hidden;
    if (Root()) hidden = {kOwnMounts, "mount -t tmpfs -o ro none /sys/fs/cgroup"};
    CliRun run = RunIn(task, hidden, {"--json", task.Root() + "run.json"});
    ASSERT_EQ(run.status, console::kAllPassed) << run.err;
    if (run.err.find("измеряется выборками") == std::string::npos)
        GTEST_SKIP() << "this machine gives this user a control group";
    EXPECT_NE(run.err.find("Причина: создание папки /sys/fs/cgroup/"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("/tarnwell-"), std::string::npos) << "the group's own folder" << run.err;
}

// A work folder kept in the box (-w) that cannot come back whole names
// what stayed in the box and why: two sparse files of 200 MiB, each within
// the output limit, more together than the box holds, so the second to
// come back does not.
TEST(KeptStep, WhatStaysInTheBoxIsNamed) {
    CliTask task;
    WriteOneTest(task);
    task.Write("kept/run.sh", "truncate -s 200M a\ntruncate -s 200M b\necho 1 > task.out\n");
    ProcessRun process = RunProcess(
        {TARNWELL_RUN, "-w", "kept", "-i", "/bin/sh", "task.prm", task.Root() + "kept/run.sh"},
        {.workDir = task.Root()});
    ASSERT_TRUE(process.exited) << process.Describe();
    EXPECT_NE(process.err.find("Рабочая папка возвращена не полностью:\n" + task.Root() + "kept"),
              std::string::npos)
        << process.err;
    EXPECT_TRUE(std::regex_search(process.err,
                                  std::regex("\nвозврат [ab] из песочницы: файл слишком велик")))
        << process.err;
    // The run log keeps it too, in code page 1251.
    EXPECT_NE(task.Read("Logfile.txt")->find(platform::Cp1251Text(" из песочницы: ")),
              std::string::npos);
}

// A root tester in a user namespace that maps root alone and may make no
// more: the kernel gives the run no namespaces (the run says why, and goes
// on without), and the program's clone cannot take the run's own id there.
// That is the box's failure, not the program's: the run stops at the first
// test, unjudged, and says which step failed, on standard error and in the
// JSON, never a verdict against the program.
TEST(StartStep, AProgramTheBoxCannotStartStopsTheRunUnjudged) {
    if (!Root()) GTEST_SKIP() << "a root run's own id";
    CliTask task;
    task.WriteTask({{"echo 1\n", "1\n", 5, 0}, {"echo 2\n", "2\n", 5, 0}});
    Around full = {{"--user", "--map-root-user"}, "echo 0 > /proc/sys/user/max_user_namespaces"};
    CliRun run = RunIn(task, full, {"--json", task.Root() + "run.json"});
    EXPECT_EQ(run.status, console::kNotStarted) << run.err;
    EXPECT_NE(run.err.find("Причина: создание пространств имён: пространств имён пользователя "
                           "больше нельзя"),
              std::string::npos)
        << run.err;
    const std::string stop =
        "Песочница прекратила работу на тесте 1: тестирование остановлено, тест не оценён\n"
        "смена идентификаторов программы: операция не позволена";
    EXPECT_NE(run.err.find(stop), std::string::npos) << run.err;
    nlohmann::json json = nlohmann::json::parse(task.Read("run.json").value_or("{}"));
    EXPECT_EQ(json["stopped"], stop);
    ASSERT_EQ(json["tests"].size(), 2u);
    for (const auto& test : json["tests"]) EXPECT_TRUE(test["verdict"].is_null()) << test;
}

}  // namespace
