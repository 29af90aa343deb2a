// One program run in the box to its end: the sandbox opened over a folder
// (or, without it, plain processes in that folder), the program started with
// its streams, waited for in slices with one wait, ended with all it
// started, and its end told. The run driver starts each test's program
// through it, contest mode compiles with it, the import runs the package's
// programs with it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/sandbox.h"
#include "platform/unique_fd.h"

namespace engine {

// What a program run to its end came to.
struct BoxRunEnd {
    bool started = false;
    bool inTime = false;     // ended by itself within the wall time and its CPU time
    bool stopped = false;    // a stop was asked for while it ran
    uint32_t exitCode = 0;   // 128 + N after signal N
    std::string notStarted;  // why it did not start: the sandbox's step or the error
    long long wallMs = 0;
    platform::ProcessUsage usage;

    bool Succeeded() const { return started && inTime && !stopped && exitCode == 0; }
    // User and system time of all its processes; -1: unknown.
    long long CpuMs() const;
    // Out of time (wall or CPU) rather than out of memory or output.
    bool OutOfTime() const;
    // "код завершения 3", "превышено время 2 с"... for a message.
    std::string Described(uint32_t wallMs) const;
};

// What the one wait asks between slices: whether to stop (the program is then
// left running, as one that outlived its time), and how to wait one slice
// (Process::Wait, or an interaction's wait that watches its interactor too).
struct WaitHooks {
    std::function<bool()> stop;
    std::function<platform::WaitResult(platform::Process&, uint32_t)> slice;
    uint32_t sliceMs = 20;
};

// Waits at most ms (kWaitInfinite: no limit) for program in slices.
// Ended, TimePassed (also when stopped: stopped is then set) or Failed.
platform::WaitResult WaitInSlices(platform::Process& program, uint32_t ms, const WaitHooks& hooks,
                                  bool* stopped = nullptr);

class BoxRun {
  public:
    BoxRun() = default;
    BoxRun(const BoxRun&) = delete;
    BoxRun& operator=(const BoxRun&) = delete;

    // The sandbox over the open folder folderFd (folder: its code page 1251
    // path); readable: files and folders its programs may read and execute.
    platform::SandboxOpen Open(int folderFd, const std::string& folder,
                               const std::vector<std::string>& readable,
                               const std::string& interpreter,
                               const platform::SandboxLimits& limits);
    // The same by UTF-8 paths; false with the message in error.
    bool OpenNative(const std::string& folder, const std::vector<std::string>& readable,
                    const platform::SandboxLimits& limits, std::string& error);
    // No sandbox: programs start as plain processes in folder (code page
    // 1251), their resident memory watched against memoryBytes (0: none).
    void OpenPlain(const std::string& folder, uint64_t memoryBytes);

    // Starts argv (code page 1251) as process, the caller's (the run driver
    // holds its test's program), or as the run's own program; 0 or the error
    // number of Process's Start.
    int Start(const std::vector<std::string>& argv, platform::Process& process,
              const platform::StartOptions& options);
    int Start(const std::vector<std::string>& argv, const platform::StartOptions& options) {
        return Start(argv, program_, options);
    }
    // Waits for the run's own program at most wallMs, ends it and tells its end.
    BoxRunEnd Finish(uint32_t wallMs, const WaitHooks& hooks = {});
    BoxRunEnd Run(const std::vector<std::string>& argv, const platform::StartOptions& options,
                  uint32_t wallMs, const WaitHooks& hooks = {});
    // The same by UTF-8 argv: a word code page 1251 cannot hold does not start.
    BoxRunEnd RunNative(const std::vector<std::string>& argv, const platform::StartOptions& options,
                        uint32_t wallMs, const WaitHooks& hooks = {});
    platform::Process& Program() { return program_; }
    // The sandbox itself: the host's step that failed, its notes.
    const platform::Sandbox& Box() const { return sandbox_; }

    // Before each test of a run: fresh folders (Sandbox::Prepare); 0 or the error.
    int Prepare(uint64_t placedBytes, platform::UniqueFd& fresh) {
        return sandboxed_ ? sandbox_.Prepare(placedBytes, fresh) : 0;
    }
    // Ends the program and the sandbox; false when a work folder kept in the
    // box could not be copied back whole.
    bool Close();

    bool Sandboxed() const { return sandboxed_; }
    bool IsOpen() const { return sandbox_.IsOpen(); }
    // Opened with the sandbox, which is gone since.
    bool Lost() const { return sandboxed_ && !sandbox_.IsOpen(); }
    // Why the last Start failed: the sandbox's step, else the error's words.
    const std::string& NotStarted() const { return notStarted_; }
    uint32_t Features() const { return sandbox_.Features(); }
    bool SamplesMemory() const { return sandbox_.SamplesMemory(); }

  private:
    platform::Sandbox sandbox_;
    platform::Process program_;  // after the sandbox: ended before it closes
    bool sandboxed_ = false;
    std::string plainFolder_;
    uint64_t plainMemory_ = 0;
    long long startedAt_ = 0;
    std::string notStarted_;
};

}  // namespace engine
