// What a program in the sandbox can and cannot do, tried as a hostile
// contestant would, with and without namespaces (as on a kernel that has
// none).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/process.h"
#include "sandbox_fixture.h"

extern char** environ;

namespace sandbox_test {
namespace {

using platform::WaitResult;

// A sleep time no other test process uses: the mark by which this test's
// processes are found in /proc, also while other tests run beside it.
std::string Mark() { return std::to_string(1000 + getpid() % 1000000) + ".5"; }

// Each attack prints "held" when the sandbox stopped it.
std::string Attempt(const std::string& attack) {
    return "if " + attack + " >/dev/null 2>&1; then echo broke; else echo held; fi > result";
}

class Attacks : public SandboxTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        platform::SetSandboxNamespacesForTests(GetParam());
        SandboxTest::SetUp();
    }
    void TearDown() override {
        SandboxTest::TearDown();
        platform::SetSandboxMissingForTests(0);
    }
};

TEST_P(Attacks, FilesOutsideTheWorkFolderAreOutOfReach) {
    Open();
    const char* home = std::getenv("HOME");
    std::string out = outside_.Folder();
    const std::string attacks[] = {
        "cat " + out + "secret.ans",
        "ls " + out,
        "echo x > " + out + "planted",
        "ln -s " + out + "secret.ans link && cat link",
        "ln " + out + "secret.ans hard",
        "cat /etc/shadow",
        "cat /etc/passwd",
        "ls " + std::string(home != nullptr ? home : "/root"),
        "cat /proc/1/environ",
        "ls /proc/" + std::to_string(getpid()) + "/cwd/",
        "echo x > /dev/tty",
        "mv " + work_.Folder() + " " + work_.Folder() + "moved",
    };
    for (const std::string& attack : attacks) {
        SCOPED_TRACE(attack);
        Outcome outcome = Run(Attempt(attack));
        EXPECT_EQ(outcome.wait, WaitResult::Ended);
        EXPECT_EQ(ReadText(work_.Folder() + "result"), "held\n");
    }
    // The box's /tmp is its own; without namespaces it is closed.
    Run("echo x > /tmp/tarnwell-sandbox-planted");
    EXPECT_FALSE(std::filesystem::exists(out + "planted"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/tarnwell-sandbox-planted"));
    EXPECT_EQ(ReadText(out + "secret.ans"), "42\n");
}

TEST_P(Attacks, TheWorkFolderAndTheSystemServeTheProgram) {
    Open();
    Outcome outcome =
        Run("mkdir sub && echo 5 > sub/x && cat sub/x > out && ls /usr/bin >/dev/null"
            " && exit 7");
    EXPECT_EQ(outcome.wait, WaitResult::Ended);
    EXPECT_EQ(outcome.exitCode, 7u);
    EXPECT_EQ(ReadText(work_.Folder() + "out"), "5\n");
}

// Run by root, the folder is lent to the box's uid: a program that makes
// it world-writable and leaves set-id files (a copy of the shell, a folder)
// hands back a folder of root's mode and owner, nothing in it the box's
// uid's or set-id, or anyone could take the box's uid or root's rights.
TEST_P(Attacks, ALentFolderComesBackAsItWasLent) {
    if (geteuid() != 0) GTEST_SKIP() << "only a root run lends its folder";
    struct stat lent;
    ASSERT_EQ(stat(work_.Unslashed().c_str(), &lent), 0);
    Open();
    Outcome outcome =
        Run("chmod 07777 . && cp /bin/sh sh && chmod 06755 sh && mkdir d && chmod 07777 d && "
            "echo x > d/f && chmod 06777 d/f && ln -s /etc/passwd link && exit 7");
    EXPECT_EQ(outcome.exitCode, 7u);
    sandbox_.Close();
    struct stat back;
    ASSERT_EQ(stat(work_.Unslashed().c_str(), &back), 0);
    EXPECT_EQ(back.st_mode, lent.st_mode) << std::oct << back.st_mode;
    EXPECT_EQ(back.st_uid, lent.st_uid);
    EXPECT_EQ(back.st_gid, lent.st_gid);
    ASSERT_TRUE(std::filesystem::exists(work_.Folder() + "sh")) << "the attack did not run";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(work_.Unslashed())) {
        struct stat st;
        ASSERT_EQ(lstat(entry.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & (S_ISUID | S_ISGID | S_ISVTX), 0u)
            << entry.path() << " " << std::oct << st.st_mode;
        EXPECT_EQ(st.st_uid, lent.st_uid) << entry.path();
        EXPECT_EQ(st.st_gid, lent.st_gid) << entry.path();
    }
    EXPECT_EQ(ReadText("/etc/passwd").empty(), false);  // the link was not followed
}

TEST_P(Attacks, ProcessesOutsideTheRunCannotBeSignalled) {
    Open();
    pid_t canary = 0;
    std::string mark = Mark();
    char arg0[] = "sleep";
    char* arg1 = mark.data();
    char* argv[] = {arg0, arg1, nullptr};
    ASSERT_EQ(posix_spawnp(&canary, "sleep", nullptr, nullptr, argv, environ), 0);
    std::string pid = std::to_string(canary);
    for (const std::string& attack :
         std::vector<std::string>{"kill -9 " + pid, "kill -STOP " + pid, "kill -9 -1",
                                  "kill -STOP " + std::to_string(getpid())}) {
        SCOPED_TRACE(attack);
        Run(Attempt(attack));
        EXPECT_EQ(waitpid(canary, nullptr, WNOHANG), 0) << "the canary died";
    }
    kill(canary, SIGKILL);
    waitpid(canary, nullptr, 0);
}

TEST_P(Attacks, EveryProcessEndsWithItsTest) {
    Open();
    const std::string m = Mark();
    const std::string scripts[] = {
        "sleep " + m + " & sleep " + m,
        "setsid sleep " + m + " & exit 0",
        "(trap '' TERM HUP; sleep " + m + ") & (setsid sh -c 'sleep " + m + " & sleep " + m +
            "') & sleep " + m,
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        Run(script, 300);
        EXPECT_TRUE(AllGone(m));
    }
    // And the next test starts as always.
    EXPECT_EQ(Run("exit 3").exitCode, 3u);
}

// Programs run below the host (nice 19) and cannot rise again: however many
// a test forks, the end of the test is served first. Should the machine run
// out of memory, the OOM killer takes them first (where the box shows the
// program its /proc).
TEST_P(Attacks, ProgramsRunAtTheLowestPriorityAndStayThere) {
    Open();
    Run("nice > nice");  // coreutils' nice alone prints the niceness it has
    EXPECT_EQ(ReadText(work_.Folder() + "nice"), "19\n");
    for (const std::string& attack :
         {std::string("renice -n 0 -p $$"), std::string("nice -n -5 true")}) {
        SCOPED_TRACE(attack);
        Run(Attempt(attack + " && [ $(nice) -lt 19 ]"));
        EXPECT_EQ(ReadText(work_.Folder() + "result"), "held\n");
    }
    if (!GetParam()) return;
    Run("cat /proc/self/oom_score_adj > oom");
    EXPECT_EQ(ReadText(work_.Folder() + "oom"), "1000\n");
    Run(Attempt("echo 0 > /proc/self/oom_score_adj"));
    EXPECT_EQ(ReadText(work_.Folder() + "result"), "held\n");
}

TEST_P(Attacks, AForkBombEndsWithItsTest) {
    platform::SandboxLimits limits;
    limits.processes = 64;  // with namespaces; without, the test's own ulimit holds it
    Open(limits);
    const std::string m = Mark();
    Run("while :; do sleep " + m +
            " & done & for i in 1 2 3 4 5 6 7 8; do "
            "(setsid sh -c 'while :; do sleep " +
            m +
            " & done') & done; "
            "wait",
        500);
    EXPECT_TRUE(AllGone(m));
    EXPECT_EQ(Run("exit 4").exitCode, 4u);
}

TEST_P(Attacks, OutputIsCappedAndNoCoreIsLeft) {
    platform::SandboxLimits limits;
    limits.outputBytes = 1 << 20;
    Open(limits);
    Outcome outcome = Run("head -c 5000000 /dev/zero > big");
    EXPECT_EQ(outcome.wait, WaitResult::Ended);
    EXPECT_LE(std::filesystem::file_size(work_.Folder() + "big"), 1u << 20);
    Outcome crash = Run("ulimit -c unlimited 2>/dev/null; kill -SEGV $$");
    EXPECT_EQ(crash.exitCode, 128u + SIGSEGV);
    for (const auto& entry : std::filesystem::directory_iterator(work_.Folder()))
        EXPECT_EQ(entry.path().filename().string().find("core"), std::string::npos);
}

TEST_P(Attacks, TimedOutProgramIsKilledAndReportedAsRunning) {
    Open();
    const std::string m = Mark();
    platform::Process program = StartIn(sandbox_, {"/bin/sh", "-c", "sleep " + m});
    ASSERT_TRUE(program.Started());
    EXPECT_GE(program.Id(), 0x40000000u) << "a sandbox's id met a kernel's";
    EXPECT_EQ(program.Wait(50), WaitResult::TimePassed);
    EXPECT_EQ(program.ExitCode(), std::nullopt);
    EXPECT_TRUE(program.End());
    EXPECT_FALSE(program.End());
    EXPECT_EQ(program.ExitCode(), 128u + SIGKILL);
    program.Close();
    EXPECT_EQ(program.Wait(0), platform::WaitResult::Failed);
    EXPECT_TRUE(AllGone(m));
}

// A Process may hold a sandbox's program past the sandbox, moved or not: the
// close ends the program, and the object keeps the end the close gave it.
TEST_P(Attacks, AProgramHeldPastItsSandboxKeepsTheEndItsCloseGave) {
    const std::string m = Mark();
    platform::Process held;
    {
        platform::Sandbox box;
        ASSERT_EQ(box.Open(workFd_.Get(), work_.Folder(), {}, "/bin/sh", {}),
                  platform::SandboxOpen::Ok);
        platform::Process program = StartIn(box, {"/bin/sh", "-c", "sleep " + m});
        ASSERT_TRUE(program.Started());
        held = std::move(program);
        EXPECT_EQ(held.Wait(50), WaitResult::TimePassed);
        platform::Process second;
        EXPECT_EQ(second.StartIn(box, {"/bin/sh", "-c", "true"}), EBUSY) << "two ran at once";
    }
    EXPECT_TRUE(AllGone(m));
    EXPECT_EQ(held.Wait(0), WaitResult::Ended);
    EXPECT_EQ(held.ExitCode(), 128u + SIGKILL);
    const platform::ProcessEnd& end = held.End();
    EXPECT_FALSE(end.ended) << "the close had ended it";
    EXPECT_EQ(end.exitCode, 128u + SIGKILL);
}

// The program of a closed run, still held, reaches nothing of the next run
// of the same sandbox object.
TEST_P(Attacks, AProgramOfAClosedRunLeavesTheNextRunsProgramAlone) {
    const std::string m = Mark();
    Open();
    platform::Process old = StartIn(sandbox_, {"/bin/sh", "-c", "sleep " + m});
    sandbox_.Close();
    Open();
    platform::Process next = StartIn(sandbox_, {"/bin/sh", "-c", "sleep 0.2; exit 3"});
    ASSERT_TRUE(next.Started());
    EXPECT_FALSE(old.End().ended);
    old.Close();
    EXPECT_EQ(next.Wait(10000), WaitResult::Ended);
    EXPECT_EQ(next.ExitCode(), 3u);
    EXPECT_TRUE(next.End());
    EXPECT_TRUE(AllGone(m));
}

// Standard input, output and error are the descriptors the tester hands over,
// each on its own, and /dev/null where it hands none; files the program could
// not open by name are reached through them and through nothing else.
TEST_P(Attacks, StandardStreamsAreTheDescriptorsGiven) {
    Open();
    outside_.Write("in.txt", "from-stdin\n");
    auto open_outside = [&](const char* name, int flags) {
        return platform::UniqueFd(open(outside_.Path(name).c_str(), flags | O_CLOEXEC, 0600));
    };
    platform::UniqueFd in = open_outside("in.txt", O_RDONLY);
    platform::UniqueFd out = open_outside("out.txt", O_WRONLY | O_CREAT | O_TRUNC);
    platform::UniqueFd err = open_outside("err.txt", O_WRONLY | O_CREAT | O_TRUNC);
    const std::string script = "read line; echo \"out:$line\"; echo \"err:$line\" >&2";
    struct Case {
        int in, out, err;
        const char* wantOut;
        const char* wantErr;
    } cases[] = {
        {in.Get(), out.Get(), err.Get(), "out:from-stdin\n", "err:from-stdin\n"},
        {-1, -1, err.Get(), "out:from-stdin\n", "err:from-stdin\nerr:\n"},
        {-1, out.Get(), -1, "out:from-stdin\nout:\n", "err:from-stdin\nerr:\n"},
    };
    for (const Case& c : cases) {
        platform::Process program =
            StartIn(sandbox_, {"/bin/sh", "-c", script}, c.in, c.out, c.err);
        EXPECT_EQ(program.Wait(10000), WaitResult::Ended);
        program.Close();
        EXPECT_EQ(ReadText(outside_.Path("out.txt")), c.wantOut);
        EXPECT_EQ(ReadText(outside_.Path("err.txt")), c.wantErr);
    }
}

INSTANTIATE_TEST_SUITE_P(Sandbox, Attacks, ::testing::Values(true, false), [](const auto& info) {
    return info.param ? "Namespaces" : "NoNamespaces";
});

// A run with namespaces has no network at all; Python, from the system's
// folders, still runs.
TEST_F(SandboxTest, NoNetworkButPythonRuns) {
    if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
    Open();
    Run("/usr/bin/python3 -c \"import socket; s = socket.socket(); s.connect(('127.0.0.1', 22))\""
        " 2>/dev/null && echo broke > result || echo held > result; "
        "/usr/bin/python3 -c 'print(6 * 7)' > answer");
    EXPECT_EQ(ReadText(work_.Folder() + "result"), "held\n");
    EXPECT_EQ(ReadText(work_.Folder() + "answer"), "42\n");
}

// The tester killed outright takes its run's processes with it.
TEST(SandboxLife, KillingTheTesterEndsTheRun) {
    const std::string m = Mark();
    for (bool namespaces : {true, false}) {
        SCOPED_TRACE(namespaces);
        TempDir work("sandbox-life");
        pid_t tester = fork();
        ASSERT_GE(tester, 0);
        if (tester == 0) {
            platform::SetSandboxNamespacesForTests(namespaces);
            platform::UniqueFd fd(open(work.Folder().c_str(), O_RDONLY | O_DIRECTORY));
            platform::Sandbox box;
            platform::Process program;
            if (box.Open(fd.Get(), work.Folder(), {}, "/bin/sh", {}) != platform::SandboxOpen::Ok ||
                program.StartIn(box,
                                {"/bin/sh", "-c",
                                 "setsid sleep " + m + " & sleep " + m + " & touch up; wait"}) != 0)
                _exit(1);
            program.Wait(platform::kWaitInfinite);
            _exit(0);
        }
        for (int i = 0; i < 500 && !std::filesystem::exists(work.Folder() + "up"); ++i)
            usleep(10000);
        ASSERT_TRUE(std::filesystem::exists(work.Folder() + "up"));
        EXPECT_GE(ProcessesWith(m).size(), 2u);
        kill(tester, SIGKILL);
        waitpid(tester, nullptr, 0);
        EXPECT_TRUE(AllGone(m)) << "a process of the run outlived the tester";
    }
}

}  // namespace
}  // namespace sandbox_test

