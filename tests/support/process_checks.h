// Checks on processes that a test started, or that a program under test left.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// True when no process with this id exists, not even as a zombie.
bool IsGone(pid_t pid);

// The children of this process, running or ended but not reaped, each as its
// id and state letter ("12 Z"), from every thread's list.
std::vector<std::string> OwnChildren();
