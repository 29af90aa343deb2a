// --log FILE: the run log goes to FILE instead of Logfile.txt of the current
// directory, so that runs side by side in one folder keep a log each.
#include <gtest/gtest.h>

#include <string>

#include "cli_task.h"
#include "console/exit_status.h"

namespace {

// The test numbers that begin the log's lines, each line ended by CR LF.
std::string LineNumbers(const std::string& log) {
    std::string numbers;
    for (size_t start = 0; start < log.size();) {
        size_t end = log.find("\r\n", start);
        if (end == std::string::npos) return numbers + "[no CR LF]";
        numbers += log.substr(start, 2);
        start = end + 2;
    }
    return numbers;
}

TEST(RunLog, GoesWhereLogSaysAndOtherwiseToTheCurrentDirectory) {
    CliTask task;
    task.WriteTask({{"echo 1\n", "1\n", 1, 0}, {"exit 3 2\n", "2\n", 1, 0}});
    task.Write("logs/keep", "");
    std::string program = task.AddContestant();

    CliRun named = task.RunTask(program, {"--log", "logs/run one.log"});
    EXPECT_EQ(named.status, console::kAllPassed) << named.err;
    EXPECT_EQ(LineNumbers(task.Read("logs/run one.log").value_or("")), " 1 2");
    EXPECT_FALSE(task.Exists("Logfile.txt"));

    CliRun plain = task.RunTask(program);
    EXPECT_EQ(plain.status, console::kAllPassed) << plain.err;
    EXPECT_EQ(LineNumbers(task.Read("Logfile.txt").value_or("")), " 1 2");
}

TEST(RunLog, ALogThatCannotBeNamedInCodePage1251StopsTheRunAtStart) {
    CliTask task;
    task.WriteTask({{"echo 1\n", "1\n", 1, 0}});
    CliRun run = task.RunTask(task.AddContestant(), {"--log", "日志.txt"});
    EXPECT_EQ(run.status, console::kNotStarted);
    EXPECT_NE(run.err.find("Путь к журналу содержит знак, которого нет в кодовой странице 1251"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(task.Exists("Logfile.txt"));
}

}  // namespace
