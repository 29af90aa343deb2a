// Ending a program together with everything it started: its process group,
// descendants that left the group, and what is still running at exit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "helper_programs.h"
#include "platform/process.h"
#include "support/files.h"
#include "support/process_checks.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;
using namespace platform_test;

class ProcessTreeTest : public ::testing::Test {
  protected:
    void TearDown() override { EXPECT_EQ(OpenProcessCount(), 0); }

    // Starts the descendants helper in mode; returns the ids it recorded.
    std::vector<pid_t> StartTree(const std::string& mode, uint32_t& id) {
        std::string pidFile = dir_.Path(mode + ".pids");
        id = MustStart({Helper("descendants"), mode, pidFile}, dir_.Folder());
        return ParsePids(AwaitFile(pidFile));
    }

    TempDir dir_;
};

// A process the test expected to be gone is killed, so no failure leaves one.
void ExpectGone(pid_t pid) {
    EXPECT_TRUE(IsGone(pid)) << "process " << pid << " is still there";
    if (!IsGone(pid)) kill(pid, SIGKILL);
}

TEST_F(ProcessTreeTest, TerminateEndsEveryDescendant) {
    struct Case {
        const char* mode;
        bool leaderEnds;   // the program itself exits at once
        bool lastEscapes;  // the last descendant recorded left the group
    };
    const Case cases[] = {
        {"group", false, false},
        {"group-exit", true, false},
        {"detach", true, true},
        {"nested", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        uint32_t id = 0;
        std::vector<pid_t> pids = StartTree(c.mode, id);
        ProgramGuard guard(id);
        ASSERT_FALSE(pids.empty());
        uint32_t expectedWait = c.leaderEnds ? kWaitEnded : kWaitTimePassed;
        EXPECT_EQ(WaitProcess(id, c.leaderEnds ? kWaitInfinite : 0), expectedWait);
        for (pid_t pid : pids) EXPECT_EQ(kill(pid, 0), 0) << pid << " is not running";
        EXPECT_EQ(getpgid(pids.back()) != static_cast<pid_t>(id), c.lastEscapes);

        EXPECT_EQ(TerminateProcessById(id), 0);
        ExpectGone(static_cast<pid_t>(id));
        for (pid_t pid : pids) ExpectGone(pid);
    }
}

TEST_F(ProcessTreeTest, CloseEndsTheGroupToo) {
    uint32_t id = 0;
    std::vector<pid_t> pids = StartTree("nested", id);
    ASSERT_EQ(pids.size(), 2u);
    CloseProcess(id);
    ExpectGone(static_cast<pid_t>(id));
    for (pid_t pid : pids) ExpectGone(pid);
}

TEST_F(ProcessTreeTest, TerminateLeavesOtherProgramsRunning) {
    uint32_t first = MustStart({Helper("sleep_forever")}, dir_.Folder());
    ProgramGuard firstGuard(first);
    uint32_t second = MustStart({Helper("sleep_forever")}, dir_.Folder());
    ProgramGuard secondGuard(second);
    uint32_t ended = MustStart({Helper("exit_with"), "0"}, dir_.Folder());
    ProgramGuard endedGuard(ended);
    ASSERT_EQ(WaitProcess(ended, kWaitInfinite), kWaitEnded);

    EXPECT_EQ(TerminateProcessById(first), 0);
    EXPECT_EQ(WaitProcess(second, 0), kWaitTimePassed);
    EXPECT_EQ(kill(static_cast<pid_t>(second), 0), 0);
    // An ended program not yet terminated is still tracked: its exit code stays.
    uint32_t code = 1;
    EXPECT_TRUE(GetExitCode(ended, code));
    EXPECT_EQ(code, 0u);
}

TEST_F(ProcessTreeTest, ProgramsStillOpenAtExitAreEnded) {
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    pid_t tester = fork();
    ASSERT_GE(tester, 0);
    if (tester == 0) {
        // A tester that starts a program and exits without closing it.
        close(channel[0]);
        uint32_t id = 0;
        if (!StartProcess({Helper("sleep_forever")}, dir_.Folder(), id)) _exit(1);
        if (write(channel[1], &id, sizeof id) != sizeof id) _exit(2);
        std::exit(0);
    }
    close(channel[1]);
    uint32_t id = 0;
    EXPECT_EQ(read(channel[0], &id, sizeof id), static_cast<ssize_t>(sizeof id));
    close(channel[0]);
    int status = 0;
    ASSERT_EQ(waitpid(tester, &status, 0), tester);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_NE(id, 0u);
    ExpectGone(static_cast<pid_t>(id));
}

TEST_F(ProcessTreeTest, AStopSignalEndsTheRunningProgramWithTheTester) {
    for (int signal : {SIGTERM, SIGINT}) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        pid_t tester = fork();
        ASSERT_GE(tester, 0);
        if (tester == 0) {
            // A tester stopped by a signal while it waits for its program.
            close(channel[0]);
            std::string pidFile = dir_.Path("nested.pids");
            uint32_t id = 0;
            if (!StartProcess({Helper("descendants"), "nested", pidFile}, dir_.Folder(), id))
                _exit(1);
            std::string pids = std::to_string(id) + " " + AwaitFile(pidFile) + "\n";
            if (write(channel[1], pids.data(), pids.size()) < 0) _exit(2);
            WaitProcess(id, kWaitInfinite);
            _exit(3);
        }
        close(channel[1]);
        char text[256] = {};
        EXPECT_GT(read(channel[0], text, sizeof text - 1), 0);
        close(channel[0]);
        std::vector<pid_t> pids = ParsePids(text);
        EXPECT_EQ(pids.size(), 3u);  // the program, its child, and a grandchild in its own session
        kill(tester, signal);
        int status = 0;
        ASSERT_EQ(waitpid(tester, &status, 0), tester);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        for (pid_t pid : pids) ExpectGone(pid);
        std::remove(dir_.Path("nested.pids").c_str());
    }
}

TEST_F(ProcessTreeTest, AForkedChildsExitLeavesOurProgramsAlone) {
    uint32_t id = MustStart({Helper("sleep_forever")}, dir_.Folder());
    ProgramGuard guard(id);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) std::exit(0);  // runs the exit handlers it inherited
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WaitProcess(id, 0), kWaitTimePassed);
    EXPECT_EQ(kill(static_cast<pid_t>(id), 0), 0);
}

}  // namespace
