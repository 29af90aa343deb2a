// Two runs at once, as two juries' or two contest jobs' would be: outside
// every namespace their programs have two owners (run by root), so that a
// process with one run's uid, had a program found a way to take it, can
// neither signal nor trace the other's; from inside the box neither can
// reach the other, as root or as an ordinary user.
#include "platform/sandbox/box_ids.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "sandbox_fixture.h"

namespace sandbox_test {
namespace {

using platform::sandbox::kBoxIdCount;
using platform::sandbox::kBoxIdFirst;

// Marks no other test's sleep uses, for finding each run's program.
std::string Mark(int run) {
    return std::to_string(2000 + getpid() % 1000000) + "." + std::to_string(run);
}

std::string StatusField(int pid, const std::string& name) {
    std::string status = ReadText("/proc/" + std::to_string(pid) + "/status");
    size_t at = status.find("\n" + name + ":");
    if (at == std::string::npos) return "";
    at = status.find_first_not_of(" \t", at + name.size() + 2);
    return status.substr(at, status.find_first_of(" \t\n", at) - at);
}

// The pid of the one process holding mark, waited for up to 5 s.
int OneWith(const std::string& mark) {
    for (int i = 0; i < 500; ++i) {
        std::vector<int> pids = ProcessesWith(mark);
        if (pids.size() == 1) return pids[0];
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

class TwoRuns : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int run = 0; run < 2; ++run) {
            folderFd_[run].Reset(open(folder_[run].Folder().c_str(), O_RDONLY | O_DIRECTORY));
            ASSERT_EQ(
                box_[run].Open(folderFd_[run].Get(), folder_[run].Folder(), {}, "/bin/sh", {}),
                platform::SandboxOpen::Ok);
        }
    }
    void TearDown() override {
        for (platform::Process& program : program_) program.Close();
        for (platform::Sandbox& box : box_) box.Close();
    }

    // Starts script in run's box; the pid (outside) of its process marked mark.
    int Start(int run, const std::string& script, const std::string& mark) {
        program_[run] = StartIn(box_[run], {"/bin/sh", "-c", script});
        return OneWith(mark);
    }

