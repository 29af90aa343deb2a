// Starting, waiting for and ending real child processes (the helpers).
#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "helper_programs.h"
#include "platform/charset.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/process_checks.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;
using namespace platform_test;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Google Test builds a new fixture for every test and calls TearDown after the body has returned,
// so the body's local Process objects are already destroyed when the count is checked. A program
// left open is thus reported by the test that left it. The folder outlives that check, since dir_
// goes with the fixture.
class ProcessTest : public ::testing::Test {
  protected:
    void TearDown() override { EXPECT_EQ(OpenProcessCount(), 0); }
    TempDir dir_;
};

TEST_F(ProcessTest, EndedProgramKeepsItsExitCodeUntilReaped) {
    struct Case {
        std::vector<std::string> argv;
        uint32_t code;
    };
    const Case cases[] = {
        {{Helper("exit_with"), "0", "done.txt"}, 0},
        {{Helper("exit_with"), "7", "done.txt"}, 7},
        {{Helper("exit_with"), "255", "done.txt"}, 255},
        {{Helper("crash")}, 128 + SIGSEGV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv.back());
        Process program = MustStart(c.argv, dir_.Folder());
        EXPECT_EQ(program.Wait(kWaitInfinite), WaitResult::Ended);
        EXPECT_EQ(program.ExitCode(), c.code);
        // Neither the wait nor the query reaps: the id still names our zombie.
        EXPECT_FALSE(IsGone(static_cast<pid_t>(program.Id())));
        // The first wait does not use up the end: a second one, allowed no time at all, still
        // reports Ended.
        EXPECT_EQ(program.Wait(0), WaitResult::Ended);
        // Three arguments mean the helper, a code and a file name; the crash case has one argument
        // and no file to look for.
        if (c.argv.size() == 3) {
            EXPECT_EQ(dir_.Read("done.txt"), "done");
        }
        // Without this the next case could pass on the file of the one before. Removing a file
        // that is not there is no error, which covers the crash case.
        std::filesystem::remove(dir_.Path("done.txt"));
    }
}

TEST_F(ProcessTest, RunningProgramTimesOutUntilEnded) {
    // Both variants must end with 128 + SIGKILL (128 + 9 = 137), so the result of End may not
    // depend on how the program treats a milder signal.
    for (const char* option : {"", "--ignore-term"}) {
        SCOPED_TRACE(option);
        Process program = MustStart({Helper("sleep_forever"), option}, dir_.Folder());
        EXPECT_EQ(program.Wait(0), WaitResult::TimePassed);
        auto start = Clock::now();
        EXPECT_EQ(program.Wait(100), WaitResult::TimePassed);
        // Only the lower bound is checked, so a slow machine cannot fail the test, while a wait
        // that returns early does.
        EXPECT_GE(Clock::now() - start, milliseconds(100));
        // A running program has no code at all, which keeps it distinct from one that ended with
        // 0.
        EXPECT_EQ(program.ExitCode(), std::nullopt);

        const pid_t pid = static_cast<pid_t>(program.Id());
        const ProcessEnd& end = program.End();
        EXPECT_TRUE(end.ended);
        EXPECT_EQ(end.exitCode, 128u + SIGKILL);
        EXPECT_TRUE(end.usage.known);
        EXPECT_TRUE(IsGone(pid));
        // Nothing is left to wait for after End, yet even an unlimited wait returns at once with
        // Ended. After Close the same object would answer Failed.
        EXPECT_EQ(program.Wait(kWaitInfinite), WaitResult::Ended);
        EXPECT_EQ(program.ExitCode(), 128u + SIGKILL);
        EXPECT_FALSE(program.End().ended);
        EXPECT_EQ(program.End().exitCode, 128u + SIGKILL) << "the end stays";
    }
}

