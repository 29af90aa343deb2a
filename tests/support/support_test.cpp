// The test-support library itself: scratch folders and child processes.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "support/files.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

TEST(TempDir, WritesIntoNewFoldersAndIsRemovedWithEverythingInIt) {
    std::string kept;
    {
        TempDir dir("tarnwell-support");
        kept = dir.Folder();
        EXPECT_NE(kept.find("/tarnwell-support-"), std::string::npos) << kept;
        EXPECT_EQ(dir.Write("a/b/c.txt", std::string("x\0y", 3)), kept + "a/b/c.txt");
        EXPECT_EQ(dir.Read("a/b/c.txt"), std::string("x\0y", 3));
        EXPECT_TRUE(dir.Exists("a/b"));
        EXPECT_FALSE(dir.Exists("missing"));
        EXPECT_EQ(dir.Read("missing"), "");
        TempDir other("tarnwell-support");
        EXPECT_NE(other.Folder(), kept);
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(Files, WriteFailsLoudlyAndReadTellsAMissingFile) {
    TempDir dir;
    EXPECT_THROW(WriteFile(dir.Folder(), "a folder"), std::runtime_error);
    EXPECT_EQ(ReadFile(dir.Path("missing")), std::nullopt);
    EXPECT_EQ(AwaitFile(dir.Path("missing"), milliseconds(1)), "");
    WriteFile(dir.Path("there"), "");
    EXPECT_EQ(ReadFile(dir.Path("there")), std::string());
}

// A shell command line, for the runs below.
ProcessRun Shell(const std::string& command, const RunOptions& options = {}) {
    return RunProcess({"sh", "-c", command}, options);
}

TEST(RunProcess, CapturesBothStreamsAndTheExitCode) {
    ProcessRun run = Shell("printf 'to out'; printf 'to err' >&2; exit 3");
    EXPECT_EQ(run.startError, 0);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "to out");
    EXPECT_EQ(run.err, "to err");
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.Describe(), "exit code 3");
}

TEST(RunProcess, StandardInputIsTheTextGivenOrEmpty) {
    EXPECT_EQ(Shell("cat", {.input = std::string("two\nlines\0", 10)}).out,
              std::string("two\nlines\0", 10));
    EXPECT_EQ(Shell("cat").out, "");
}

TEST(RunProcess, RunsInTheWorkFolder) {
    TempDir dir;
    ProcessRun run = Shell("pwd; printf here > made", {.workDir = dir.Folder()});
    EXPECT_EQ(run.out, fs::canonical(dir.Folder()).string() + "\n");
    EXPECT_EQ(dir.Read("made"), "here");
}

TEST(RunProcess, WithoutCaptureTheStreamsGoNowhere) {
    ProcessRun run = Shell("echo lost; echo lost >&2", {.capture = false});
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST(RunProcess, ASignalIsToldApartFromAnExit) {
    ProcessRun run = Shell("kill -TERM $$");
    EXPECT_FALSE(run.exited);
    EXPECT_EQ(run.signal, SIGTERM);
    EXPECT_EQ(run.Describe(), "ended by signal 15");
}

TEST(RunProcess, AProgramThatCannotStartSaysWhy) {
    TempDir dir;
    ProcessRun run = RunProcess({dir.Path("no-such-program")});
    EXPECT_EQ(run.startError, ENOENT);
    EXPECT_FALSE(run.exited);
    EXPECT_NE(run.Describe().find("could not start"), std::string::npos);
    EXPECT_EQ(RunProcess({}).startError, EINVAL);
    EXPECT_EQ(Shell("true", {.workDir = dir.Path("no-such-folder")}).startError, ENOENT);
}

// Whether our child pid ends within limit; reaps it when it does.
bool EndsWithin(pid_t pid, milliseconds limit, int& status) {
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    pollfd ended = {pidfd, POLLIN, 0};
    bool done = pidfd >= 0 && poll(&ended, 1, static_cast<int>(limit.count())) > 0;
    if (pidfd >= 0) close(pidfd);
    return done && waitpid(pid, &status, 0) == pid;
}

// A hung child is killed at the limit with what it started, and the run says
// so instead of hanging the test.
TEST(RunProcess, AHungChildIsKilledWithItsGroupAtTheLimit) {
    prctl(PR_SET_CHILD_SUBREAPER, 1);  // the orphaned grandchild comes to us
    TempDir dir;
    ProcessRun run = Shell("sleep 600 & echo $! > pid; wait",
                           {.workDir = dir.Folder(), .limit = milliseconds(300)});
    EXPECT_TRUE(run.timedOut);
    EXPECT_FALSE(run.exited);
    EXPECT_EQ(run.signal, SIGKILL);
    EXPECT_EQ(run.Describe(), "killed at the time bound");

    std::string text = AwaitFile(dir.Path("pid"));
    ASSERT_FALSE(text.empty());
    pid_t pid = std::stoi(text);
    int status = 0;
    if (!EndsWithin(pid, std::chrono::seconds(20), status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the grandchild outlived the run";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

}  // namespace
