// Checks on processes that a test started, or that a program under test left.
#pragma once

#include <sys/types.h>

// True when no process with this id exists, not even as a zombie.
bool IsGone(pid_t pid);