TEST_F(ProcessTest, EndOfAnEndedProgramKeepsItsOwnCodeAndHappensOnce) {
    Process program = MustStart({Helper("exit_with"), "3"}, dir_.Folder());
    ASSERT_EQ(program.Wait(kWaitInfinite), WaitResult::Ended);
    const pid_t pid = static_cast<pid_t>(program.Id());
    // End succeeds on a program that has already exited because it is still an unreaped zombie;
    // this call reaps it, so the second End below has nothing left to do.
    EXPECT_TRUE(program.End());
    EXPECT_TRUE(IsGone(pid));
    EXPECT_EQ(program.ExitCode(), 3u);  // its own code, not that of the kill
    EXPECT_FALSE(program.End());
}

TEST_F(ProcessTest, ObjectEndsItsProgramWhenClosedMovedOverOrDestroyed) {
    // Kept outside the block so that the last id can still be checked once the object is
    // destroyed.
    pid_t closed = 0, replaced = 0, destroyed = 0;
    {
        Process program = MustStart({Helper("sleep_forever")}, dir_.Folder());
        closed = static_cast<pid_t>(program.Id());
        EXPECT_EQ(OpenProcessCount(), 1);
        program.Close();
        EXPECT_TRUE(IsGone(closed));
        EXPECT_FALSE(program.Started());
        EXPECT_EQ(program.Wait(0), WaitResult::Failed);
        EXPECT_EQ(program.Error(), static_cast<uint32_t>(ESRCH));

        Process moved = MustStart({Helper("sleep_forever")}, dir_.Folder());
        replaced = static_cast<pid_t>(moved.Id());
        // The target was closed above and holds no program, so this assignment ends nothing and
        // just takes over the running one.
        program = std::move(moved);  // the moved-from object holds nothing
        EXPECT_FALSE(moved.Started());
        EXPECT_FALSE(IsGone(replaced));
        // The right side starts its program first, and the assignment then ends the one held
        // before. Two run for a moment; the count below must be back to 1.
        program = MustStart({Helper("sleep_forever")}, dir_.Folder());
        EXPECT_TRUE(IsGone(replaced));
        destroyed = static_cast<pid_t>(program.Id());
        EXPECT_EQ(OpenProcessCount(), 1);
    }
    EXPECT_TRUE(IsGone(destroyed));
    EXPECT_EQ(OpenProcessCount(), 0);
}

TEST_F(ProcessTest, AnObjectWithoutAProgramRefusesEverything) {
    Process none;
    EXPECT_FALSE(none.Started());
    EXPECT_EQ(none.Id(), 0u);
    EXPECT_EQ(none.Wait(0), WaitResult::Failed);
    EXPECT_EQ(none.Error(), static_cast<uint32_t>(ESRCH));
    EXPECT_EQ(none.ExitCode(), std::nullopt);
    EXPECT_FALSE(none.End());
    EXPECT_FALSE(none.AskToStop());
}

TEST_F(ProcessTest, WaitResumesAfterInterruptingSignals) {
    Process program = MustStart({Helper("sleep_forever")}, dir_.Folder());
    // A timer signal every 5 ms breaks into poll(); the handler is installed
    // without SA_RESTART, so each one surfaces as EINTR.
    struct sigaction quiet = {}, old = {};
    // An empty handler is needed: by default SIGALRM would kill the tester, and an ignored signal
    // would not interrupt poll().
    quiet.sa_handler = [](int) {};
    sigaction(SIGALRM, &quiet, &old);
    // The fields are seconds and microseconds, first the interval and then the first delay: 5000
    // µs is 5 ms. An all-zero value disarms the timer.
    itimerval every5ms = {{0, 5000}, {0, 5000}}, off = {};
    setitimer(ITIMER_REAL, &every5ms, nullptr);
    auto start = Clock::now();
    WaitResult result = program.Wait(150);
    auto elapsed = Clock::now() - start;
    // The timer stops before the old handler returns, or a late SIGALRM could meet the default
    // action and end the tester.
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &old, nullptr);
    EXPECT_EQ(result, WaitResult::TimePassed);
    // A wait that took EINTR for the end of its time would return after about 5 ms instead of 150;
    // one that began its full time again after every signal would never return.
    EXPECT_GE(elapsed, milliseconds(150));
}

