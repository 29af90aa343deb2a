// cgroup v2: one folder of the run, under the host's own group where that
// group hands the memory and pids controllers to its children (a delegated
// subtree whose own processes sit in a leaf), else under the hierarchy's
// root (a root run). cpu.stat, cgroup.freeze and cgroup.kill need no
// controller.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/sandbox/cgroup_files.h"
#include "platform/sandbox/control_group.h"

namespace platform::sandbox {
namespace {

// The words of a control file of the folder at path.
std::string Words(const std::string& path, const char* name) {
    UniqueFd fd(open((path + "/" + name).c_str(), O_RDONLY | O_CLOEXEC));
    char buffer[512];
    return ReadControl(fd.Get(), buffer, sizeof buffer) > 0 ? std::string(buffer) : std::string();
}

std::string Trimmed(std::string words) {
    while (!words.empty() && (words.back() == '\n' || words.back() == ' ')) words.pop_back();
    return words;
}

// parent hands memory and pids to its children, or can be made to (the
// kernel refuses while parent, not the root, holds processes of its own).
bool HandsDown(const std::string& parent) {
    std::string offered = Trimmed(Words(parent, "cgroup.controllers"));
    if (!HasWord(offered, "memory") || !HasWord(offered, "pids")) return false;
    std::string handed = Trimmed(Words(parent, "cgroup.subtree_control"));
    if (HasWord(handed, "memory") && HasWord(handed, "pids")) return true;
    UniqueFd control(open((parent + "/cgroup.subtree_control").c_str(), O_WRONLY | O_CLOEXEC));
    return WriteControl(control.Get(), "+memory +pids");
}

class GroupV2 : public ControlGroup {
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
    bool MakeUnder(const std::string& parent, const GroupLimits& limits, SandboxFailure& failure);

