// One full run over every verdict the driver and the judge give: the report
// on standard output, the exit status, the run log and the JSON report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_task.h"
#include "cli_text.h"
#include "console/exit_status.h"

namespace {

struct Case {
    TaskTest test;
    std::string line;  // the report's line for the test
    int verdict;
    long long exitCode;  // as the run log gives it
};

// Groups: 1 holds a crash (not a failed run), 2 a time-out and 3 a wrong
// answer; 4 a program that wrote nothing, which voids its group too.
const std::vector<Case> kCases = {
    {{"echo 5\n", "5\n", 10, 0}, "  1  10  Ok!   ", 0, 0},
    {{"echo 12\n", "21\n", 3, 0}, "  2   0  Решение не совпадает!  ", 1, 0},
    {{"echo 5\n", std::nullopt, 3, 0}, "  3   0  Нет решения жюри или ошибка в имени файла ", 2, 0},
    {{"no-output", "5\n", 3, 4},
     "  4   0  Нет выходного файла участника\nили неправильное имя файла",
     3,
     0},
    {{"echo 5\n", "  \r\n\n", 3, 0}, "  5   0  Файл с решением жюри пуст ", 4, 0},
    {{"echo  \r\n\r\n", "5\n", 3, 0}, "  6   0  Выходной файл участника пуст ", 5, 0},
    {{"echo 5\t\n", "5\n", 3, 0}, "  7   0  Не совпадает количество символов ", 6, 0},
    {{"echo 1\n\n2\n", "1\n2\n", 3, 0}, "  8   0  Пустые строки в выходном файле", 8, 0},
    {{"echo 1\n2\n", "1\n\n2\n", 3, 0}, "  9   0  Пустые строки в выходном файле", 8, 0},
    {{"crash-after-output 5\n", "5\n", 4, 1}, " 10   4  Ok!   ", 0, 128 + 11},
    {{"exit 3 5\n", "5\n", 6, 2}, " 11   6  Ok!   ", 0, 3},
    {{"hang", "5\n", 5, 2}, " 12   0  Превышен лимит времени", 9, 259},
    {{"echo 7\n", "7\n", 1, 1}, " 13   1  Ok!   ", 0, 0},
    {{"exit 2 6\n", "7\n", 2, 3}, " 14   0  Решение не совпадает!  ", 1, 2},
    {{"echo 9\n", "9\n", 300, 3}, " 15 300  Ok!   ", 0, 0},
    {{"echo 8\n", "8\n", 7, 2}, " 16   7  Ok!   ", 0, 0},
    {{"echo 1\n", "1\n", 2, 4}, " 17   2  Ok!   ", 0, 0},
    {{"echo   5  \r\n\r\n\r\n", "5", 1, 0}, " 18   1  Ok!   ", 0, 0},
    {{std::string("echo 12\0 34\n", 12), "12\n", 1, 0}, " 19   1  Ok!   ", 0, 0},
    // Standard error goes to the tester's unlinked capture file, nothing else is inherited.
    {{"handles", "0 /dev/null /dev/null (deleted)\n", 1, 0}, " 20   1  Ok!   ", 0, 0},
};

// Tests 1, 10, 13, 15, 18, 19 and 20; groups 2 and 4 count nothing.
constexpr int kSum = 10 + 4 + 1 + 300 + 1 + 1 + 1;

std::vector<TaskTest> TestsOf(const std::vector<Case>& cases) {
    std::vector<TaskTest> tests;
    for (const Case& c : cases) tests.push_back(c.test);
    return tests;
}

class FullRun : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        task_ = new CliTask;
        task_->WriteTask(TestsOf(kCases), 1);
        run_ = new CliRun(task_->RunTask(task_->AddContestant(),
                                         {"--json", "results.json", "-w", task_->Work()}));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete task_;
    }
    static CliTask* task_;
    static CliRun* run_;
};

CliTask* FullRun::task_ = nullptr;
CliRun* FullRun::run_ = nullptr;

TEST_F(FullRun, ReportIsTheNameLineOneLinePerTestAndTheSum) {
    std::string expected = "Программа contestant, задача task.prm\n";
    for (const Case& c : kCases) expected += c.line + "\n";
    expected += "Сумма баллов = " + std::to_string(kSum) + "\n";
    EXPECT_EQ(WithoutClockNotes(run_->out), expected);
    // The one test out of time says under its line that the wall clock ended it.
    const std::string timedOut = " 12   0  Превышен лимит времени\n         по реальному времени: ";
    EXPECT_NE(run_->out.find(timedOut), std::string::npos) << run_->out;
    EXPECT_EQ(run_->out.find("\n         по ", run_->out.find(timedOut) + timedOut.size()),
              std::string::npos)
        << "no other note: " << run_->out;
    EXPECT_EQ(run_->status, console::kSomeFailed) << run_->err;
}