namespace sandbox_test {
namespace {

// Resident memory past the limit ends the test at once and is reported;
// memory just under it, and memory asked for but never touched, is not.
TEST_F(SandboxTest, MemoryPastTheLimitEndsTheTest) {
    if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
    platform::SandboxLimits limits;
    limits.memoryBytes = 96ull << 20;
    Open(limits);
    struct Case {
        const char* program;
        bool exceeded;
    };
    const Case cases[] = {
        {"x = bytearray(40 << 20); print(len(x))", false},
        {"x = bytearray(400 << 20); print(len(x))", true},
        {"x = [0] * (10 ** 9)", true},
        {"import mmap; m = mmap.mmap(-1, 1 << 34); print(1)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        platform::Process program = StartIn(sandbox_, {"/usr/bin/python3", "-c", c.program});
        EXPECT_EQ(program.Wait(20000), platform::WaitResult::Ended);
        EXPECT_TRUE(program.End());
        const platform::ProcessUsage& usage = program.Usage();
        EXPECT_TRUE(usage.known);
        EXPECT_EQ(usage.memoryExceeded, c.exceeded) << usage.maxRssKb << " KiB";
        EXPECT_GT(usage.maxRssKb, 1000u);
        if (c.exceeded) {
            EXPECT_LT(usage.maxRssKb, 2 * (96u << 10)) << "stopped late";
        }
    }
}

}  // namespace
}  // namespace sandbox_test

namespace sandbox_test {
namespace {

// A tester run under a small file-size limit (`ulimit -f`) still starts its
// programs, under that limit.
TEST(SandboxLimits, ATestersOwnFileSizeLimitIsKept) {
    TempDir work("sandbox-fsize");
    pid_t tester = fork();
    ASSERT_GE(tester, 0);
    if (tester == 0) {
        rlimit small = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        platform::UniqueFd fd(open(work.Folder().c_str(), O_RDONLY | O_DIRECTORY));
        platform::Sandbox box;
        platform::Process program;
        if (box.Open(fd.Get(), work.Folder(), {}, "/bin/sh", {}) != platform::SandboxOpen::Ok ||
            program.StartIn(
                box, {"/bin/sh", "-c", "echo 12345 > small; head -c 10000 /dev/zero > big"}) != 0)
            _exit(10);
        program.Wait(platform::kWaitInfinite);
        _exit(program.ExitCode() == 128 + SIGXFSZ ? 0 : 11);
    }
    int status = 0;
    waitpid(tester, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(work.Read("small"), "12345\n");
    EXPECT_LE(std::filesystem::file_size(work.Path("big")), 4096u);
}

}  // namespace
}  // namespace sandbox_test

namespace sandbox_test {
namespace {

// An interpreter installed under a prefix of its own (a Python of pyenv)
// runs and reads its lib/, and nothing else of the prefix, which may be a
// home folder.
TEST_F(SandboxTest, AnInterpreterOutsideTheSystemReadsItsLibraryOnly) {
    TempDir prefix("sandbox-prefix");
    std::filesystem::create_directories(prefix.Path("bin"));
    std::filesystem::copy_file("/bin/sh", prefix.Path("bin/sh"));
    prefix.Write("lib/library.txt", "lib\n");
    prefix.Write("notes/secret.txt", "secret\n");
    const std::string interpreter = prefix.Path("bin/sh");
    ASSERT_EQ(sandbox_.Open(workFd_.Get(), work_.Folder(), {}, interpreter, {}),
              platform::SandboxOpen::Ok);
    std::string script = "cat " + prefix.Path("lib/library.txt") + " > seen; cat " +
                         prefix.Path("notes/secret.txt") + " >> seen 2>/dev/null; echo end >> seen";
    platform::Process program = StartIn(sandbox_, {interpreter, "-c", script});
    EXPECT_EQ(program.Wait(10000), platform::WaitResult::Ended);
    program.Close();
    EXPECT_EQ(work_.Read("seen"), "lib\nend\n");
}

// An address-space limit holds for the program and for every process it
// starts (a compiler driver and its passes): past it, allocation fails.
TEST_F(SandboxTest, TheAddressSpaceLimitHoldsForEveryProcessOfTheRun) {
    if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
    platform::SandboxLimits limits;
    limits.addressSpaceBytes = 256ull << 20;
    Open(limits);
    const std::string small = "/usr/bin/python3 -c 'bytearray(40 << 20)'";
    const std::string large = "/usr/bin/python3 -c 'bytearray(400 << 20)' 2>/dev/null";
    struct Case {
        std::string script;
        uint32_t exitCode;
    } cases[] = {
        {small, 0},
        {large, 1},  // MemoryError
        {"/bin/sh -c \"" + large + "\"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Outcome outcome = Run(c.script, 20000);
        EXPECT_EQ(outcome.wait, WaitResult::Ended);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
    }
}

}  // namespace
}  // namespace sandbox_test
