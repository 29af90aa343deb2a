// The package's own programs (compilers, generators, validators, solutions)
// run in the sandbox, one at a time, over a work folder of the import's:
// they read the system's folders and the files named, and write only there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/sandbox.h"
#include "platform/unique_fd.h"

namespace packages {

struct RunOutcome {
    bool started = false;
    bool inTime = false;    // ended by itself within the time given
    uint32_t exitCode = 0;  // 128 + N after signal N
    long long wallMs = 0;
    long long cpuMs = -1;  // user and system time; -1: unknown
    bool memoryExceeded = false;
    bool outputExceeded = false;
    bool cpuExceeded = false;  // its processes together went past their CPU time
    std::string
        notStarted;  // why it did not start, when it did not: the sandbox's step or the error

    bool Succeeded() const { return started && inTime && exitCode == 0; }
    // "exit code 3", "past 2 s", "past its memory limit"...
    std::string Described(uint32_t timeMs) const;
};

class SandboxRunner {
  public:
    // Opens the sandbox over folder (UTF-8) for programs that may read the
    // files of readable (full paths, UTF-8), under limits.
    bool Open(const std::string& folder, const std::vector<std::string>& readable,
              const platform::SandboxLimits& limits, std::string& error);
    // Starts argv (UTF-8, argv[0] a full path) with its standard streams on
    // the descriptors (-1: /dev/null); Finish waits at most timeMs for it.
    // cpuLimitMs: CPU time of all its processes together; 0: none.
    bool Start(const std::vector<std::string>& argv, int stdinFd, int stdoutFd, int stderrFd,
               uint32_t cpuLimitMs = 0);
    RunOutcome Finish(uint32_t timeMs);
    // The outcome of a program that Start could not start, saying why.
    RunOutcome NotStarted() const;
    RunOutcome Run(const std::vector<std::string>& argv, int stdinFd, int stdoutFd, int stderrFd,
                   uint32_t timeMs, uint32_t cpuLimitMs = 0);
    void Close() { sandbox_.Close(); }

  private:
    platform::Sandbox sandbox_;
    platform::Process process_;  // after the sandbox: ended before it closes
    long long startedAt_ = 0;
    std::string notStarted_;  // why the last Start failed
};

// Opens path for a program's output (made or emptied) or input; -1 on failure.
platform::UniqueFd OpenForWriting(const std::string& path);
platform::UniqueFd OpenForReading(const std::string& path);

// The first lines of a small file of messages, for a refusal.
std::string MessagesHead(const std::string& path, size_t bytes = 2000);

}  // namespace packages
