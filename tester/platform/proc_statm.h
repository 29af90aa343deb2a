// The resident set of a process as its /proc statm file gives it: the one
// reader of that file, for the tester's watch of plain programs and the
// sandbox host's of the box.
#pragma once

#include <cstdint>

namespace platform {

// Resident pages from the statm file at path, relative to the folder dirFd
// (AT_FDCWD for a full path); 0 when it cannot be read (the process ended).
uint64_t StatmResidentPages(int dirFd, const char* path);

}  // namespace platform