TEST_F(ProcessTest, StartFailuresSayWhy) {
    WriteFile(dir_.Path("plain.txt"), "not a program");
    struct Case {
        const char* what;
        std::vector<std::string> argv;
        std::string workDir;
        int error;
    };
    // Arguments and folders are passed in Windows-1251, where byte 0x98 has no character assigned,
    // so such text cannot be converted and is refused with EINVAL. The missing program and the
    // missing work folder share ENOENT.
    const Case cases[] = {
        {"missing program", {dir_.Path("no-such-program")}, dir_.Folder(), ENOENT},
        {"missing work folder", {Helper("exit_with"), "0"}, dir_.Path("no-such-folder"), ENOENT},
        {"file not executable", {dir_.Path("plain.txt")}, dir_.Folder(), EACCES},
        {"no argv", {}, dir_.Folder(), EINVAL},
        {"0x98 in the program", {dir_.Path("x\x98")}, dir_.Folder(), EINVAL},
        {"0x98 in an argument", {Helper("exit_with"), "0\x98"}, dir_.Folder(), EINVAL},
        {"0x98 in the work folder", {Helper("exit_with"), "0"}, dir_.Path("\x98"), EINVAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Process program;
        EXPECT_EQ(program.Start(c.argv, c.workDir), c.error);
        EXPECT_EQ(program.Error(), static_cast<uint32_t>(c.error));
        EXPECT_FALSE(program.Started());
        EXPECT_EQ(OpenProcessCount(), 0);
    }
}

TEST_F(ProcessTest, EachObjectKeepsItsOwnError) {
    // The good program is started before the other start fails, and both objects stay alive, so an
    // error kept in one shared place, as errno is, would show up in the wrong object.
    Process failed, good = MustStart({Helper("exit_with"), "0"}, dir_.Folder());
    EXPECT_EQ(failed.Start({dir_.Path("no-such-program")}, dir_.Folder()), ENOENT);
    EXPECT_EQ(good.Wait(kWaitInfinite), WaitResult::Ended);
    EXPECT_EQ(good.Error(), 0u);
    EXPECT_EQ(failed.Error(), static_cast<uint32_t>(ENOENT));
}

// Restores the tester's current directory at the end of a scope.
class CurrentDirectoryGuard {
  public:
    // The current directory belongs to the whole process, so a change left behind would reach the
    // tests that run later.
    CurrentDirectoryGuard() : saved_(std::filesystem::current_path()) {}
    ~CurrentDirectoryGuard() { std::filesystem::current_path(saved_); }

  private:
    std::filesystem::path saved_;
};

TEST_F(ProcessTest, RelativeProgramPathIsTakenFromTheTestersDirectory) {
    CurrentDirectoryGuard restore;
    std::filesystem::current_path(HELPER_DIR);
    // The path is valid only from HELPER_DIR. Were it looked up after the change to the work
    // folder, the start would fail with ENOENT.
    Process program = MustStart({"./platform_exit_with", "5", "done.txt"}, dir_.Folder());
    ASSERT_EQ(program.Wait(kWaitInfinite), WaitResult::Ended);
    EXPECT_EQ(program.ExitCode(), 5u);
    EXPECT_TRUE(std::filesystem::exists(dir_.Path("done.txt")));  // yet it ran in workDir
}

TEST_F(ProcessTest, EmptyWorkDirKeepsTheTestersDirectory) {
    // As a local it is destroyed before the fixture's dir_, so the tester has left the temporary
    // folder by the time that folder goes.
    CurrentDirectoryGuard restore;
    std::filesystem::current_path(dir_.Folder());
    Process program = MustStart({Helper("exit_with"), "0", "done.txt"}, "");
    ASSERT_EQ(program.Wait(kWaitInfinite), WaitResult::Ended);
    EXPECT_EQ(dir_.Read("done.txt"), "done");
}

// ---- What the started program sees ------------------------------------------

std::string Cp1251(const std::string& utf8) {
    std::string text;
    // A failed conversion is recorded but does not stop the test; the caller then gets whatever
    // text holds.
    EXPECT_TRUE(Utf8ToCp1251(utf8, text)) << utf8;
    return text;
}

// The report_start helper's report: key -> the values of its lines, in order.
std::map<std::string, std::vector<std::string>> ParseReport(const std::string& text) {
    std::map<std::string, std::vector<std::string>> report;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Only the first blank separates key from value, so blanks in the value survive: "arg two
        // words" gives "arg" and "two words". A line without a blank becomes a key with an empty
        // value.
        size_t blank = line.find(' ');
        report[line.substr(0, blank)].push_back(
            blank == std::string::npos ? "" : line.substr(blank + 1));
    }
    return report;
}

