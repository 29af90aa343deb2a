// The tester's own helper processes (contest mode's jobs): started by their
// UTF-8 words with their messages kept, waited for together, asked to stop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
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
    uint32_t id = 0;
    // A folder name code page 1251 cannot hold, as a participant's may be.
    const std::string folder = dir.Path("王 folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_TRUE(platform::StartNativeProcess({"/bin/sh", "-c", "pwd; echo 王 >&2"}, folder, id,
                                             outFd.Get(), errFd.Get()));
    ProgramGuard guard(id);
    EXPECT_EQ(platform::WaitProcess(id, 10000), platform::kWaitEnded);
    EXPECT_EQ(dir.Read("out.txt"), folder + "\n");
    EXPECT_EQ(dir.Read("err.txt"), "王\n");
}

TEST(HelperProcess, TheFirstOfSeveralToEndIsNamed) {
    uint32_t slow = MustStart({Helper("sleep_forever")}, "");
    ProgramGuard slowGuard(slow);
    uint32_t quick = MustStart({Helper("exit_with"), "3"}, "");
    ProgramGuard quickGuard(quick);
    uint32_t ended = 0;
    EXPECT_EQ(platform::WaitAnyProcess({slow, quick}, 10000, ended), platform::kWaitEnded);
    EXPECT_EQ(ended, quick);
    EXPECT_EQ(platform::TerminateProcessById(quick), 0);
    EXPECT_EQ(platform::WaitAnyProcess({slow}, 50, ended), platform::kWaitTimePassed);
    EXPECT_EQ(platform::WaitAnyProcess({slow, 999999999u}, 50, ended), platform::kWaitFailed);
}

TEST(HelperProcess, AskingToStopSendsTerminateAndEndsAProgramThatTakesIt) {
    uint32_t id = 0;
    ASSERT_TRUE(platform::StartNativeProcess({"/bin/sh", "-c", "sleep 30 & wait"}, "", id, -1, -1));
    ProgramGuard guard(id);
    EXPECT_TRUE(platform::AskProcessToStop(id));
    EXPECT_EQ(platform::WaitProcess(id, 10000), platform::kWaitEnded);
    uint32_t code = 0;
    platform::GetExitCode(id, code);
    EXPECT_EQ(code, 128u + SIGTERM);
    platform::TerminateProcessById(id);
    EXPECT_FALSE(platform::AskProcessToStop(id)) << "an ended program was asked again";
}

}  // namespace
}  // namespace platform_test
