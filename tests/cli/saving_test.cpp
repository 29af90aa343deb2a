// Results that cannot be saved: the old protocol and JSON stay byte for byte,
// the run log keeps whole lines, every failure is said on standard error, and
// the exit status is 3. A file size limit (the shell's ulimit, which binds
// root too) stands in for a full disk; the program runs without the sandbox,
// whose own limits are another matter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "background_run.h"
#include "cli_task.h"
#include "cli_text.h"
#include "console/exit_status.h"

namespace {

namespace fs = std::filesystem;

// The names in the task's folder, to see that no temporary file was left.
std::vector<std::string> Names(const CliTask& task) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(task.Root()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Saving, OnAFullDiskTheOldFilesStayWholeAndTheStatusIsThree) {
    CliTask task;
    // 40 tests: a report, a JSON file and a run log each well over 512 bytes.
    task.WriteTask(std::vector<TaskTest>(40, TaskTest{"echo 1\n", "1\n", 1, 0}));
    std::string program = task.AddContestant();
    task.Write("report.res", "old protocol");
    task.Write("results.json", "{\"old\": true}\n");
    BackgroundRun run(
        task,
        {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"", TARNWELL_RUN,
         "--no-sandbox", "-p", "report.res", "--json", "results.json", "task.prm", program},
        "run");
    ASSERT_TRUE(run.Started());
    EXPECT_EQ(run.Wait(), 3);

    EXPECT_EQ(task.Read("report.res"), "old protocol");
    EXPECT_EQ(task.Read("results.json"), "{\"old\": true}\n");
    std::string err = run.Err();
    for (const char* name : {"Диск заполнен при записи /", "report.res",
                             "Диск заполнен при записи Logfile.txt", "results.json"})
        EXPECT_NE(err.find(name), std::string::npos) << name << " in: " << err;

    // 9 lines of 55 bytes (with the two times) fit 512 bytes; the 10th is cut back off.
    std::string log = task.Read("Logfile.txt").value_or("");
    EXPECT_EQ(log.size(), 9u * 55u);
    std::vector<std::string> lines = SplitLines(log, "\r\n");
    ASSERT_EQ(lines.size(), 9u);
    for (size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(ParseLogLine(lines[k]).number, static_cast<long long>(k + 1));
    std::vector<std::string> expected = {"Logfile.txt", "report.res", "results.json", "run.err",
                                         "run.out",     "task.prm",   "work dir"};
    for (int k = 1; k <= 40; ++k)
        for (const char* end : {".ans", ".in"}) expected.push_back("t" + std::to_string(k) + end);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(task), expected) << "no temporary file is left";
}

TEST(Saving, ARunLogThatCannotBeMadeIsSaidAndTheRunGoesOn) {
    CliTask task;
    task.WriteTask({{"echo 1\n", "1\n", 1, 0}});
    task.Write("Logfile.txt/last run", "kept");  // a folder where the log should be
    CliRun run = task.RunTask(task.AddContestant());
    EXPECT_EQ(run.status, console::kNotSaved);
    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1   1  Ok!   \nСумма баллов = 1\n");
    EXPECT_NE(run.err.find("Нет доступа к файлу Logfile.txt"), std::string::npos) << run.err;
    EXPECT_EQ(task.Read("Logfile.txt/last run"), "kept");
}

TEST(Saving, LinksAtTheResultFilesAreReplacedNotFollowed) {
    CliTask task;
    task.WriteTask({{"echo 1\n", "1\n", 1, 0}});
    task.Write("victim", "precious");
    for (const char* name : {"report.res", "results.json", "Logfile.txt"})
        fs::create_symlink(task.Root() + "victim", task.Root() + name);
    CliRun run = task.RunTask(task.AddContestant(), {"-p", "report.res", "--json", "results.json"});
    EXPECT_EQ(run.status, console::kAllPassed) << run.err;
    EXPECT_EQ(task.Read("victim"), "precious");
    for (const char* name : {"report.res", "results.json", "Logfile.txt"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(task.Root() + name))) << name;
}

}  // namespace