    TempDir folder_[2] = {TempDir("box-ids-a"), TempDir("box-ids-b")};
    platform::UniqueFd folderFd_[2];
    platform::Sandbox box_[2];
    platform::Process program_[2];
};

// What a process with uid (the first run's) gets trying the second run's
// program: a bit per success, so 0 is the wanted outcome.
int AttackAs(unsigned uid, int victim) {
    pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(uid, uid, uid) != 0 ||
            setresuid(uid, uid, uid) != 0)
            _exit(64);
        int reached = kill(victim, 0) == 0 ? 1 : 0;
        reached |= kill(victim, SIGSTOP) == 0 ? 2 : 0;
        reached |= ptrace(PTRACE_ATTACH, victim, nullptr, nullptr) == 0 ? 4 : 0;
        _exit(reached);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(TwoRuns, HaveTwoOwnersOutsideThatCannotReachEachOther) {
    if (geteuid() != 0) GTEST_SKIP() << "an ordinary user's runs are that user outside";
    int a = Start(0, "exec sleep " + Mark(0), "sleep " + Mark(0));
    int b = Start(1, "exec sleep " + Mark(1), "sleep " + Mark(1));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    unsigned uidA = std::stoul(StatusField(a, "Uid")), uidB = std::stoul(StatusField(b, "Uid"));
    EXPECT_NE(uidA, uidB);
    for (unsigned uid : {uidA, uidB}) {
        EXPECT_GE(uid, kBoxIdFirst);
        EXPECT_LT(uid, kBoxIdFirst + kBoxIdCount);
    }
    EXPECT_EQ(std::stoul(StatusField(a, "Gid")), uidA);
    EXPECT_EQ(AttackAs(uidA, a) & 1, 1) << "the attacker is not the first run's owner";
    EXPECT_EQ(AttackAs(uidA, b), 0) << "the first run's owner reached the second run's program";
    EXPECT_NE(StatusField(b, "State"), "T");
}

// Whether /proc/locks holds a lock of pid's on the file at path.
bool Locks(int pid, const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    char inode[64];
    std::snprintf(inode, sizeof inode, ":%llu ", static_cast<unsigned long long>(st.st_ino));
    std::string owner = " " + std::to_string(pid) + " ";
    std::istringstream locks(ReadText("/proc/locks"));
    for (std::string line; std::getline(locks, line);)
        if (line.find(owner) != std::string::npos && line.find(inode) != std::string::npos)
            return true;
    return false;
}

// The lock of a run's id is held while the run goes on, and freed when its
// host is killed, whatever of the run held the file open.
TEST_F(TwoRuns, AKilledRunFreesItsId) {
    if (geteuid() != 0) GTEST_SKIP() << "an ordinary user's runs are that user outside";
    int a = Start(0, "exec sleep " + Mark(0), "sleep " + Mark(0));
    ASSERT_GT(a, 0);
    int init = std::stoi(StatusField(a, "PPid"));
    int host = std::stoi(StatusField(init, "PPid"));
    std::string lock =
        std::string(platform::sandbox::kBoxIdFolder) + "/box-" + StatusField(a, "Uid");
    ASSERT_TRUE(Locks(host, lock)) << ReadText("/proc/locks");
    ASSERT_EQ(kill(host, SIGKILL), 0);
    EXPECT_TRUE(AllGone("sleep " + Mark(0)));
    bool freed = false;
    for (int i = 0; i < 500 && !freed; ++i) {
        freed = !Locks(host, lock);
        if (!freed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(freed) << ReadText("/proc/locks");
}

// What a root run's programs made in a work folder of its own is its
// owner's when the run ends: the next run has another id, and could not
// change it otherwise. A set-user-ID file made there loses the bit; a link
// is handed back itself, never what it leads to.
TEST_F(TwoRuns, LeaveWhatTheyMadeToTheFoldersOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "an ordinary user's runs are that user outside";
    struct stat passwd;
    ASSERT_EQ(stat("/etc/passwd", &passwd), 0);
    program_[0] =
        StartIn(box_[0], {"/bin/sh", "-c",
                          "echo x > left && mkdir -p d/e && echo y > d/e/inner && "
                          "cp /bin/sh setid && chmod 4755 setid && ln -s /etc/passwd link"});
    ASSERT_EQ(program_[0].Wait(5000), platform::WaitResult::Ended);
    ASSERT_EQ(program_[0].ExitCode(), 0u);
    program_[0].Close();
    box_[0].Close();
    for (const char* name : {"", "left", "d", "d/e", "d/e/inner", "setid", "link"}) {
        struct stat st;
        ASSERT_EQ(lstat((folder_[0].Folder() + name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_uid, 0u) << name;
        EXPECT_EQ(st.st_gid, 0u) << name;
        EXPECT_EQ(st.st_mode & (S_ISUID | S_ISGID), 0u) << name;
    }
    struct stat after;
    ASSERT_EQ(stat("/etc/passwd", &after), 0);
    EXPECT_EQ(after.st_uid, passwd.st_uid);
    EXPECT_EQ(after.st_gid, passwd.st_gid);
    // The next run, with an id of its own, changes what the last one left.
    TempDir unused("box-ids-d");
    platform::UniqueFd fd(open(folder_[0].Folder().c_str(), O_RDONLY | O_DIRECTORY));
    platform::Sandbox next;
    ASSERT_EQ(next.Open(fd.Get(), folder_[0].Folder(), {}, "/bin/sh", {}),
              platform::SandboxOpen::Ok);
    platform::Process again =
        StartIn(next, {"/bin/sh", "-c", "echo z > left && echo z > d/e/inner"});
    ASSERT_EQ(again.Wait(5000), platform::WaitResult::Ended);
    EXPECT_EQ(again.ExitCode(), 0u);
}

TEST_F(TwoRuns, CannotSignalEachOtherFromTheBox) {
    int b = Start(1, "exec sleep " + Mark(1), "sleep " + Mark(1));
    ASSERT_GT(b, 0);
    std::string pid = std::to_string(b);
    program_[0] = StartIn(
        box_[0], {"/bin/sh", "-c", "kill -STOP " + pid + "; kill -9 " + pid + "; kill -STOP -1"});
    EXPECT_EQ(program_[0].Wait(5000), platform::WaitResult::Ended);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ProcessesWith("sleep " + Mark(1)), std::vector<int>{b})
        << "the second run's program died";
    EXPECT_EQ(StatusField(b, "State"), "S") << "the second run's program was stopped";
}

}  // namespace
}  // namespace sandbox_test
