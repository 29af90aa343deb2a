// The sandbox of one run, as the driver uses it: opened over the work folder
// before the first test, each test's program started in it, closed at the
// end of the run, under the task's limits. Without the sandbox (the front
// end's choice or the task's) programs start as plain hidden processes, whose
// resident memory is watched while they are waited for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sandbox.h"

namespace engine {

class CZelmarDoc;

class RunSandbox {
  public:
    // Opens the sandbox for doc's program over the open work folder. False
    // with the message to show in problem when the run must not go on;
    // notice is what the kernel lacks, said once per tester process (empty
    // otherwise).
    bool Open(const CZelmarDoc& doc, int workFolderFd, const std::string& workFolder,
              std::string& problem, std::string& notice);
    // Starts argv in the sandbox, or as a plain process in workFolder when it
    // is not open, standard input, output and error from stdinFd, stdoutFd
    // and stderrFd (-1: /dev/null). The contract of platform::StartProcess.
    bool Start(const std::vector<std::string>& argv, const std::string& workFolder,
               uint32_t& processId, int stdinFd = -1, int stdoutFd = -1, int stderrFd = -1);
    void Close() { sandbox_.Close(); }
    bool IsOpen() const { return sandbox_.IsOpen(); }

  private:
    platform::Sandbox sandbox_;
    uint64_t memoryBytes_ = 0;  // the task's memory limit, for plain runs
};

// What the kernel's missing features mean for a run, in the system's words;
// empty when nothing is missing.
std::string SandboxNotice(uint32_t features);

}  // namespace engine
