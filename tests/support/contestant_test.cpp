// The scripted contestant does what each command of its language says: what
// it writes to "task.out", and when, and how it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "support/contestant_program.h"
#include "support/files.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

using std::chrono::milliseconds;

enum class End { Exit, Signal, Hang };

struct CommandCase {
    const char* name;
    std::string input;                  // task.in
    End end;                            // Hang: still running at the limit
    int code;                           // exit code or signal number
    std::optional<std::string> output;  // task.out; none: not written
    std::string err = "";               // on standard error
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// A program that never ends is given this long: enough to start and write.
constexpr milliseconds kHangLimit(500);

const CommandCase kCases[] = {
    {"Echo", "echo 1 2\r\n\n", End::Exit, 0, "1 2\r\n\n"},
    {"EchoKeepsEveryByte", std::string("echo \0 x \n", 10), End::Exit, 0,
     std::string("\0 x \n", 5)},
    {"EchoOfNothing", "echo", End::Exit, 0, ""},
    {"Exit", "exit 3 7", End::Exit, 3, "7"},
    {"NoOutput", "no-output", End::Exit, 0, std::nullopt},
    {"Crash", "crash", End::Signal, SIGSEGV, std::nullopt},
    {"CrashAfterOutput", "crash-after-output 5\n", End::Signal, SIGSEGV, "5\n"},
    {"CrashAfterEmptyOutput", "crash-after-output", End::Signal, SIGSEGV, ""},
    {"Hang", "hang", End::Hang, 0, std::nullopt},
    {"HangAfterOutput", "hang-after-output 1", End::Hang, 0, "1"},
    {"SleepBeforeOutputEnds", "sleep-before-output 20 7 8\n", End::Exit, 0, "7 8\n"},
    {"SleepBeforeOutputWritesOnlyAfterTheSleep", "sleep-before-output 600000 7", End::Hang, 0,
     std::nullopt},
    {"Unknown", "frobnicate 1", End::Exit, 100, std::nullopt,
     "contestant: unknown command 'frobnicate'\n"},
};

class Command : public testing::TestWithParam<CommandCase> {};

TEST_P(Command, WritesAndEndsAsItsLineSays) {
    const CommandCase& c = GetParam();
    TempDir dir;
    dir.Write("task.in", c.input);
    RunOptions options{.workDir = dir.Folder()};
    if (c.end == End::Hang) options.limit = kHangLimit;
    ProcessRun run = RunProcess({CopyContestant(dir.Path("contestant"))}, options);

    EXPECT_EQ(run.timedOut, c.end == End::Hang) << run.Describe();
    if (c.end == End::Exit) {
        EXPECT_TRUE(run.exited && run.exitCode == c.code) << run.Describe();
    } else if (c.end == End::Signal) {
        EXPECT_EQ(run.signal, c.code) << run.Describe();
    }
    EXPECT_EQ(ReadFile(dir.Path("task.out")), c.output);
    EXPECT_FALSE(dir.Read("self.pid").empty()) << "every command writes its pid";
    EXPECT_FALSE(dir.Exists("core")) << "a crash leaves no core file";
    EXPECT_EQ(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Language, Command, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             return info.param.name;
                         });

// The children that "leave" and "spawn" start: in the program's group, or in
// a session of their own when detached. Each child is killed at the end.
struct ChildCase {
    const char* input;
    bool detached;
    std::optional<std::string> output;
};

TEST(Contestant, ChildrenStayInTheGroupUnlessDetached) {
    const ChildCase cases[] = {
        {"leave 5\n", false, "5\n"},
        {"leave detach 5\n", true, "5\n"},
        {"leave detach", true, ""},
        {"spawn detach", true, std::nullopt},
    };
    for (const ChildCase& c : cases) {
        SCOPED_TRACE(c.input);
        TempDir dir;
        dir.Write("task.in", c.input);
        ProcessRun run = RunProcess({CopyContestant(dir.Path("contestant"))},
                                    {.workDir = dir.Folder(), .limit = kHangLimit});
        EXPECT_EQ(ReadFile(dir.Path("task.out")), c.output);
        std::string child = AwaitFile(dir.Path("child.pid"));
        ASSERT_FALSE(child.empty());
        pid_t pid = std::stoi(child);
        if (c.detached) {
            EXPECT_EQ(getsid(pid), pid);
        } else {
            EXPECT_EQ(getpgid(pid), std::stoi(dir.Read("self.pid")));
        }
        kill(pid, SIGKILL);
    }
}

TEST(Contestant, HandlesTellsWhatThreeStandardDescriptorsLeadTo) {
    TempDir dir;
    dir.Write("task.in", "handles");
    ProcessRun run = RunProcess({CopyContestant(dir.Path("contestant"))},
                                {.workDir = dir.Folder(), .capture = false});
    EXPECT_TRUE(run.exited && run.exitCode == 0) << run.Describe();
    std::string text = dir.Read("task.out");
    size_t blank = text.find(' ');
    ASSERT_TRUE(blank != std::string::npos && blank > 0) << text;
    EXPECT_EQ(text.find_first_not_of("0123456789"), blank) << "a count first: " << text;
    EXPECT_EQ(text.substr(blank), " /dev/null /dev/null /dev/null\n");
}

}  // namespace
