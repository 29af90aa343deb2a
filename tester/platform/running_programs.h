// The one list of this process's plain programs not yet reaped: the
// programs under test and the tester's own helpers (the sandbox hosts).
// Internal to the platform layer. It is what a stop signal's handler and the
// exit handler end, so it is read without a lock or an allocation; and it is
// what the sweep for strays spares, so a program is on it before a sweep can
// see it.
#pragma once

#include <sys/types.h>

#include <mutex>

namespace platform {

// Notes a program just spawned; helper: one of the tester's own, not a
// program under test. Every program is noted, however many run at once.
void NoteRunning(pid_t pid, bool helper);
// Forgets it, once it has been reaped.
void NoteEnded(pid_t pid);
// Whether pid is a program on the list.
bool IsRunning(pid_t pid);
// How many programs under test are on it (helpers not counted).
int RunningCount();

// Held while a program is spawned and noted, and while strays are swept, so
// that no sweep takes a program just spawned for a stray.
std::unique_lock<std::mutex> LockForSpawn();

// Done before the first program starts: orphaned descendants come to the
// tester (a child subreaper), and the exit handler and the stop signals'
// handlers will end every program still running.
void PrepareForPrograms();

// Kills and reaps every program on the list with its process group, then
// every child of the tester, until none is left. Only calls that a signal
// handler may make. In a child made by fork() the parent's programs are left
// alone: they are not the child's.
void EndEveryProgram();

}  // namespace platform
