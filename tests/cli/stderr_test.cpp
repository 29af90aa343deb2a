// The program's standard error: its first 4 KiB per test in the JSON, and
// after the texts of a selective run; in the sandbox and without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_task.h"
#include "cli_text.h"
#include "console/exit_status.h"

namespace {

// Writes task.in to task.out, and to standard error what the input's first
// word chooses.
const char* const kProgram =
    "import sys\n"
    "x = open('task.in').read()\n"
    "open('task.out', 'w').write(x)\n"
    "say = {'quiet': '', 'marks': '<b>&\\x01\\x1b[31m "
    "\\u043e\\u0448\\u0438\\u0431\\u043a\\u0430\\n',\n"
    "       'long': 'e' * 9000, 'cut': 'a' * 4095 + '\\u0416'}[x.split()[0]]\n"
    "sys.stderr.write(say)\n";

class Stderr : public testing::TestWithParam<bool> {};

TEST_P(Stderr, ItsHeadIsInTheJsonAndAfterTheSelectiveTexts) {
    CliTask task;
    task.WriteTask(
        {{"quiet\n", "quiet\n"}, {"marks\n", "marks\n"}, {"long\n", "long\n"}, {"cut\n", "cut\n"}});
    task.Write("work dir/say.py", kProgram);
    std::vector<std::string> args = {"-i", "/usr/bin/python3", "--json", "r.json"};
    if (!GetParam()) args.push_back("--no-sandbox");
    CliRun run = task.RunTask(task.Work() + "say.py", args);
    EXPECT_EQ(run.status, console::kAllPassed) << run.err;
    nlohmann::json json = ParseJson(task.Read("r.json").value_or(""));
    ASSERT_TRUE(json.is_object()) << task.Read("r.json").value_or("");
    const nlohmann::json& tests = json["tests"];
    EXPECT_EQ(tests[0]["stderr"], "");
    EXPECT_EQ(tests[1]["stderr"], "<b>&\x01\x1b[31m ошибка\n") << "control bytes kept as they are";
    EXPECT_EQ(tests[2]["stderr"], std::string(4096, 'e'));
    EXPECT_EQ(tests[3]["stderr"], std::string(4095, 'a')) << "a character cut in two is dropped";

    args = {"-i", "/usr/bin/python3", "-t", "2", "-w", task.Work()};
    if (!GetParam()) args.push_back("--no-sandbox");
    run = task.RunTask(task.Work() + "say.py", args);
    EXPECT_EQ(run.status, console::kAllPassed) << run.err;
    const std::string said = "\nПоток ошибок программы:\n<b>&\x01\x1b[31m ошибка\n";
    ASSERT_GE(run.out.size(), said.size()) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - said.size()), said) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Runs, Stderr, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Sandboxed") : std::string("Plain");
                         });

}  // namespace
