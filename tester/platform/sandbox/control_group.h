// The kernel's control group of a run's tests: every process of a test
// joins it before it runs any code of the program, and the kernel keeps
// what no watch of /proc can: every page charged to the test (shared
// memory, page tables, pipe buffers, kernel memory), its processes bounded,
// its CPU time added up, and all of it frozen and killed at once at the
// end. One group serves the whole run: it is emptied and reset before each
// test (docs/sandbox.md says why this beats a fresh group per test).
//
// cgroup v2 where the host may write a subtree with the memory and pids
// controllers; cgroup v1 (memory, pids, cpuacct, freezer) for a root run;
// none otherwise, and then the host's watch keeps the limits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sandbox_step.h"

namespace platform::sandbox {

// What a group keeps in force, as bits (kReady's `limits`).
enum KeptLimit : uint32_t {
    kKeptMemory = 1u << 0,        // the charge of every page, limit and peak
    kKeptKernelMemory = 1u << 1,  // kernel memory counted in that charge
    kKeptProcesses = 1u << 2,     // the number of processes and threads
    kKeptCpu = 1u << 3,           // the CPU time of all the test's processes
    kKeptEnd = 1u << 4,           // every process frozen and killed at once
};

enum class GroupKind { Any, V1, V2 };

struct GroupLimits {
    uint64_t memoryBytes = 0;  // 0: none (the peak is still measured)
    uint32_t processes = 0;    // 0: none
};

// What a test used, read once every process of it is gone.
struct GroupUsage {
    uint64_t peakBytes = 0;
    uint64_t userUs = 0;
    uint64_t systemUs = 0;
    bool memoryExceeded = false;
};

class ControlGroup {
  public:
    virtual ~ControlGroup() = default;

    uint32_t Kept() const { return kept_; }
    // Its folder (v1: in the memory hierarchy), for what a failure names.
    const std::string& Path() const { return path_; }
    // Descriptors of the group's cgroup.procs files: a process joins the
    // group by writing "0" to each. Meant for the clone that becomes the
    // program, before it executes: system calls only.
    const std::vector<int>& JoinFds() const { return join_; }

    // Before each test, with the group empty: what the last test left
    // charged is reclaimed, and the peak, the over-limit counts and the CPU
    // time start again from what the group holds now.
    virtual bool Reset() = 0;
    // While the test runs: its CPU time so far, its charge now, whether it
    // has been at its memory limit.
    virtual uint64_t CpuUs() = 0;
    virtual uint64_t CurrentBytes() = 0;
    virtual bool OverMemory() = 0;
    // Ending a test where no PID namespace ends it: the group frozen, every
    // member killed, the group thawed so that the kills take effect. The
    // caller reaps.
    virtual void Freeze(bool frozen) = 0;
    virtual void KillMembers() = 0;
    virtual GroupUsage Usage() = 0;
    // After the run, once its processes are gone: false when a folder
    // stays.
    virtual bool Remove() = 0;

  protected:
    uint32_t kept_ = 0;
    std::string path_;
    std::vector<int> join_;
};

// The run's group, of kind or (Any) the first the machine lets this
// process have; nullptr where none can be had, and then why (the v1
// hierarchies' step where they are mounted, else v2's) in *why.
std::unique_ptr<ControlGroup> MakeControlGroup(const GroupLimits& limits,
                                               GroupKind kind = GroupKind::Any,
                                               SandboxFailure* why = nullptr);

// Each kind alone; nullptr where the machine lacks it, the step in *why.
std::unique_ptr<ControlGroup> MakeControlGroupV1(const GroupLimits& limits,
                                                 SandboxFailure* why = nullptr);
std::unique_ptr<ControlGroup> MakeControlGroupV2(const GroupLimits& limits,
                                                 SandboxFailure* why = nullptr);

}  // namespace platform::sandbox
