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
    std::vector<pid_t> StartTree(const std::string& mode, Process& program) {
        std::string pidFile = dir_.Path(mode + ".pids");
        program = MustStart({Helper("descendants"), mode, pidFile}, dir_.Folder());
        return ParsePids(AwaitFile(pidFile));
    }

    TempDir dir_;
};

// A process the test expected to be gone is killed, so no failure leaves one.
void ExpectGone(pid_t pid) {
    EXPECT_TRUE(IsGone(pid)) << "process " << pid << " is still there";
    if (!IsGone(pid)) kill(pid, SIGKILL);
}

TEST_F(ProcessTreeTest, EndEndsEveryDescendant) {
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
        Process program;
        std::vector<pid_t> pids = StartTree(c.mode, program);
        const pid_t id = static_cast<pid_t>(program.Id());
        ASSERT_FALSE(pids.empty());
        WaitResult expectedWait = c.leaderEnds ? WaitResult::Ended : WaitResult::TimePassed;
        EXPECT_EQ(program.Wait(c.leaderEnds ? kWaitInfinite : 0), expectedWait);
        for (pid_t pid : pids) EXPECT_EQ(kill(pid, 0), 0) << pid << " is not running";
        EXPECT_EQ(getpgid(pids.back()) != id, c.lastEscapes);

        EXPECT_TRUE(program.End());
        ExpectGone(id);
        for (pid_t pid : pids) ExpectGone(pid);
    }
}

TEST_F(ProcessTreeTest, DestroyingTheObjectEndsTheGroupToo) {
    pid_t id = 0;
    std::vector<pid_t> pids;
    {
        Process program;
        pids = StartTree("nested", program);
        id = static_cast<pid_t>(program.Id());
        ASSERT_EQ(pids.size(), 2u);
    }
    ExpectGone(id);
    for (pid_t pid : pids) ExpectGone(pid);
}

TEST_F(ProcessTreeTest, EndLeavesOtherProgramsRunning) {
    Process first = MustStart({Helper("sleep_forever")}, dir_.Folder());
    Process second = MustStart({Helper("sleep_forever")}, dir_.Folder());
    Process ended = MustStart({Helper("exit_with"), "0"}, dir_.Folder());
    ASSERT_EQ(ended.Wait(kWaitInfinite), WaitResult::Ended);

    EXPECT_TRUE(first.End());
    EXPECT_EQ(second.Wait(0), WaitResult::TimePassed);
    EXPECT_EQ(kill(static_cast<pid_t>(second.Id()), 0), 0);
    // An ended program not yet reaped is still tracked: its exit code stays.
    EXPECT_EQ(ended.ExitCode(), 0u);
    EXPECT_FALSE(IsGone(static_cast<pid_t>(ended.Id())));
}

TEST_F(ProcessTreeTest, ProgramsStillOpenAtExitAreEnded) {
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    pid_t tester = fork();
    ASSERT_GE(tester, 0);
    if (tester == 0) {
        // A tester that starts a program and exits without closing it.
        close(channel[0]);
        // Left on the heap, as a program nobody closed.
        auto* program = new Process;
        if (program->Start({Helper("sleep_forever")}, dir_.Folder()) != 0) _exit(1);
        uint32_t id = program->Id();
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
            Process program;
            if (program.Start({Helper("descendants"), "nested", pidFile}, dir_.Folder()) != 0)
                _exit(1);
            std::string pids = std::to_string(program.Id()) + " " + AwaitFile(pidFile) + "\n";
            if (write(channel[1], pids.data(), pids.size()) < 0) _exit(2);
            program.Wait(kWaitInfinite);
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
    Process program = MustStart({Helper("sleep_forever")}, dir_.Folder());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) std::exit(0);  // runs the exit handlers it inherited
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(program.Wait(0), WaitResult::TimePassed);
    EXPECT_EQ(kill(static_cast<pid_t>(program.Id()), 0), 0);
}

}  // namespace
