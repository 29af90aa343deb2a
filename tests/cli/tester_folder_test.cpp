// The names in a settings file resolve against the settings file's own
// folder, wherever tarnwell-run is typed: that folder is the tester folder,
// as in the window, and holds Logfile.txt. What the command line names (the
// program, -p, --json) is named from where it was typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_task.h"
#include "cli_text.h"
#include "console/exit_status.h"

namespace {

struct FolderCase {
    const char* name;
    std::string from;      // where the command is typed, relative to the task's root
    std::string settings;  // SETTINGS as typed; "@" stands for the root's full path
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

const FolderCase kCases[] = {
    {"TheTesterFolderItself", "tester dir", "task.prm"},
    {"ItsParent", "", "tester dir/task.prm"},
    {"ASiblingFolder", "elsewhere", "../tester dir/task.prm"},
    {"AFullPathFromDeepElsewhere", "a/b/c", "@tester dir/task.prm"},
};

class TesterFolder : public testing::TestWithParam<FolderCase> {};

// Two tests in a folder of their own under the tester folder.
void WriteTesterFolder(const CliTask& task) {
    task.Write("tester dir/task.prm",
               "2 1\ntask.in\ntask.out\ntests/1.in tests/1.ans 3 0\ntests/2.in tests/2.ans 4 0\n");
    task.Write("tester dir/tests/1.in", "echo 1\n");
    task.Write("tester dir/tests/1.ans", "1\n");
    task.Write("tester dir/tests/2.in", "echo 2\n");
    task.Write("tester dir/tests/2.ans", "2\n");
}

TEST_P(TesterFolder, EveryTestIsFoundAndTheLogLiesBesideTheSettings) {
    const FolderCase& c = GetParam();
    CliTask task;
    WriteTesterFolder(task);
    std::string settings = c.settings;
    if (settings[0] == '@') settings = task.Root() + settings.substr(1);
    CliRun run = task.RunFrom(
        c.from, {"-p", "report.res", "--json", "results.json", settings, task.AddContestant()});
    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1   3  Ok!   \n  2   4  Ok!   \nСумма "
              "баллов = 7\n")
        << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, console::kAllPassed);
    EXPECT_EQ(SplitLines(task.Read("tester dir/Logfile.txt").value_or(""), "\r\n").size(), 2u);
    std::string here = c.from.empty() ? "" : c.from + "/";
    if (!here.empty() && here != "tester dir/") {
        EXPECT_FALSE(task.Exists(here + "Logfile.txt"));
    }
    EXPECT_TRUE(task.Exists(here + "report.res")) << "-p names a file from where it was typed";
    EXPECT_TRUE(task.Exists(here + "results.json"));
}

INSTANTIATE_TEST_SUITE_P(TypedFrom, TesterFolder, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FolderCase>& info) {
                             return info.param.name;
                         });

// A test the settings name that is not in the tester folder is still asked
// about, by its name as written.
TEST(TesterFolder, AMissingTestIsNamedAsTheSettingsWriteIt) {
    CliTask task;
    WriteTesterFolder(task);
    task.Write("elsewhere/tests/2.in", "echo 2\n");  // beside the command, not the settings
    std::filesystem::remove(task.Root() + "tester dir/tests/2.in");
    CliRun run = task.RunFrom("elsewhere", {"../tester dir/task.prm", task.AddContestant()});
    EXPECT_EQ(run.err, "Отсутствует тест tests/2.in\nПродолжить?\n");
    EXPECT_EQ(run.status, console::kSomeFailed);
}

}  // namespace
