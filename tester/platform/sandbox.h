// The sandbox of a run: the program under test is started by a small host
// process (`tarnwell-sandbox`, made once per run) inside new user, PID,
// network, IPC and UTS namespaces, under Landlock rules, a system-call filter
// and resource limits. Its processes are known by ids that WaitProcess,
// GetExitCode, TerminateProcessById and CloseProcess of process.h take like
// those of StartProcess. docs/sandbox.md says what is guaranteed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/unique_fd.h"

namespace platform {

struct SandboxLimits {
    uint64_t outputBytes = 256ull << 20;  // largest file the program may write; 0: none
    uint64_t memoryBytes = 0;             // resident memory, watched by the host; 0: none
    uint64_t stackBytes = 0;              // 0: the system's
    // Address space of every process of the run (RLIMIT_AS, inherited by the
    // processes a program starts, as a compiler's passes); 0: none.
    uint64_t addressSpaceBytes = 0;
};

// What a sandbox puts in force, as bits of Features().
enum SandboxFeature : uint32_t {
    kSandboxFiles = 1u << 0,       // Landlock: only system folders, named files, the work folder
    kSandboxNamespaces = 1u << 1,  // no network, own process tree, ends with the tester
    kSandboxSyscalls = 1u << 2,    // the system-call filter
    kSandboxScope = 1u << 3,       // no signals to processes outside the run
    kSandboxNetRules = 1u << 4,    // Landlock refuses TCP bind and connect
};
inline constexpr uint32_t kSandboxAll = (1u << 5) - 1;

enum class SandboxOpen {
    Ok,
    NoHost,           // the host program is missing or cannot be started
    HostFailed,       // it started but could not set the run up
    NoFileIsolation,  // the kernel offers no Landlock: the run must not go on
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
    bool IsOpen() const { return socket_.Valid(); }
    uint32_t Features() const { return features_; }

    // Starts argv (code page 1251; argv[0] a full path) in the work folder,
    // standard input, output and error from stdinFd, stdoutFd and stderrFd
    // (-1: /dev/null). The contract of StartProcess: one program at a time.
    bool Start(const std::vector<std::string>& argv, uint32_t& processId, int stdinFd = -1,
               int stdoutFd = -1, int stderrFd = -1);

    // Ends everything the run started and the host.
    void Close();

    // The parts of the process interface for an id this sandbox gave.
    uint32_t Wait(uint32_t ms);
    bool ExitCode(uint32_t& code);
    int Terminate();
    void Forget();
    bool Usage(ProcessUsage& usage) const;

  private:
    bool Receive(int ms);
    void Take(const std::string& packet);

    UniqueFd socket_;
    int hostPid_ = 0;
    uint32_t features_ = 0;
    uint32_t id_ = 0;  // the running program's id; 0: none
    bool ended_ = false;
    bool killed_ = false;
    uint32_t exitCode_ = 0;
    ProcessUsage usage_;
};

// Opens a folder (code page 1251 path) for the sandbox's rules; -1 on failure.
UniqueFd OpenFolder(const std::string& path);

// Tests run the host as on a kernel without namespaces.
void SetSandboxNamespacesForTests(bool allowed);
// Tests run the host as on a kernel that lacks the mechanisms of missing
// (kSandboxFiles, kSandboxNamespaces, kSandboxSyscalls); 0 restores all.
void SetSandboxMissingForTests(uint32_t missing);

}  // namespace platform
