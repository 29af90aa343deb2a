// Without the sandbox, no process that the tester started outlives the run:
// not the program, not a child it started, not one that left its process
// group, not a script's. (The pid files name processes as the tester sees
// them, which a program in the sandbox's PID namespace cannot; the sandboxed
// run is tried in tests/sandbox and tests/hostile.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "cli_task.h"

namespace {

struct LeftoverCase {
    const char* name;
    std::string input;                  // for the contestant helper
    std::optional<std::string> script;  // run under /bin/sh instead
    std::vector<std::string> pidFiles;  // in the work folder
    std::string line;                   // the report's line for the test
};

void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }

const char* const kTimedOut = "  1   0  Превышен лимит времени";
const char* const kAccepted = "  1   1  Ok!   ";

const LeftoverCase kCases[] = {
    {"Sleeps", "hang", std::nullopt, {"self.pid"}, kTimedOut},
    {"SpawnsAndSleeps", "spawn", std::nullopt, {"self.pid", "child.pid"}, kTimedOut},
    {"SpawnsADetachedChild", "spawn detach", std::nullopt, {"self.pid", "child.pid"}, kTimedOut},
    {"EndsLeavingAChild", "leave 5\n", std::nullopt, {"self.pid", "child.pid"}, kAccepted},
    {"EndsLeavingADetachedChild",
     "leave detach 5\n",
     std::nullopt,
     {"self.pid", "child.pid"},
     kAccepted},
    {"ScriptWithABackgroundChild",
     "",
     "sleep 600 &\necho $! > child.pid\nwait\n",
     {"child.pid"},
     kTimedOut},
};

class Leftover : public testing::TestWithParam<LeftoverCase> {
  protected:
    // Orphans come to this process, so a leftover shows up here, running or
    // as a zombie, instead of vanishing into init.
    static void SetUpTestSuite() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
};

TEST_P(Leftover, NoProcessIsLeftAfterTheRun) {
    const LeftoverCase& c = GetParam();
    CliTask task;
    task.WriteTask({{c.input, "5\n", 1, 0}}, 1);
    CliRun run;
    if (c.script) {
        task.Write("work dir/leave.sh", *c.script);
        run = task.RunTask(task.Work() + "leave.sh", {"-i", "/bin/sh", "--no-sandbox"});
    } else {
        run = task.RunTask(task.AddContestant(), {"--no-sandbox"});
    }
    EXPECT_NE(run.out.find(std::string("\n") + c.line + "\n"), std::string::npos) << run.out;

    for (const std::string& file : c.pidFiles) {
        std::optional<std::string> pid = task.Read("work dir/" + file);
        ASSERT_TRUE(pid && !pid->empty()) << file << " was not written";
        int rc = kill(std::stoi(*pid), 0), error = errno;
        EXPECT_EQ(rc, -1) << file << ": process " << *pid << " lives";
        EXPECT_EQ(error, ESRCH) << file;
    }
    int status = 0;
    int rc = waitpid(-1, &status, WNOHANG), error = errno;
    EXPECT_EQ(rc, -1) << "a child or zombie was handed to us";
    EXPECT_EQ(error, ECHILD);
}

INSTANTIATE_TEST_SUITE_P(Programs, Leftover, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LeftoverCase>& info) {
                             return info.param.name;
                         });

}  // namespace
