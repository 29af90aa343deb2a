// Two real tarnwell-run processes at once in one tester folder: the second is
// refused at once and mixes nothing into the first one's files.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "background_run.h"
#include "cli_task.h"
#include "cli_text.h"
#include "console/exit_status.h"

namespace {

// Waits (a bounded number of times) until the run log holds a test's line.
bool AwaitLogLine(const CliTask& task) {
    auto logged = [&] {
        return task.Read("Logfile.txt").value_or("").find("\r\n") != std::string::npos;
    };
    for (int i = 0; i < 4000 && !logged(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return logged();
}

struct SecondRun {
    const char* name;
    std::vector<std::string> args;  // besides task.prm and the program
};

void PrintTo(const SecondRun& c, std::ostream* os) { *os << c.name; }

class ConcurrentRun : public testing::TestWithParam<SecondRun> {};

TEST_P(ConcurrentRun, TheSecondIsRefusedAndTheFirstKeepsItsFiles) {
    CliTask task;
    task.WriteTask(std::vector<TaskTest>(3, TaskTest{"", "1\n", 1, 0}), 60);
    task.Write("other dir/.keep", "");
    // Each program of the first run takes a while; its work folder lies in
    // the box's memory while the run goes on, so the second run comes once
    // the first test is logged. A run in a folder without "wait", or with
    // "go", goes on at once.
    task.Write("work dir/wait", "");
    task.Write("work dir/prog.sh",
               "touch started\nif [ -e wait ] && [ ! -e go ]; then sleep 2; fi\n"
               "echo 1 > task.out\n");
    std::vector<std::string> args = {"-i", "/bin/sh", "task.prm", task.Work() + "prog.sh"};

    std::vector<std::string> firstArgs = {TARNWELL_RUN, "-w", task.Work()};
    firstArgs.insert(firstArgs.end(), args.begin(), args.end());
    BackgroundRun first(task, firstArgs, "first");
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(AwaitLogLine(task));  // the first run holds its folders now
    std::vector<std::string> secondArgs = GetParam().args;
    secondArgs.insert(secondArgs.end(), args.begin(), args.end());
    CliRun second = task.Run(secondArgs);
    task.Write("work dir/go", "");
    int status = first.Wait();

    EXPECT_EQ(second.status, console::kNotStarted) << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_NE(second.err.find("уже идёт другое тестирование"), std::string::npos) << second.err;
    EXPECT_FALSE(task.Exists("other dir/task.in"));
    EXPECT_FALSE(task.Exists("other dir/started"));

    EXPECT_EQ(status, console::kAllPassed);
    EXPECT_EQ(first.Out(),
              "Программа prog.sh, задача task.prm\n  1   1  Ok!   \n  2   1  Ok!   \n  3   1  Ok!  "
              " \nСумма баллов = 3\n");
    std::vector<long long> logged;
    for (const std::string& line : SplitLines(task.Read("Logfile.txt").value_or(""), "\r\n"))
        logged.push_back(ParseLogLine(line).number);
    EXPECT_EQ(logged, (std::vector<long long>{1, 2, 3}));

    CliRun after = task.Run(secondArgs);  // the folders are free again
    EXPECT_EQ(after.status, console::kAllPassed) << after.err;
}

INSTANTIATE_TEST_SUITE_P(
    OneFolder, ConcurrentRun,
    testing::Values(SecondRun{"SameWorkFolder", {"-w", "work dir"}},
                    // A private work folder of its own, but the same run log.
                    SecondRun{"PrivateWorkFolderSameRunLog", {}},
                    // Only the run log is shared: it lies in the tester folder.
                    SecondRun{"OtherWorkFolderSameRunLog", {"-w", "other dir"}}),
    [](const testing::TestParamInfo<SecondRun>& info) { return info.param.name; });

}  // namespace
