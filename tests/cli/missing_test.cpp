// A test input that is missing: --missing stop ends the run there, skip
// (the default) goes on without that test. Either way the missing test is
// told on standard error, and nothing else: the answer is the option's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_task.h"
#include "cli_text.h"
#include "console/exit_status.h"

namespace {

// Test 2 has no input file.
const std::vector<TaskTest> kTests = {
    {"echo 1\n", "1\n", 1, 0}, {std::nullopt, "2\n", 2, 0}, {"echo 3\n", "3\n", 4, 0}};

const char* const kPrompt = "Отсутствует тест t2.in\nПродолжить?";

std::vector<long long> LoggedTests(const CliTask& task) {
    std::vector<long long> numbers;
    for (const std::string& line : SplitLines(task.Read("Logfile.txt").value_or(""), "\r\n"))
        numbers.push_back(ParseLogLine(line).number);
    return numbers;
}

TEST(MissingInput, StopEndsTheRunThereWithALineThatSaysSo) {
    CliTask task;
    task.WriteTask(kTests);
    CliRun run = task.RunTask(task.AddContestant(), {"--missing", "stop"});
    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1   1  Ok!   \n"
              "Тестирование остановлено на тесте 2, баллы за пройденные тесты: 1\n");
    EXPECT_EQ(run.status, console::kSomeFailed);
    EXPECT_EQ(run.err, std::string(kPrompt) + "\n");
    EXPECT_EQ(LoggedTests(task), (std::vector<long long>{1}));
    EXPECT_FALSE(task.Exists("work dir/task.out"));
}

TEST(MissingInput, SkipGoesOnAndPrintsAHarmlessLineForTheSkippedTest) {
    CliTask task;
    task.WriteTask(kTests);
    CliRun run = task.RunTask(task.AddContestant());
    std::vector<std::string> lines = SplitLines(run.out, "\n");
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines[0], "Программа contestant, задача task.prm");
    EXPECT_EQ(lines[1], "  1   1  Ok!   ");
    EXPECT_EQ(lines[2].substr(0, 9), "  2   0  ");
    EXPECT_GT(lines[2].size(), 9u) << "no message for the skipped test";
    EXPECT_EQ(lines[3], "  3   4  Ok!   ");
    EXPECT_EQ(lines[4], "Сумма баллов = 5");
    EXPECT_EQ(run.status, console::kSomeFailed) << "a skipped test is not an accepted one";
    EXPECT_EQ(run.err, std::string(kPrompt) + "\n");
    EXPECT_EQ(LoggedTests(task), (std::vector<long long>{1, 3}));
}

// The last test skipped still gets its line, so the run ends with its sum,
// in the report and in the JSON, groups and all.
TEST(MissingInput, TheLastTestSkippedKeepsTheSum) {
    CliTask task;
    task.WriteTask(
        {{"echo 1\n", "1\n", 1, 1}, {"echo 2\n", "2\n", 2, 1}, {std::nullopt, "3\n", 4, 1}});
    CliRun run = task.RunTask(task.AddContestant(), {"--json", "results.json"});
    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1   1  Ok!   \n  2   2  Ok!   \n  3   0  "
              "Тест не проводился\n"
              "Сумма баллов = 3\n");
    EXPECT_EQ(run.status, console::kSomeFailed);
    nlohmann::json json = ParseJson(task.Read("results.json").value_or(""));
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["sum"], 3);
    ASSERT_TRUE(json["groups"].is_array()) << json.dump();
    EXPECT_FALSE(json["groups"].empty());
    ASSERT_EQ(json["tests"].size(), 3u);
    EXPECT_TRUE(json["tests"][2]["verdict"].is_null()) << json["tests"][2].dump();
}

}  // namespace
