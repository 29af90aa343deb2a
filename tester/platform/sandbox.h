// The sandbox of a run: the program under test is started by a small host
// process (`tarnwell-sandbox`, made once per run) inside new user, PID,
// network, IPC and UTS namespaces, under Landlock rules, a system-call filter
// and resource limits. Its programs are started, waited for and ended as
// platform::Process objects (Process::StartIn). docs/sandbox.md says what is
// guaranteed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kept_folder.h"
#include "platform/process.h"
#include "platform/sandbox_step.h"
#include "platform/unique_fd.h"

namespace platform {

namespace sandbox {
class HostLink;
}
class RunningProgram;

// Enough for a compiler's passes and a language runtime's threads, few
// enough that a fork bomb ends at once.
inline constexpr uint32_t kDefaultSandboxProcesses = 256;

struct SandboxLimits {
    uint64_t outputBytes = 256ull << 20;  // largest file the program may write; 0: none
    uint64_t memoryBytes = 0;             // kept by the control group, else watched; 0: none
    uint64_t stackBytes = 0;              // 0: the system's
    // Address space of every process of the run (RLIMIT_AS, inherited by the
    // processes a program starts, as a compiler's passes); 0: none.
    uint64_t addressSpaceBytes = 0;
    // Processes and threads of a test at once, in the run's user namespace
    // (without one, where the limit would count every process of the user,
    // none is set); 0: no limit of ours.
    uint32_t processes = kDefaultSandboxProcesses;
    // The box makes a fresh work folder for each test (Prepare gives it);
    // the folder given to Open is used only where the kernel offers no box.
    bool freshWorkFolder = false;
    // Without a fresh one: the box shows the run's own folder as a memory
    // file system of the output limit plus what the folder and the input
    // hold, filled from the folder before the first test and copied back
    // by Close, so that no program writes the disk (Prepare gives that
    // folder). Where the kernel offers no box, the folder itself is used.
    bool keepWorkInBox = false;
};

// What a sandbox puts in force, as bits of Features().
enum SandboxFeature : uint32_t {
    kSandboxFiles = 1u << 0,         // Landlock: only system folders, named files, the work folder
    kSandboxNamespaces = 1u << 1,    // no network, own process tree, ends with the tester
    kSandboxSyscalls = 1u << 2,      // the system-call filter
    kSandboxScope = 1u << 3,         // no signals to processes outside the run
    kSandboxNetRules = 1u << 4,      // Landlock refuses TCP bind and connect
    kSandboxBox = 1u << 5,           // a file system of its own: nothing outside resolves
    kSandboxControlGroup = 1u << 6,  // a control group: the kernel keeps KernelLimits()
};
inline constexpr uint32_t kSandboxAll = (1u << 7) - 1;

// The limits the kernel keeps for each test, as bits of KernelLimits(): a
// control group's. What is missing, the host's watch samples from /proc
// ("memory: sampled"), or no one keeps.
enum SandboxKernelLimit : uint32_t {
    kKernelMemory = 1u << 0,          // every page charged to the test: its limit and peak
    kKernelMemoryOfKernel = 1u << 1,  // kernel memory (page tables, pipes) in that charge
    kKernelProcesses = 1u << 2,       // the `processes` limit
    kKernelCpuTime = 1u << 3,         // the CPU time of all the test's processes
    kKernelEnd = 1u << 4,             // a test's processes frozen and killed at once
};

enum class SandboxOpen {
    Ok,
    NoHost,           // the host program is missing or cannot be started
    HostFailed,       // it started but could not set the run up (Failure() says where)
    OtherHost,        // it is another build's, whose protocol differs: refused
    NoFileIsolation,  // the kernel offers no Landlock: the run must not go on
    // A work folder to keep in the box holds more than its memory may
    // (KeptFolder::kMaxBytes, kMaxEntries).
    WorkFolderTooLarge,
};

class Sandbox {
  public:
    Sandbox() = default;
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;
    ~Sandbox() { Close(); }

