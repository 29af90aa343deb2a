// The tester's own helper processes (contest mode's jobs): started by their
// UTF-8 words with their messages kept, waited for together, asked to stop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <seccomp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "helper_programs.h"
#include "platform/process.h"
#include "platform/unique_fd.h"
#include "support/temp_dir.h"

namespace platform_test {
namespace {

TEST(HelperProcess, MessagesGoToTheDescriptorsGivenAndNamesStayUtf8) {
    TempDir dir("helper-process");
    std::string out = dir.Path("out.txt"), err = dir.Path("err.txt");
    platform::UniqueFd outFd(open(out.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    platform::UniqueFd errFd(open(err.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    // A folder name code page 1251 cannot hold, as a participant's may be.
    const std::string folder = dir.Path("王 folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    platform::StartOptions streams;
    streams.stdoutFd = outFd.Get();
    streams.stderrFd = errFd.Get();
    platform::Process shell;
    ASSERT_EQ(shell.StartNative({"/bin/sh", "-c", "pwd; echo 王 >&2"}, folder, streams), 0);
    EXPECT_EQ(shell.Wait(10000), platform::WaitResult::Ended);
    EXPECT_EQ(dir.Read("out.txt"), folder + "\n");
    EXPECT_EQ(dir.Read("err.txt"), "王\n");
}

TEST(HelperProcess, TheFirstOfSeveralToEndIsNamed) {
    using platform::Process;
    Process slow = MustStart({Helper("sleep_forever")}, "");
    Process quick = MustStart({Helper("exit_with"), "3"}, "");
    Process none;
    size_t ended = 9;
    uint32_t error = 0;
    EXPECT_EQ(Process::WaitAny({&slow, &quick}, 10000, ended, error), platform::WaitResult::Ended);
    EXPECT_EQ(ended, 1u);
    EXPECT_TRUE(quick.End());
    EXPECT_EQ(Process::WaitAny({&slow}, 50, ended, error), platform::WaitResult::TimePassed);
    EXPECT_EQ(Process::WaitAny({&slow, &none}, 50, ended, error), platform::WaitResult::Failed);
    EXPECT_EQ(error, static_cast<uint32_t>(ESRCH));
}

TEST(HelperProcess, AskingToStopSendsTerminateAndEndsAProgramThatTakesIt) {
    platform::Process shell;
    ASSERT_EQ(shell.StartNative({"/bin/sh", "-c", "sleep 30 & wait"}, ""), 0);
    EXPECT_TRUE(shell.AskToStop());
    EXPECT_EQ(shell.Wait(10000), platform::WaitResult::Ended);
    EXPECT_EQ(shell.ExitCode(), 128u + SIGTERM);
    shell.End();
    EXPECT_FALSE(shell.AskToStop()) << "an ended program was asked again";
}

// Where the kernel gives no pidfd (older kernels, a filter, no descriptors
// left), waiting for the first of several still sees each end. The waits run
// in a child under a filter; its processes are ended before it exits.
int WaitWithoutPidfds() {
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (filter == nullptr ||
        seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(pidfd_open), 0) != 0 ||
        seccomp_load(filter) != 0)
        return 10;
    using platform::Process;
    Process slow = MustStart({Helper("sleep_forever")}, "");
    Process quick = MustStart({Helper("exit_with"), "3"}, "");
    size_t ended = 9;
    uint32_t error = 0;
    if (Process::WaitAny({&slow, &quick}, 10000, ended, error) != platform::WaitResult::Ended)
        return 11;
    if (ended != 1 || quick.ExitCode() != 3) return 12;
    if (Process::WaitAny({&slow}, 50, ended, error) != platform::WaitResult::TimePassed) return 13;
    return slow.End() ? 0 : 14;
}

TEST(HelperProcess, TheFirstToEndIsNamedWithoutPidfds) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(WaitWithoutPidfds());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace platform_test
