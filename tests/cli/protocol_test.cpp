// -p FILE: the report saved as a protocol file, a length prefix and then the
// text in code page 1251 with CR LF line ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_task.h"
#include "cli_text.h"
#include "console/exit_status.h"

namespace {

struct ProtocolCase {
    const char* name;
    int tests;            // each accepted, worth 1 point
    std::string program;  // its file name is in the report's first line
    std::string prefix;   // the length prefix the file must begin with
};

void PrintTo(const ProtocolCase& c, std::ostream* os) { *os << c.name; }

// The report's first line names the program and the task:
// "Программа NAME, задача task.prm", 27 bytes besides the name. A report of
// 12 accepted tests holds 223 bytes besides its first line, so the
// program's name (counted in code page 1251 bytes) sets the length.
const ProtocolCase kCases[] = {
    {"Longest254WithOneBytePrefix", 12, "реш1", "\xFE"},
    {"Shortest255WithThreeBytePrefix", 12, "реш12", std::string("\xFF\xFF\x00", 3)},
    {"HundredTests1757Bytes", 100, "contestant", "\xFF\xDD\x06"},
};

class Protocol : public testing::TestWithParam<ProtocolCase> {};

TEST_P(Protocol, HoldsTheLengthPrefixAndTheReportWithCrLf) {
    const ProtocolCase& c = GetParam();
    CliTask task;
    task.WriteTask(std::vector<TaskTest>(c.tests, TaskTest{"echo 1\n", "1\n", 1, 0}));
    CliRun run = task.RunTask(task.AddContestant(c.program), {"-p", "report.res"});
    ASSERT_EQ(run.status, console::kAllPassed) << run.err;
    EXPECT_EQ(run.err, "") << "-p answers the offer to save; nothing is asked";

    std::string file = task.Read("report.res").value_or("<no file>");
    ASSERT_GE(file.size(), c.prefix.size());
    EXPECT_EQ(file.substr(0, c.prefix.size()), c.prefix);
    std::string text = file.substr(c.prefix.size());
    const std::string header = "Программа " + c.program + ", задача task.prm\n";
    EXPECT_EQ(run.out.substr(0, header.size()), header);
    ASSERT_EQ(run.out.back(), '\n');
    std::string shown = run.out.substr(0, run.out.size() - 1);  // less the line end added
    EXPECT_EQ(text, Cp1251(WithCrLf(shown)));
    std::string sum = Cp1251("\r\nСумма баллов = " + std::to_string(c.tests));
    ASSERT_GE(text.size(), sum.size());
    EXPECT_EQ(text.substr(text.size() - sum.size()), sum) << "the text ends with the sum";
}

INSTANTIATE_TEST_SUITE_P(Lengths, Protocol, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ProtocolCase>& info) {
                             return info.param.name;
                         });

// A protocol that cannot be written is reported, and the results count as
// not saved.
TEST(Protocol, FileThatCannotBeWrittenMakesTheExitStatusThree) {
    CliTask task;
    task.WriteTask({{"echo 1\n", "1\n", 1, 0}});
    CliRun run = task.RunTask(task.AddContestant(), {"-p", "no such folder/report.res"});
    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1   1  Ok!   \nСумма баллов = 1\n");
    EXPECT_EQ(run.status, console::kNotSaved);
    EXPECT_NE(run.err.find("report.res"), std::string::npos) << run.err;
}

}  // namespace
