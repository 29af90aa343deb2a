// cgroup v1: a folder of the run in each of the memory, pids, cpuacct and
// freezer hierarchies, under the host's own group where it may write there,
// else under the hierarchy's root (a root run).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/sandbox/cgroup_files.h"
#include "platform/sandbox/control_group.h"

namespace platform::sandbox {
namespace {

constexpr uint64_t kLeftoverBytes = 4ull << 20;
constexpr int kLateFreeMs = 200;

// Room the host's own memory group must keep beside a test's limit for
// the test's group to nest in it: else the outer group's limit, met first,
// would have its OOM killer choose among the tester's processes too.
constexpr uint64_t kTesterRoomBytes = 256ull << 20;

bool RoomFor(const std::string& group, uint64_t memoryBytes) {
    UniqueFd stat(open((group + "/memory.stat").c_str(), O_RDONLY | O_CLOEXEC));
    uint64_t limit = 0;
    if (!ReadKey(stat.Get(), "hierarchical_memory_limit", limit)) return true;
    return limit >= memoryBytes + kTesterRoomBytes;
}

bool MakeIn(const std::string& controller, GroupFolder& folder, SandboxFailure& failure,
            uint64_t memoryBytes = 0) {
    Hierarchy hierarchy;
    if (!FindHierarchy(controller, hierarchy)) {
        errno = ENOENT;
        return StepFailed(failure, SandboxStep::NoGroupHierarchy, controller);
    }
    bool nest =
        !hierarchy.own.empty() && (controller != "memory" || RoomFor(hierarchy.own, memoryBytes));
    if (nest && MakeGroupFolder(hierarchy.own, folder, failure)) return true;
    return hierarchy.own != hierarchy.mount && geteuid() == 0 &&
           MakeGroupFolder(hierarchy.mount, folder, failure);
}

class GroupV1 : public ControlGroup {
  public:
    bool Make(const GroupLimits& limits, SandboxFailure& failure);
    bool Reset() override;
    uint64_t CpuUs() override;
    uint64_t CurrentBytes() override;
    bool OverMemory() override;
    void Freeze(bool frozen) override;
    void KillMembers() override;
    GroupUsage Usage() override;
    bool Remove() override;

  private:
    bool MakeShare(SandboxFailure& failure);
    bool SetLimits(const GroupLimits& limits);
    bool OpenFiles();