    GroupFolder folder_;
    UniqueFd procs_, current_, peak_, events_, cpuStat_, freeze_, kill_, reclaim_;
    // memory.peak can be reset through its descriptor from Linux 6.12 on;
    // before, the peak is the highest charge seen while the test ran.
    bool peakResets_ = false;
    uint64_t seenPeak_ = 0;
    uint64_t oomsBefore_ = 0, oomKillsBefore_ = 0, userBefore_ = 0, systemBefore_ = 0,
             cpuBefore_ = 0;
};

bool GroupV2::Make(const GroupLimits& limits, SandboxFailure& failure) {
    Hierarchy hierarchy;
    if (!FindHierarchy("", hierarchy)) {
        errno = ENOENT;
        return StepFailed(failure, SandboxStep::NoGroupHierarchy, "cgroup2");
    }
    if (!hierarchy.own.empty() && MakeUnder(hierarchy.own, limits, failure)) return true;
    return hierarchy.own != hierarchy.mount && geteuid() == 0 &&
           MakeUnder(hierarchy.mount, limits, failure);
}

bool GroupV2::MakeUnder(const std::string& parent, const GroupLimits& limits,
                        SandboxFailure& failure) {
    if (!HandsDown(parent)) {
        errno = EOPNOTSUPP;
        return StepFailed(failure, SandboxStep::GroupNoController, parent);
    }
    if (!MakeGroupFolder(parent, folder_, failure)) return false;
    path_ = folder_.path;
    // With the cpu controller too, the test weighs on the processors as one
    // process does, however many it has.
    std::string offered = Words(parent, "cgroup.controllers");
    if (HasWord(Trimmed(offered), "cpu")) {
        UniqueFd control(open((parent + "/cgroup.subtree_control").c_str(), O_WRONLY | O_CLOEXEC));
        WriteControl(control.Get(), "+cpu");
    }
    std::string memory = limits.memoryBytes > 0 ? std::to_string(limits.memoryBytes) : "max";
    std::string processes = limits.processes > 0 ? std::to_string(limits.processes) : "max";
    UniqueFd swap = OpenControl(folder_, "memory.swap.max");
    bool set = WriteControl(folder_, "memory.max", memory.c_str()) &&
               (!swap.Valid() || WriteControl(swap.Get(), "0")) &&
               WriteControl(folder_, "pids.max", processes.c_str());
    // An OOM kill takes the whole test, as the end of a test would.
    WriteControl(folder_, "memory.oom.group", "1");
    procs_ = OpenControl(folder_, "cgroup.procs");
    current_ = OpenControl(folder_, "memory.current", false);
    peak_ = OpenControl(folder_, "memory.peak");
    events_ = OpenControl(folder_, "memory.events", false);
    cpuStat_ = OpenControl(folder_, "cpu.stat", false);
    freeze_ = OpenControl(folder_, "cgroup.freeze");
    kill_ = OpenControl(folder_, "cgroup.kill");
    reclaim_ = OpenControl(folder_, "memory.reclaim");
    if (!set || !procs_.Valid() || !current_.Valid() || !events_.Valid() || !cpuStat_.Valid() ||
        !freeze_.Valid()) {
        StepFailed(failure, set ? SandboxStep::OpenGroupFile : SandboxStep::WriteGroupFile, path_);
        Remove();
        return false;
    }
    join_.push_back(procs_.Get());
    kept_ = kKeptMemory | kKeptKernelMemory | kKeptProcesses | kKeptCpu | kKeptEnd;
    return true;
}

bool GroupV2::Reset() {
    // As in v1: a large leftover of an earlier test is given back first.
    uint64_t left = CurrentBytes();
    if (left > (4ull << 20) && reclaim_.Valid())
        WriteControl(reclaim_.Get(), std::to_string(left).c_str());
    peakResets_ = peak_.Valid() && WriteControl(peak_.Get(), "reset");
    seenPeak_ = CurrentBytes();
    oomsBefore_ = oomKillsBefore_ = 0;
    ReadKey(events_.Get(), "oom", oomsBefore_);
    ReadKey(events_.Get(), "oom_kill", oomKillsBefore_);
    ReadKey(cpuStat_.Get(), "usage_usec", cpuBefore_);
    ReadKey(cpuStat_.Get(), "user_usec", userBefore_);
    ReadKey(cpuStat_.Get(), "system_usec", systemBefore_);
    return true;
}

uint64_t GroupV2::CpuUs() {
    uint64_t us = 0;
    ReadKey(cpuStat_.Get(), "usage_usec", us);
    return us > cpuBefore_ ? us - cpuBefore_ : 0;
}

uint64_t GroupV2::CurrentBytes() {
    uint64_t bytes = 0;
    ReadNumber(current_.Get(), bytes);
    if (bytes > seenPeak_) seenPeak_ = bytes;
    return bytes;
}

// The group's OOM killer came (memory.events' "max" counts also the
// times reclaiming page cache made room: no verdict of itself).
bool GroupV2::OverMemory() {
    uint64_t ooms = 0, kills = 0;
    ReadKey(events_.Get(), "oom", ooms);
    ReadKey(events_.Get(), "oom_kill", kills);
    return ooms > oomsBefore_ || kills > oomKillsBefore_;
}

void GroupV2::Freeze(bool frozen) { WriteControl(freeze_.Get(), frozen ? "1" : "0"); }

// cgroup.kill (Linux 5.14) kills every member at once, frozen or not.
void GroupV2::KillMembers() {
    if (!kill_.Valid() || !WriteControl(kill_.Get(), "1")) KillListed(procs_.Get());
}

GroupUsage GroupV2::Usage() {
    GroupUsage usage;
    uint64_t peak = 0, user = 0, system = 0;
    if (peakResets_ && ReadNumber(peak_.Get(), peak)) {
        usage.peakBytes = peak;
    } else {
        CurrentBytes();
        usage.peakBytes = seenPeak_;
    }
    ReadKey(cpuStat_.Get(), "user_usec", user);
    ReadKey(cpuStat_.Get(), "system_usec", system);
    usage.userUs = user > userBefore_ ? user - userBefore_ : 0;
    usage.systemUs = system > systemBefore_ ? system - systemBefore_ : 0;
    usage.memoryExceeded = OverMemory();
    return usage;
}

bool GroupV2::Remove() {
    for (UniqueFd* fd :
         {&procs_, &current_, &peak_, &events_, &cpuStat_, &freeze_, &kill_, &reclaim_})
        fd->Reset();
    join_.clear();
    return RemoveGroupFolder(folder_);
}

}  // namespace

std::unique_ptr<ControlGroup> MakeControlGroupV2(const GroupLimits& limits, SandboxFailure* why) {
    auto group = std::make_unique<GroupV2>();
    SandboxFailure failure;
    if (group->Make(limits, failure)) return group;
    if (why != nullptr) *why = failure;
    return nullptr;
}

}  // namespace platform::sandbox
