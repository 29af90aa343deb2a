// A Process owns its program with all its state (its pidfd, its watch): the
// program moves with the object, a copy in a forked child is not the child's,
// and the list of running programs that the sweep for strays and the stop
// handler read holds every program, however many run at once and however
// often their places are taken again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "helper_programs.h"
#include "platform/process.h"
#include "support/files.h"
#include "support/process_checks.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;
using namespace platform_test;

// More than fit in the list's first block of places.
constexpr int kMany = 150;

class ProcessOwnership : public ::testing::Test {
  protected:
    void TearDown() override { EXPECT_EQ(OpenProcessCount(), 0); }
    TempDir dir_;
};

void ExpectGone(pid_t pid) {
    EXPECT_TRUE(IsGone(pid)) << "process " << pid << " is still there";
    if (!IsGone(pid)) kill(pid, SIGKILL);
}

TEST_F(ProcessOwnership, AMovedProgramIsWaitedForWatchedAndEndedThroughItsNewObject) {
    StartOptions limited;
    limited.memoryBytes = 1;  // any resident memory is past it
    Process first = MustStart({Helper("sleep_forever")}, dir_.Folder(), limited);
    const pid_t pid = static_cast<pid_t>(first.Id());
    Process moved(std::move(first));
    EXPECT_FALSE(first.Started());
    EXPECT_EQ(first.Wait(0), WaitResult::Failed);
    EXPECT_FALSE(first.End()) << "the moved-from object ended something";
    EXPECT_EQ(moved.Id(), static_cast<uint32_t>(pid));

    // The watch came along: its wait trips the limit and kills the program.
    EXPECT_EQ(moved.Wait(10000), WaitResult::Ended);
    EXPECT_EQ(moved.ExitCode(), 128u + SIGKILL);
    Process again;
    again = std::move(moved);
    const ProcessEnd& end = again.End();
    EXPECT_TRUE(end.ended);
    EXPECT_TRUE(end.usage.memoryExceeded);
    ExpectGone(pid);
}

TEST_F(ProcessOwnership, DestroyingAMovedObjectEndsTheWholeTreeAndTheMovedFromNothing) {
    std::string pidFile = dir_.Path("nested.pids");
    std::vector<pid_t> pids;
    pid_t leader = 0;
    {
        Process holder;
        {
            Process program = MustStart({Helper("descendants"), "nested", pidFile}, dir_.Folder());
            pids = ParsePids(AwaitFile(pidFile));
            leader = static_cast<pid_t>(program.Id());
            holder = std::move(program);
        }  // the moved-from object goes first
        EXPECT_EQ(holder.Wait(0), WaitResult::TimePassed);
        for (pid_t pid : pids) EXPECT_EQ(kill(pid, 0), 0) << pid << " ended with the moved-from";
    }
    ExpectGone(leader);
    ASSERT_EQ(pids.size(), 2u);
    for (pid_t pid : pids) ExpectGone(pid);
}

TEST_F(ProcessOwnership, ACopyInAForkedChildLeavesTheParentsProgramAlone) {
    Process program = MustStart({Helper("sleep_forever")}, dir_.Folder());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's copy of the object: closing it must not touch the
        // parent's program, nor may the child's exit.
        program.Close();
        std::exit(program.AskToStop() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(program.Wait(0), WaitResult::TimePassed);
    EXPECT_EQ(kill(static_cast<pid_t>(program.Id()), 0), 0);
    EXPECT_TRUE(program.End());
}

TEST_F(ProcessOwnership, EndingOneOfManySparesEveryOther) {
    std::vector<Process> programs(kMany);
    for (Process& program : programs) program = MustStart({Helper("sleep_forever")}, "");
    EXPECT_EQ(OpenProcessCount(), kMany);
    // The sweep for strays after each end must know every other program for
    // one of ours, wherever on the list it is.
    for (int i = 0; i < kMany; i += 2) EXPECT_TRUE(programs[static_cast<size_t>(i)].End());
    for (int i = 1; i < kMany; i += 2) {
        Process& program = programs[static_cast<size_t>(i)];
        EXPECT_EQ(program.Wait(0), WaitResult::TimePassed) << "program " << i << " was swept";
    }
    EXPECT_EQ(OpenProcessCount(), kMany / 2);
    // Places freed are taken again.
    for (int i = 0; i < kMany; i += 2)
        programs[static_cast<size_t>(i)] = MustStart({Helper("sleep_forever")}, "");
    EXPECT_EQ(OpenProcessCount(), kMany);
}

// Starts kMany programs, ends every third and starts others in their places,
// then writes all their ids to fd and holds them.
[[noreturn]] void StartManyAndHold(int fd) {
    std::vector<Process> programs(kMany);
    for (Process& program : programs)
        if (program.Start({Helper("sleep_forever")}, "") != 0) _exit(1);
    for (int i = 0; i < kMany; i += 3) programs[static_cast<size_t>(i)].Close();
    for (int i = 0; i < kMany; i += 3)
        if (programs[static_cast<size_t>(i)].Start({Helper("sleep_forever")}, "") != 0) _exit(2);
    std::string pids;
    for (Process& program : programs) pids += std::to_string(program.Id()) + " ";
    pids += "\n";
    if (write(fd, pids.data(), pids.size()) != static_cast<ssize_t>(pids.size())) _exit(3);
    for (;;) pause();
}

// A tester whose programs a thread of its own started (they are that
// thread's children, not the main thread's), which is then stopped by a
// signal: every program still running goes with it, the late ones included.
TEST_F(ProcessOwnership, AStopSignalEndsProgramsStartedAfterOthersEnded) {
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    pid_t tester = fork();
    ASSERT_GE(tester, 0);
    if (tester == 0) {
        close(channel[0]);
        std::thread starter(StartManyAndHold, channel[1]);
        starter.join();
        _exit(4);
    }
    close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(n));
        if (text.back() == '\n') break;
    }
    close(channel[0]);
    std::vector<pid_t> pids = ParsePids(text);
    ASSERT_EQ(pids.size(), static_cast<size_t>(kMany)) << text;
    kill(tester, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(tester, &status, 0), tester);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    for (pid_t pid : pids) ExpectGone(pid);
}

}  // namespace
