// -t N: test N alone with ten times the limit, then both texts as the
// side-by-side dialog shows them and the run's time and memory; the task
// output file stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_task.h"
#include "cli_text.h"
#include "console/exit_status.h"

namespace {

// "Время: N мс, процессорное: N мс, память: N КБ\n" with decimal numbers (no std::regex: GCC 12
// warns on its own code under the sanitizers).
bool IsTimeAndMemoryLine(const std::string& line) {
    auto number = [&](size_t& at) {
        size_t start = at;
        while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
        return at > start;
    };
    auto literal = [&](size_t& at, const std::string& text) {
        if (line.compare(at, text.size(), text) != 0) return false;
        at += text.size();
        return true;
    };
    size_t at = 0;
    return literal(at, "Время: ") && number(at) && literal(at, " мс, процессорное: ") &&
           number(at) && literal(at, " мс, память: ") && number(at) && literal(at, " КБ\n") &&
           at == line.size();
}

struct SelectiveCase {
    const char* name;
    TaskTest test;           // run as test 2 of 3
    std::string output;      // what the contestant writes (none: "")
    std::string contestant;  // the left text, before its added line end
    std::string jury;        // the right text, likewise
    int status;
    const char* verdict;  // the line on standard error
};

void PrintTo(const SelectiveCase& c, std::ostream* os) { *os << c.name; }

// 1.3 s of CPU time is past the one-second limit of a full run, within the
// ten of a selective one.
const SelectiveCase kCases[] = {
    {"LateButWithinTenTimesTheLimit",
     {"burn 1300   7 8 \r\n9\r\n\r\n", "7 8\n9\n"},
     "  7 8 \r\n9\r\n\r\n",
     "7 8\n9",
     "7 8\n9",
     console::kAllPassed,
     "2: Ok!   \n"},
    {"WrongAnswer",
     {"echo 1 2\n", "1 3\n"},
     "1 2\n",
     "1 2",
     "1 3",
     console::kSomeFailed,
     "2: Решение не совпадает!  \n"},
    {"NoOutput",
     {"no-output", "5\n"},
     "",
     "",
     "5",
     console::kSomeFailed,
     "2: Нет выходного файла участника\nили неправильное имя файла\n"},
    {"EmptyLineBeforeText",
     {"echo 1\n\n2\n", "1\n2\n"},
     "1\n\n2\n",
     "1\n",
     "1\n2",
     console::kSomeFailed,
     "2: Пустые строки в выходном файле\n"},
};

std::vector<TaskTest> TaskAround(const TaskTest& test) {
    return {{"echo 1\n", "1\n"}, test, {"echo 3\n", "3\n"}};
}

class Selective : public testing::TestWithParam<SelectiveCase> {};

TEST_P(Selective, PrintsBothTextsAndLeavesTheOutputFile) {
    const SelectiveCase& c = GetParam();
    CliTask task;
    task.WriteTask(TaskAround(c.test), 1);
    CliRun run = task.RunTask(task.AddContestant(), {"-t", "2", "-w", task.Work()});

    std::string panes =
        "Решение участника\n" + c.contestant + "\nПравильное решение\n" + c.jury + "\n";
    EXPECT_EQ(run.out.substr(0, panes.size()), panes);
    EXPECT_TRUE(IsTimeAndMemoryLine(run.out.substr(std::min(panes.size(), run.out.size()))))
        << "the run's time and peak memory after the texts:\n"
        << run.out;
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, c.verdict) << "the verdict, which the window does not show";
    std::vector<std::string> log = SplitLines(task.Read("Logfile.txt").value_or(""), "\r\n");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(ParseLogLine(log[0]).number, 1) << "a one-test run logs number 1";
    EXPECT_EQ(ParseLogLine(log[0]).wait, 0);
    if (c.output.empty()) {
        EXPECT_FALSE(task.Exists("work dir/task.out"));
    } else {
        EXPECT_EQ(task.Read("work dir/task.out"), c.output);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Selective, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SelectiveCase>& info) {
                             return info.param.name;
                         });

// The same late program in a full run is stopped at the limit.
TEST(Selective, LateProgramTimesOutInAFullRun) {
    CliTask task;
    task.WriteTask(TaskAround(kCases[0].test), 1);
    CliRun run = task.RunTask(task.AddContestant());
    EXPECT_NE(run.out.find("  2   0  Превышен лимит времени\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.status, console::kSomeFailed);
}

}  // namespace
