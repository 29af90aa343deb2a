// The tester's own helper processes (the sandbox host): started and tracked
// like programs under test, so that no sweep for strays takes them for one,
// and ended with the tester.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// Starts the UTF-8 path with no arguments, descriptor fd as its descriptor
// 3, the standard streams on /dev/null, in a session of its own with no
// controlling terminal.
bool SpawnHelper(const std::string& path, int fd, pid_t& pid);

// Kills and reaps a helper, and then the children it left to the tester.
void EndHelper(pid_t pid);

}  // namespace platform