// Without -p the offer to save is declined without a word.
TEST_F(FullRun, SaysNothingOnStandardError) { EXPECT_EQ(run_->err, ""); }

TEST_F(FullRun, RunLogHasOneCrLfLinePerStartedProgram) {
    std::string log = task_->Read("Logfile.txt").value_or("");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
    std::vector<std::string> lines = SplitLines(log, "\r\n");
    ASSERT_EQ(lines.size(), kCases.size());
    for (size_t k = 0; k < kCases.size(); ++k) {
        SCOPED_TRACE("test " + std::to_string(k + 1) + ": '" + lines[k] + "'");
        LogLine line = ParseLogLine(lines[k]);
        ASSERT_TRUE(line.ok);
        EXPECT_EQ(line.number, static_cast<long long>(k + 1));
        EXPECT_EQ(line.wait, kCases[k].verdict == 9 ? 258 : 0);
        EXPECT_EQ(line.exitCode, kCases[k].exitCode);
        // Both times follow: the CPU time of a program that waits or ends at
        // once is far below its wall time.
        ASSERT_TRUE(line.timed);
        EXPECT_GE(line.cpuMs, 0);
        EXPECT_LE(line.cpuMs, line.wallMs + 20);
    }
}

TEST_F(FullRun, JsonHasEveryTestWithItsVerdictPointsGroupAndExitCode) {
    std::string text = task_->Read("results.json").value_or("");
    nlohmann::json json = ParseJson(text);
    ASSERT_TRUE(json.is_object()) << text;
    EXPECT_EQ(json["program"], "contestant");
    EXPECT_EQ(json["sum"], kSum);
    nlohmann::json& tests = json["tests"];
    ASSERT_TRUE(tests.is_array()) << text;
    ASSERT_EQ(tests.size(), kCases.size()) << text;
    for (size_t k = 0; k < kCases.size(); ++k) {
        SCOPED_TRACE("test " + std::to_string(k + 1));
        const Case& c = kCases[k];
        nlohmann::json& t = tests[k];
        EXPECT_EQ(t["number"], k + 1);
        EXPECT_EQ(t["verdict"], c.verdict);
        EXPECT_EQ(t["points"], c.verdict == 0 ? c.test.points : 0);
        EXPECT_EQ(t["group"], c.test.group);
        EXPECT_EQ(t["exit_code"], c.exitCode);
        EXPECT_TRUE(t["message"].is_string() && !t["message"].get<std::string>().empty())
            << t["message"];
        ASSERT_TRUE(t["wall_ms"].is_number_integer()) << t["wall_ms"];
        // Every program started has its time and memory; the program that
        // never ends had its whole second, and its CPU time cannot exceed it.
        ASSERT_TRUE(t["cpu_ms"].is_number_integer()) << t["cpu_ms"];
        ASSERT_TRUE(t["memory_kb"].is_number_integer()) << t["memory_kb"];
        EXPECT_GT(t["memory_kb"].get<long long>(), 0);
        EXPECT_LE(t["cpu_ms"].get<long long>(), t["wall_ms"].get<long long>() + 20);
        if (c.verdict == 9) {
            EXPECT_GE(t["wall_ms"].get<long long>(), 1000);
        }
    }
}

TEST_F(FullRun, LeavesTheLastTestInputAndDeletesTheOutput) {
    EXPECT_EQ(task_->Read("work dir/task.in"), kCases.back().test.input);
    EXPECT_FALSE(task_->Exists("work dir/task.out"));
}

// The exit status says whether every test was accepted.
struct StatusCase {
    const char* name;
    std::vector<TaskTest> tests;
    int status;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class ExitStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(ExitStatus, IsZeroOnlyWhenEveryTestIsAccepted) {
    CliTask task;
    task.WriteTask(GetParam().tests);
    CliRun run = task.RunTask(task.AddContestant());
    EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
    EXPECT_NE(run.out.find("Сумма баллов = "), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ExitStatus,
    testing::Values(
        StatusCase{
            "AllAccepted", {{"echo 1\n", "1\n"}, {"exit 0 2\n", "2\n"}}, console::kAllPassed},
        StatusCase{"OneWrong", {{"echo 1\n", "1\n"}, {"echo 3\n", "2\n"}}, console::kSomeFailed},
        StatusCase{
            "OneCrashedWithEmptyOutput", {{"crash-after-output", "1\n"}}, console::kSomeFailed},
        StatusCase{"NonZeroExitButRightAnswer", {{"exit 7 1\n", "1\n"}}, console::kAllPassed}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

}  // namespace
