// Landlock rules for the program under test: read and execute on the
// system's folders and on the files the run names, everything in the work
// folder, nothing else. Built once per run by the sandbox host; each test's
// program enters the ruleset before it executes.
#pragma once

#include <string>
#include <vector>

#include "platform/sandbox_step.h"
#include "platform/unique_fd.h"

namespace platform::sandbox {

// The Landlock version of the running kernel; 0 when it has none.
int LandlockAbi();

struct LandlockRuleset {
    UniqueFd fd;
    bool scoped = false;   // signals and abstract sockets stay inside the run
    bool network = false;  // TCP bind and connect refused
    uint64_t handled = 0;  // the file-system rights it governs
};

// Builds the ruleset. readable: files or folders the program may read and
// execute beyond the system's folders; workFolderFd: the folder it may do
// anything in (-1: none yet), at workPath. False (errno set, the step in
// failure) when Landlock is missing (ENOSYS) or refuses a rule.
bool BuildRuleset(int workFolderFd, const std::string& workPath,
                  const std::vector<std::string>& readable, LandlockRuleset& ruleset,
                  SandboxFailure& failure);

// Adds a folder: everything in it when writable, else reading. Later
// programs that enter the ruleset get it.
bool AddFolderRule(const LandlockRuleset& ruleset, int folderFd, bool writable);

// Puts the calling thread under the ruleset; no_new_privs must be set.
bool EnterRuleset(int rulesetFd);

// The system folders the program may read and execute (those that exist).
const std::vector<std::string>& SystemFolders();

}  // namespace platform::sandbox
