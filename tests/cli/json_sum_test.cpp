// The JSON report's "sum" is what the report's sum line says, and null when
// the report has none: scripts must not read a score the report never gave.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_task.h"
#include "cli_text.h"
#include "console/exit_status.h"

namespace {

// A case gives the extra command-line arguments and whether t3.in is deleted before the run. It
// holds no expected sum: the test takes that from the printed report, so a new case needs no
// figure worked out.
struct SumCase {
    const char* name;
    std::vector<std::string> args;
    bool lastInputMissing = false;
};

void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }

// The points 1, 2 and 4 give each choice of accepted tests a sum of its own: 5 can only be tests 1
// and 3.
const std::vector<TaskTest> kTests = {
    {"echo 1\n", "1\n", 1, 0}, {"echo 2\n", "2\n", 2, 0}, {"echo 3\n", "3\n", 4, 0}};

const char* const kSumLine = "Сумма баллов = ";

const SumCase kCases[] = {
    {"FullRun", {}},
    {"SelectiveRunOfAMiddleTest", {"-t", "2"}},
    {"SelectiveRunOfTheLastTest", {"-t", "3"}},
    {"StoppedAtAMissingInput", {"--missing", "stop"}, true},
    {"LastInputMissingAndSkipped", {"--missing", "skip"}, true},
};

class JsonSum : public testing::TestWithParam<SumCase> {};

TEST_P(JsonSum, IsTheReportsSumOrNull) {
    const SumCase& c = GetParam();
    CliTask task;
    task.WriteTask(kTests);
    if (c.lastInputMissing) std::filesystem::remove(task.Root() + "t3.in");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--json", "results.json"});
    CliRun run = task.RunTask(task.AddContestant(), args);
    ASSERT_NE(run.status, console::kNotStarted) << run.err;

    // All that follows the label is taken, so the sum must end the output: "Сумма баллов = 7\n" is
    // cut to "7\n", then to "7". With no label, "null" stays.
    size_t at = run.out.find(kSumLine);
    std::string reported = "null";
    if (at != std::string::npos) {
        reported = run.out.substr(at + std::string(kSumLine).size());
        reported.pop_back();  // the line end added after the sum
    }
    nlohmann::json json = ParseJson(task.Read("results.json").value_or(""));
    ASSERT_TRUE(json.is_object()) << "results.json is not a JSON object";
    // dump() turns the number 7 into 7 and a null into null, so both compare as text; a JSON
    // string would keep its quotes and not match.
    EXPECT_EQ(json["sum"].dump(), reported) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Runs, JsonSum, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SumCase>& info) {
                             return info.param.name;
                         });

}  // namespace