    GroupFolder memory_, pids_, cpu_, freezer_, share_;
    UniqueFd procs_[5];
    UniqueFd usage_, maxUsage_, failcnt_, swapMaxUsage_, swapFailcnt_, forceEmpty_, oom_;
    UniqueFd cpuUsage_, cpuSystem_, state_;
    uint64_t oomKillsBefore_ = 0;
};

bool GroupV1::Make(const GroupLimits& limits, SandboxFailure& failure) {
    // The freezer first: what a killed run left frozen there is thawed and
    // killed before the other hierarchies' stale folders are removed.
    bool made = MakeIn("freezer", freezer_, failure) &&
                MakeIn("memory", memory_, failure, limits.memoryBytes) &&
                MakeIn("pids", pids_, failure) && MakeIn("cpuacct", cpu_, failure) &&
                MakeShare(failure);
    path_ = memory_.path;
    if (made && !OpenFiles()) made = StepFailed(failure, SandboxStep::OpenGroupFile, path_);
    if (made && !SetLimits(limits)) made = StepFailed(failure, SandboxStep::WriteGroupFile, path_);
    if (!made) {
        Remove();
        return false;
    }
    kept_ = kKeptMemory | kKeptProcesses | kKeptCpu | kKeptEnd;
    // The kernel charges its own allocations for the group (page tables,
    // pipe buffers, sockets' slabs) into the one charge where it accounts
    // them at all; a kernel booted with cgroup.memory=nokmem shows none.
    UniqueFd kernel = OpenControl(memory_, "memory.kmem.usage_in_bytes", false);
    uint64_t kernelBytes = 0;
    if (kernel.Valid() && ReadNumber(kernel.Get(), kernelBytes)) kept_ |= kKeptKernelMemory;
    return true;
}

// The cpu controller's group, where the machine has one apart from
// cpuacct: the test's processes, however many, then weigh on the
// processors as one process does, so the init that ends the test (and
// everyone else on the machine) keeps its share beside a fork bomb.
bool GroupV1::MakeShare(SandboxFailure& failure) {
    Hierarchy cpu, cpuacct;
    if (!FindHierarchy("cpu", cpu) ||
        (FindHierarchy("cpuacct", cpuacct) && cpu.mount == cpuacct.mount))
        return true;
    return MakeIn("cpu", share_, failure);
}

bool GroupV1::OpenFiles() {
    const GroupFolder* folders[] = {&memory_, &pids_, &cpu_, &freezer_, &share_};
    for (int i = 0; i < 5; ++i) {
        if (!folders[i]->Valid()) continue;
        procs_[i] = OpenControl(*folders[i], "cgroup.procs");
        if (!procs_[i].Valid()) return false;
        join_.push_back(procs_[i].Get());
    }
    usage_ = OpenControl(memory_, "memory.usage_in_bytes", false);
    maxUsage_ = OpenControl(memory_, "memory.max_usage_in_bytes");
    failcnt_ = OpenControl(memory_, "memory.failcnt");
    swapMaxUsage_ = OpenControl(memory_, "memory.memsw.max_usage_in_bytes");
    swapFailcnt_ = OpenControl(memory_, "memory.memsw.failcnt");
    forceEmpty_ = OpenControl(memory_, "memory.force_empty");
    oom_ = OpenControl(memory_, "memory.oom_control", false);
    cpuUsage_ = OpenControl(cpu_, "cpuacct.usage");
    cpuSystem_ = OpenControl(cpu_, "cpuacct.usage_sys", false);
    state_ = OpenControl(freezer_, "freezer.state");
    return usage_.Valid() && maxUsage_.Valid() && failcnt_.Valid() && oom_.Valid() &&
           cpuUsage_.Valid() && state_.Valid();
}

// Swap is off: memory and swap together may hold no more than memory alone
// (where the kernel accounts swap; a machine without swap needs nothing).
bool GroupV1::SetLimits(const GroupLimits& limits) {
    if (limits.memoryBytes > 0) {
        std::string bytes = std::to_string(limits.memoryBytes);
        if (!WriteControl(memory_, "memory.limit_in_bytes", bytes.c_str())) return false;
        UniqueFd swap = OpenControl(memory_, "memory.memsw.limit_in_bytes");
        if (swap.Valid() && !WriteControl(swap.Get(), bytes.c_str())) return false;
        WriteControl(memory_, "memory.swappiness", "0");
    }
    std::string processes = limits.processes > 0 ? std::to_string(limits.processes) : "max";
    return WriteControl(pids_, "pids.max", processes.c_str());
}

bool GroupV1::Reset() {
    uint64_t left = 0;
    // Pages an earlier test left charged (page cache of the files it wrote
    // or read) count into this test's peak: a trivial test leaves under a
    // MiB, which stays (reclaiming it costs more than a whole test); more
    // than that the empty group gives back first.
    if (forceEmpty_.Valid() && ReadNumber(usage_.Get(), left) && left > kLeftoverBytes)
        WriteControl(forceEmpty_.Get(), "0");
    // What the kernel frees after its processes are gone (page tables go
    // after an RCU grace period) may still be charged: a test started on
    // it would meet its limit early. It is waited for, a little.
    for (int ms = 0; ms < kLateFreeMs && ReadNumber(usage_.Get(), left) && left > kLeftoverBytes;
         ++ms)
        usleep(1000);
    bool reset = WriteControl(maxUsage_.Get(), "0") && WriteControl(failcnt_.Get(), "0") &&
                 WriteControl(cpuUsage_.Get(), "0");
    if (swapMaxUsage_.Valid()) WriteControl(swapMaxUsage_.Get(), "0");
    if (swapFailcnt_.Valid()) WriteControl(swapFailcnt_.Get(), "0");
    oomKillsBefore_ = 0;
    ReadKey(oom_.Get(), "oom_kill", oomKillsBefore_);
    return reset;
}

uint64_t GroupV1::CpuUs() {
    uint64_t ns = 0;
    ReadNumber(cpuUsage_.Get(), ns);
    return ns / 1000u;
}

uint64_t GroupV1::CurrentBytes() {
    uint64_t bytes = 0;
    ReadNumber(usage_.Get(), bytes);
    return bytes;
}

// A process of the group killed for want of memory: what the test asked
// for could not be had within the limit, even after the kernel took back
// every page it could. (memory.failcnt counts each time the charge met the
// limit, also when reclaiming page cache made room: no verdict of itself.)
bool GroupV1::OverMemory() {
    uint64_t kills = 0;
    ReadKey(oom_.Get(), "oom_kill", kills);
    return kills > oomKillsBefore_;
}

void GroupV1::Freeze(bool frozen) { WriteControl(state_.Get(), frozen ? "FROZEN" : "THAWED"); }

void GroupV1::KillMembers() { KillListed(procs_[3].Get()); }

GroupUsage GroupV1::Usage() {
    GroupUsage usage;
    ReadNumber(maxUsage_.Get(), usage.peakBytes);
    // The total is what the limit is kept against; the split is the
    // kernel's per-tick guess, so the system part is taken from it.
    uint64_t total = CpuUs(), system = 0;
    if (cpuSystem_.Valid() && ReadNumber(cpuSystem_.Get(), system)) system /= 1000u;
    usage.systemUs = std::min(system, total);
    usage.userUs = total - usage.systemUs;
    usage.memoryExceeded = OverMemory();
    return usage;
}

bool GroupV1::Remove() {
    for (UniqueFd* fd : {&usage_, &maxUsage_, &failcnt_, &swapMaxUsage_, &swapFailcnt_,
                         &forceEmpty_, &oom_, &cpuUsage_, &cpuSystem_, &state_})
        fd->Reset();
    for (UniqueFd& fd : procs_) fd.Reset();
    join_.clear();
    bool removed = true;
    for (GroupFolder* folder : {&memory_, &pids_, &cpu_, &share_, &freezer_})
        removed = RemoveGroupFolder(*folder) && removed;
    return removed;
}

}  // namespace

std::unique_ptr<ControlGroup> MakeControlGroupV1(const GroupLimits& limits, SandboxFailure* why) {
    auto group = std::make_unique<GroupV1>();
    SandboxFailure failure;
    if (group->Make(limits, failure)) return group;
    if (why != nullptr) *why = failure;
    return nullptr;
}

}  // namespace platform::sandbox
