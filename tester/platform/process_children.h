// The tester's own child processes, as the kernel lists them. Internal to the
// platform layer: process.cpp uses it to find descendants that left the
// process group of the program that started them.
#pragma once

#include <sys/types.h>

#include <vector>

namespace platform {

// Ids of the children of this process, running or ended but not yet reaped:
// at least all those of its main thread, where orphans handed to it go.
std::vector<pid_t> ListChildPids();

}  // namespace platform