// Makes the tester's own state what a careless tester might hand on: a
// descriptor without close-on-exec, ignored and blocked signals.
class InheritableState {
  public:
    InheritableState() : fd_(open("/dev/null", O_RDONLY)) {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &oldPipe_);
        sigaction(SIGINT, &ignore, &oldInt_);
        sigset_t usr1;
        sigemptyset(&usr1);
        sigaddset(&usr1, SIGUSR1);
        // Blocked and ignored signals both survive exec, unlike handlers, so a started program
        // would inherit them unless they are reset. The mask changes for the calling thread alone.
        pthread_sigmask(SIG_BLOCK, &usr1, &oldMask_);
    }
    ~InheritableState() {
        pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGPIPE, &oldPipe_, nullptr);
        close(fd_);
    }
    // A copy would close the same descriptor and restore the signal state a second time.
    InheritableState(const InheritableState&) = delete;
    InheritableState& operator=(const InheritableState&) = delete;

  private:
    int fd_;
    struct sigaction oldPipe_ = {}, oldInt_ = {};
    sigset_t oldMask_;
};

TEST_F(ProcessTest, ProgramStartsHiddenInWorkDirWithArgvWhole) {
    // Program and work folder with blanks and Cyrillic in their names.
    std::string folder = dir_.Path("Папка с пробелами");
    std::string program = folder + "/report me";
    std::string workDir = dir_.Path("рабочая папка");
    std::string report = dir_.Path("report.txt");
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(workDir);
    std::filesystem::copy_file(Helper("report_start"), program);
    // Gives the owner read, write and execute rights, so the copy can be started.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // The program's own path comes first because the report is compared with the whole argv,
    // argv[0] included. The other entries would change if arguments were split at blanks, trimmed
    // or dropped when empty.
    const std::vector<std::string> argsUtf8 = {program,      report, "two words",
                                               "  padded  ", "",     "аргумент"};

    std::vector<std::string> argv;
    for (const std::string& arg : argsUtf8) argv.push_back(Cp1251(arg));
    // Declared outside the block so that the program outlives the careless state, which is needed
    // only while Start runs.
    Process started;
    {
        InheritableState careless;
        started = MustStart(argv, Cp1251(workDir));
    }
    ASSERT_EQ(started.Wait(kWaitInfinite), WaitResult::Ended);
    EXPECT_EQ(started.ExitCode(), 0u);

    // An unreadable report counts as empty; the lookups below then yield empty lists and the
    // comparisons fail without a crash.
    auto facts = ParseReport(ReadFile(report).value_or(""));
    using Lines = std::vector<std::string>;
    EXPECT_EQ(facts["arg"], argsUtf8);
    // The path is resolved first, so a symbolic link on the way to the temporary folder makes no
    // difference.
    EXPECT_EQ(facts["cwd"], Lines{std::filesystem::canonical(workDir).string()});
    EXPECT_EQ(facts["stdio"], Lines{"null-rw null-rw null-rw"});
    // The descriptor InheritableState left open would appear here as a further number.
    EXPECT_EQ(facts["fds"], Lines{"0 1 2"});
    EXPECT_EQ(facts["own-group"], Lines{"1"});
    // One line with an empty value is expected: the helper must have reported that nothing is
    // blocked. A missing line would give an empty list and fail.
    EXPECT_EQ(facts["blocked"], Lines{""});
    EXPECT_EQ(facts["ignored"], Lines{""});
}

}  // namespace
