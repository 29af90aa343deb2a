// The sandbox of one run, as the driver uses it: opened over the work folder
// before the first test, each test's program started in it, closed at the
// end of the run. Without the sandbox (the document's m_sandbox off) programs
// start as plain hidden processes.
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
    // is not open. The contract of platform::StartProcess.
    bool Start(const std::vector<std::string>& argv, const std::string& workFolder,
               uint32_t& processId);
    void Close() { sandbox_.Close(); }
    bool IsOpen() const { return sandbox_.IsOpen(); }

  private:
    platform::Sandbox sandbox_;
};

// What the kernel's missing features mean for a run, in the system's words;
// empty when nothing is missing.
std::string SandboxNotice(uint32_t features);

}  // namespace engine
