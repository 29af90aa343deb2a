// The outer uid and gid of a root run's programs. Each root run that goes on
// at the same time as others takes its own from a range of ids that own no
// file of the machine, so that the programs of two runs never share an
// owner outside (one run's program, had it a way out, could signal or trace
// the other's). An id is taken with an exclusive lock on a file of its own
// in a folder only root may write; the host holds it for the run's life, so
// a killed run frees its id.
#pragma once

#include "platform/sandbox_step.h"

namespace platform::sandbox {

// ids kBoxIdFirst .. kBoxIdFirst + kBoxIdCount - 1; the last is 2^31 - 2.
inline constexpr unsigned kBoxIdCount = 1024;
inline constexpr unsigned kBoxIdFirst = 2147483646u - (kBoxIdCount - 1);
// Where the locks lie; the folder must be root's and writable by no one else.
inline constexpr const char* kBoxIdFolder = "/run/tarnwell";

// Takes the lowest free id for this process (root only), held until it and
// the processes it starts have ended. False with the step that failed:
// every id taken, a folder that is not safe, a lock file that cannot be
// opened.
bool TakeBoxId(SandboxFailure& failure);

// The id taken; 0 when none was.
unsigned TakenBoxId();

}  // namespace platform::sandbox