    // Makes the run's sandbox over the open work folder workFolderFd (path:
    // its code page 1251 path, for the program's HOME and TMPDIR). readable:
    // files the program may read and execute (its own file, a script);
    // interpreter: an interpreter, which may also read its installation.
    SandboxOpen Open(int workFolderFd, const std::string& workFolderPath,
                     const std::vector<std::string>& readable, const std::string& interpreter,
                     const SandboxLimits& limits);
    bool IsOpen() const;
    uint32_t Features() const { return features_; }
    uint32_t KernelLimits() const { return kernelLimits_; }
    // The memory of a test is sampled from /proc by the host's watch: no
    // control group keeps it, so what a test holds between two samples, and
    // what no process shows, the limit does not see exactly.
    bool SamplesMemory() const { return IsOpen() && (kernelLimits_ & kKernelMemory) == 0; }
    // The host went away after the sandbox was opened, or its watch could
    // no longer see the test's processes: no program may be started until
    // it is opened again.
    bool Lost() const;
    // The step at which the last Open, Prepare or start failed in the host
    // (none when the host gave no step, or went away without a word), or
    // at which Close could not copy back the kept folder.
    const SandboxFailure& Failure() const { return failure_; }
    // What the open sandbox goes without, and why (no namespaces, no
    // control group): the host's steps that failed and were not fatal.
    const std::vector<SandboxFailure>& Notes() const { return notes_; }

    // Before each test: fresh folders for it (the box's /tmp, and a work
    // folder when freshWorkFolder was asked for and the box has one: then
    // workFd receives it). placedBytes: what the caller will put there.
    // 0, or the error number: EPIPE when the host is gone, EBUSY while a
    // program runs.
    int Prepare(uint64_t placedBytes, UniqueFd& workFd);

    // Ends everything the run started (a Process still holding a program of
    // it gets that program's end) and the host. A work folder kept in the
    // box is copied back first; false when some of it could not be (errno).
    bool Close();

  private:
    friend class Process;
    // Process::StartIn: one program of the sandbox at a time.
    int StartProgram(const std::vector<std::string>& argv, const StartOptions& options,
                     std::unique_ptr<RunningProgram>& program);

    bool Ask(const std::string& packet, const std::vector<int>& fds, uint32_t replyType,
             int32_t& error, std::vector<UniqueFd>& received);
    SandboxOpen AwaitReady();

    bool TakeKeptFolder(const UniqueFd& boxFolder);
    void NoteKeptFailure(SandboxStep step);

    // The socket to the host, shared with the Process holding its program.
    std::shared_ptr<sandbox::HostLink> link_;
    Process host_;  // tarnwell-sandbox
    // The run's own work folder kept in the box: the folder itself, and the
    // box's copy of it once Prepare gave it.
    UniqueFd ownFolder_, boxFolder_;
    KeptFolder kept_;
    uint64_t keptBytes_ = 0;   // what the folder held when the run began
    uint64_t mostPlaced_ = 0;  // the largest input placed so far
    uint32_t features_ = 0;
    uint32_t kernelLimits_ = 0;
    uint32_t started_ = 0;  // programs started by this object, for their ids
    std::string hostPath_;
    SandboxFailure failure_;
    std::vector<SandboxFailure> notes_;
};

// Opens a folder (code page 1251 path) for the sandbox's rules; -1 on failure.
UniqueFd OpenFolder(const std::string& path);

// Tests run the host as on a kernel without namespaces.
void SetSandboxNamespacesForTests(bool allowed);
// Tests run the host as on a kernel that lacks the mechanisms of missing
// (kSandboxFiles, kSandboxNamespaces, kSandboxSyscalls, kSandboxControlGroup);
// 0 restores all.
void SetSandboxMissingForTests(uint32_t missing);
// Tests run the host with its watch blinded: it has room for no descriptor
// beyond the one it opens first, as a program that lowered its limit would
// have left it.
void SetSandboxBlindWatchForTests(bool blind);

}  // namespace platform
