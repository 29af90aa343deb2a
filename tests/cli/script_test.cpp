// A shell script run under an interpreter, from a folder and a file name
// with blanks: the path reaches the interpreter whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_task.h"
#include "cli_text.h"
#include "console/exit_status.h"

namespace {

// Neither "#!" nor the execute bit: a script is not examined.
const char* const kScript =
    "read a b < task.in\n"
    "echo \"$((a + b))\" > task.out\n";

const std::vector<TaskTest> kTests = {
    {"2 3\n", "5\n", 1, 0}, {"10 -4\n", "6\n", 1, 0}, {"1 1\n", "3\n", 1, 0}};

class Script : public testing::TestWithParam<const char*> {};

TEST_P(Script, RunsUnderTheInterpreterInTheScriptsFolder) {
    CliTask task;
    task.WriteTask(kTests);
    task.Write("work dir/my solution.sh", kScript);
    CliRun run =
        task.RunTask(task.Work() + "my solution.sh", {"-i", GetParam(), "-w", task.Work()});

    EXPECT_EQ(run.out,
              "Программа my solution.sh, задача task.prm\n"
              "  1   1  Ok!   \n"
              "  2   1  Ok!   \n"
              "  3   0  Решение не совпадает!  \n"
              "Сумма баллов = 2\n");
    EXPECT_EQ(run.status, console::kSomeFailed) << run.err;
    EXPECT_EQ(SplitLines(task.Read("Logfile.txt").value_or(""), "\r\n").size(), 3u);
    EXPECT_EQ(task.Read("work dir/task.in"), "1 1\n");
}

INSTANTIATE_TEST_SUITE_P(Interpreters, Script, testing::Values("/bin/sh", "sh"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return info.param[0] == '/' ? "FullPath" : "FoundInPath";
                         });

}  // namespace
