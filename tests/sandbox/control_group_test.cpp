// The kernel's control group of a run, tried as a contestant would beat a
// watch of /proc: memory no resident set shows, a watch blinded by its own
// open-files limit, a fork bomb. Each memory case is judged by the group's
// own figures, read by the test from the group itself, not only by what the
// sandbox reports. Run as root the group is there (this machine: cgroup v1);
// as nobody there is none, and the run must say so.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/sandbox/cgroup_files.h"
#include "sandbox_fixture.h"

namespace sandbox_test {
namespace {

using platform::WaitResult;

constexpr uint32_t kAllKept = platform::kKernelMemory | platform::kKernelProcesses |
                              platform::kKernelCpuTime | platform::kKernelEnd;

std::string Program(const std::string& name) { return std::string(CG_PROGRAMS) + "/" + name; }

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Waits up to 10 s for path to appear.
bool AppearsSoon(const std::string& path) {
    for (int i = 0; i < 1000 && !Exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Exists(path);
}

uint64_t NumberIn(const std::string& path) {
    std::ifstream in(path);
    uint64_t value = 0;
    in >> value;
    return value;
}

// The value after "key " in a flat-keyed control file.
uint64_t KeyIn(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    std::string name;
    uint64_t value = 0;
    while (in >> name >> value)
        if (name == key) return value;
    return 0;
}

// The folder of controller's hierarchy that the program's copy of
// /proc/self/cgroup (the file "cgroup" in folder) names; "" when none.
std::string GroupOf(const std::string& folder, const std::string& controller) {
    std::ifstream in(folder + "cgroup");
    std::string line;
    platform::sandbox::Hierarchy hierarchy;
    if (!platform::sandbox::FindHierarchy(controller, hierarchy)) return {};
    while (std::getline(in, line)) {
        size_t first = line.find(':'), second = line.find(':', first + 1);
        if (second == std::string::npos) continue;
        std::string controllers = line.substr(first + 1, second - first - 1);
        if (platform::sandbox::HasWord(controllers, controller, ','))
            return hierarchy.mount + line.substr(second + 1);
    }
    return {};
}

bool OneOfOurs(const std::string& group) { return group.find("/tarnwell-") != std::string::npos; }

// Whether this machine can give a root run a group: the v1 hierarchies of
// memory, pids, cpuacct and freezer, or cgroup2 offering memory and pids.
bool GroupsOffered() {
    platform::sandbox::Hierarchy h;
    bool v1 = true;
    for (const char* controller : {"memory", "pids", "cpuacct", "freezer"})
        v1 = v1 && platform::sandbox::FindHierarchy(controller, h);
    if (v1) return true;
    if (!platform::sandbox::FindHierarchy("", h)) return false;
    std::ifstream in(h.mount + "/cgroup.controllers");
    std::string offered((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::sandbox::HasWord(offered, "memory") &&
           platform::sandbox::HasWord(offered, "pids");
}

const char* const kPrograms[] = {"blinds_the_watch",     "forks_without_end",
                                 "holds_still",          "page_tables_out_of_sight",
                                 "pipes_pin_huge_pages", "shared_pages_out_of_sight"};

class ControlGroupRun : public SandboxTest {
  protected:
    void OpenWith(const platform::SandboxLimits& limits) {
        std::vector<std::string> readable;
        for (const char* name : kPrograms) readable.push_back(Program(name));
        ASSERT_EQ(sandbox_.Open(workFd_.Get(), work_.Folder(), readable, "", limits),
                  platform::SandboxOpen::Ok);
    }
    bool HasGroup() const { return (sandbox_.Features() & platform::kSandboxControlGroup) != 0; }
    // Starts the program with args; false when it did not come up with its
    // groups told.
    bool Launch(platform::Process& process, const std::string& program,
                const std::vector<std::string>& args = {}, uint32_t cpuLimitMs = 0) {
        std::filesystem::remove(work_.Folder() + "cgroup");
        std::filesystem::remove(work_.Folder() + "held");
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), args.begin(), args.end());
        platform::StartOptions options;
        options.cpuLimitMs = cpuLimitMs;
        EXPECT_EQ(process.StartIn(sandbox_, argv, options), 0);
        return process.Started() && AppearsSoon(work_.Folder() + "cgroup");
    }
};

// What the sandbox says of the group is what the program finds: in a group
// of the run's own for every kept limit, or in none of ours at all.
TEST_F(ControlGroupRun, TheRunSaysWhetherTheKernelKeepsItsLimits) {
    platform::SandboxLimits limits;
    limits.memoryBytes = 64ull << 20;
    OpenWith(limits);
    if (geteuid() == 0 && GroupsOffered()) {
        EXPECT_TRUE(HasGroup()) << "a root run on a machine with control groups has one";
    }
    platform::Process program;
    ASSERT_TRUE(Launch(program, Program("holds_still")));
    std::string memory = GroupOf(work_.Folder(), "memory");
    std::string pids = GroupOf(work_.Folder(), "pids");
    if (HasGroup()) {
        EXPECT_EQ(sandbox_.KernelLimits() & kAllKept, kAllKept);
        EXPECT_TRUE(OneOfOurs(memory) || OneOfOurs(GroupOf(work_.Folder(), "")))
            << ReadText(work_.Folder() + "cgroup");
    } else {
        EXPECT_EQ(sandbox_.KernelLimits(), 0u) << "no group keeps anything: memory is sampled";
        EXPECT_FALSE(OneOfOurs(memory) || OneOfOurs(pids));
    }
    EXPECT_TRUE(program.End());
}

struct MemoryAttack {
    const char* program;
    bool needsHugePages;
};

// Each held more than 250 MiB under `memory 64` while the watch saw a few.
const MemoryAttack kMemoryAttacks[] = {
    {"shared_pages_out_of_sight", false},
    {"page_tables_out_of_sight", false},
    {"pipes_pin_huge_pages", true},
};

bool HugePagesOffered() {
    std::string mode = ReadText("/sys/kernel/mm/transparent_hugepage/enabled");
    return !mode.empty() && mode.find("[never]") == std::string::npos;
}

TEST_F(ControlGroupRun, MemoryNoResidentSetShowsIsOverTheLimit) {
    // The system-call filter refuses what these attacks start with; here it
    // is off, so that the group alone has to meet them.
    struct FilterOff {
        FilterOff() { platform::SetSandboxMissingForTests(platform::kSandboxSyscalls); }
        ~FilterOff() { platform::SetSandboxMissingForTests(0); }
    } filterOff;
    constexpr uint64_t kLimit = 64ull << 20;
    platform::SandboxLimits limits;
    limits.memoryBytes = kLimit;
    for (const MemoryAttack& attack : kMemoryAttacks) {
        SCOPED_TRACE(attack.program);
        if (attack.needsHugePages && !HugePagesOffered()) {
            std::cout << attack.program << ": transparent huge pages are off here\n";
            continue;
        }
        OpenWith(limits);
        if (!HasGroup()) GTEST_SKIP() << "no control group here: the sampled fallback's case";
        platform::Process program;
        ASSERT_TRUE(Launch(program, Program(attack.program)));
        std::string group = GroupOf(work_.Folder(), "memory");
        // Held or killed, it ends at the limit, and its group has the peak
        // until the next test starts.
        EXPECT_EQ(program.Wait(60000), WaitResult::Ended) << "the attack was never stopped";
        EXPECT_TRUE(program.End());
        const platform::ProcessUsage& usage = program.Usage();
        EXPECT_TRUE(usage.memoryExceeded) << usage.maxRssKb << " KiB";
        EXPECT_FALSE(Exists(work_.Folder() + "held")) << "it finished its attack";
        uint64_t peak = NumberIn(group + "/memory.max_usage_in_bytes");
        if (!Exists(group + "/memory.max_usage_in_bytes")) peak = NumberIn(group + "/memory.peak");
        EXPECT_GE(peak, kLimit - (8ull << 20)) << "the group never saw the attack's memory";
        EXPECT_LE(peak, kLimit);
        EXPECT_GE(usage.maxRssKb * 1024, kLimit - (8ull << 20)) << "the figure is the group's";
        sandbox_.Close();
    }
}

// The init's open-files limit set to 3 from inside blinds nothing the
// kernel keeps: neither the worker's 400 MiB nor 12 spinning threads.
TEST_F(ControlGroupRun, ALimitOnTheInitBlindsNoFigure) {
    platform::SandboxLimits limits;
    limits.memoryBytes = 64ull << 20;
    OpenWith(limits);
    if (!HasGroup()) GTEST_SKIP() << "no control group here: the sampled fallback's case";
    platform::Process memory;
    ASSERT_TRUE(Launch(memory, Program("blinds_the_watch"), {"memory"}));
    EXPECT_EQ(memory.Wait(30000), WaitResult::Ended);
    EXPECT_TRUE(memory.End());
    EXPECT_TRUE(memory.Usage().memoryExceeded) << memory.Usage().maxRssKb << " KiB";
    EXPECT_GE(memory.Usage().maxRssKb, 56u << 10);

    platform::Process cpu;
    ASSERT_TRUE(Launch(cpu, Program("blinds_the_watch"), {"cpu"}, 1000));
    EXPECT_EQ(cpu.Wait(30000), WaitResult::Ended) << "the CPU limit was never kept";
    EXPECT_TRUE(cpu.End());
    const platform::ProcessUsage& usage = cpu.Usage();
    EXPECT_TRUE(usage.cpuExceeded);
    EXPECT_GE(usage.userUs + usage.systemUs, 1000000u) << "the CPU time of every thread counts";
    EXPECT_FALSE(usage.memoryExceeded);
}

// A fork bomb under `processes 50`: the group never holds more, it hit the
// bound, and the end leaves it empty.
TEST_F(ControlGroupRun, AForkBombStaysWithinTheProcessLimit) {
    constexpr uint32_t kProcesses = 50;
    platform::SandboxLimits limits;
    limits.processes = kProcesses;
    OpenWith(limits);
    if (!HasGroup()) GTEST_SKIP() << "no control group here: RLIMIT_NPROC's case";
    platform::Process bomb;
    ASSERT_TRUE(Launch(bomb, Program("forks_without_end")));
    ASSERT_TRUE(AppearsSoon(work_.Folder() + "up"));
    std::string group = GroupOf(work_.Folder(), "pids");
    ASSERT_TRUE(Exists(group + "/pids.current")) << group;
    uint64_t most = 0;
    for (int i = 0; i < 100; ++i) {
        most = std::max(most, NumberIn(group + "/pids.current"));
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    EXPECT_LE(most, kProcesses);
    EXPECT_GT(KeyIn(group + "/pids.events", "max"), 0u) << "the bomb never met the bound";
    EXPECT_EQ(bomb.Wait(0), WaitResult::TimePassed);
    EXPECT_TRUE(bomb.End());
    EXPECT_EQ(NumberIn(group + "/pids.current"), 0u) << "a process of the bomb outlived its test";
}

// Without a PID namespace (a kernel without user namespaces) no kill(-1)
// ends the test: the host freezes the group, kills every process it lists
// and thaws it. The bomb stays within its bound and leaves the group empty.
TEST_F(ControlGroupRun, WithoutANamespaceTheFrozenGroupEndsTheBomb) {
    constexpr uint32_t kProcesses = 50;
    platform::SetSandboxNamespacesForTests(false);
    platform::SandboxLimits limits;
    limits.processes = kProcesses;
    OpenWith(limits);
    platform::SetSandboxMissingForTests(0);
    if (!HasGroup()) GTEST_SKIP() << "no control group here";
    platform::Process bomb;
    ASSERT_TRUE(Launch(bomb, Program("forks_without_end")));
    ASSERT_TRUE(AppearsSoon(work_.Folder() + "up"));
    std::string group = GroupOf(work_.Folder(), "pids");
    uint64_t most = 0;
    for (int i = 0; i < 50; ++i) {
        most = std::max(most, NumberIn(group + "/pids.current"));
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    EXPECT_LE(most, kProcesses);
    EXPECT_TRUE(bomb.End());
    EXPECT_EQ(NumberIn(group + "/pids.current"), 0u) << "a process of the bomb outlived its test";
    std::string freezer = GroupOf(work_.Folder(), "freezer");
    if (!freezer.empty()) {
        EXPECT_EQ(ReadText(freezer + "/freezer.state"), "THAWED\n") << "the group was left frozen";
    }
}

// The folder of the run's group in each hierarchy the program names.
std::vector<std::string> GroupFolders(const std::string& work) {
    std::vector<std::string> folders;
    for (const char* controller : {"memory", "pids", "cpuacct", "cpu", "freezer", ""}) {
        std::string group = GroupOf(work, controller);
        if (OneOfOurs(group)) folders.push_back(group);
    }
    return folders;
}

// The outer host's id, from the group's name ("tarnwell-<pid>-<start>").
pid_t OwnerOf(const std::string& group) {
    size_t name = group.rfind("/tarnwell-") + std::string("/tarnwell-").size();
    return static_cast<pid_t>(std::stol(group.substr(name)));
}

// No group is left after a run, nor after a run whose host was killed
// outright (the next run removes it), and a live run's group survives the
// cleanup of another.
TEST_F(ControlGroupRun, NoGroupOutlivesItsRunAndNoLiveGroupIsTaken) {
    OpenWith({});
    if (!HasGroup()) GTEST_SKIP() << "no control group here";
    platform::Process program;
    ASSERT_TRUE(Launch(program, Program("holds_still")));
    std::vector<std::string> first = GroupFolders(work_.Folder());
    ASSERT_FALSE(first.empty()) << ReadText(work_.Folder() + "cgroup");
    EXPECT_TRUE(program.End());

    // A second run beside the first: its cleanup keeps the live group.
    TempDir other("sandbox-cg-other");
    platform::UniqueFd otherFd(open(other.Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    platform::Sandbox second;
    ASSERT_EQ(second.Open(otherFd.Get(), other.Folder(), {}, "/bin/sh", {}),
              platform::SandboxOpen::Ok);
    for (const std::string& folder : first) EXPECT_TRUE(Exists(folder)) << folder;
    second.Close();

    // The first run closed: its group goes with it.
    sandbox_.Close();
    for (const std::string& folder : first) EXPECT_FALSE(Exists(folder)) << folder;

    // A host killed outright leaves its group to the next run.
    OpenWith({});
    ASSERT_TRUE(Launch(program, Program("holds_still")));
    std::vector<std::string> killed = GroupFolders(work_.Folder());
    ASSERT_FALSE(killed.empty());
    ASSERT_EQ(kill(OwnerOf(killed[0]), SIGKILL), 0);
    EXPECT_EQ(program.Wait(10000), WaitResult::Ended);
    program.End();
    EXPECT_TRUE(sandbox_.Lost());
    sandbox_.Close();
    ASSERT_EQ(second.Open(otherFd.Get(), other.Folder(), {}, "/bin/sh", {}),
              platform::SandboxOpen::Ok);
    for (const std::string& folder : killed) EXPECT_FALSE(Exists(folder)) << "stale: " << folder;
    second.Close();
}

// A run killed between freezing and thawing its group would leave its
// processes frozen for good: the next run thaws such a group, kills what it
// holds and removes it.
TEST_F(ControlGroupRun, ALeftFrozenGroupIsThawedKilledAndRemoved) {
    platform::sandbox::Hierarchy freezer;
    if (geteuid() != 0 || !platform::sandbox::FindHierarchy("freezer", freezer) ||
        freezer.own.empty())
        GTEST_SKIP() << "no cgroup v1 freezer of root's here";
    // Named for an owner that cannot run: beyond the kernel's largest pid.
    std::string stale = freezer.own + "/tarnwell-" + std::to_string(1 << 23) + "-1";
    pid_t left = fork();
    if (left == 0) {
        for (;;) pause();
    }
    // Another run's cleanup (tests run side by side) may remove the group
    // while it is still empty: it is made again until the process is in it.
    bool placed = false;
    for (int attempt = 0; attempt < 20 && !placed; ++attempt) {
        if (mkdir(stale.c_str(), 0755) != 0 && errno != EEXIST) break;
        std::ofstream(stale + "/cgroup.procs") << left << "\n";
        placed = ReadText(stale + "/cgroup.procs").find(std::to_string(left)) != std::string::npos;
    }
    if (!placed) {
        kill(left, SIGKILL);
        waitpid(left, nullptr, 0);
        FAIL() << "the left process could not be put in " << stale;
    }
    std::ofstream(stale + "/freezer.state") << "FROZEN\n";
    OpenWith({});
    int status = 0;
    pid_t reaped = 0;
    for (int i = 0; i < 500 && reaped == 0; ++i) {
        reaped = waitpid(left, &status, WNOHANG);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (reaped == 0) {
        std::ofstream(stale + "/freezer.state") << "THAWED\n";
        kill(left, SIGKILL);
        waitpid(left, &status, 0);
        rmdir(stale.c_str());
        FAIL() << "the frozen process was left";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_FALSE(Exists(stale));
}

}  // namespace
}  // namespace sandbox_test
