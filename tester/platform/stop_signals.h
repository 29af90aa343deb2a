// Programs still running when the tester is stopped by a signal (Ctrl+C,
// kill, a closed terminal) are ended with it: the exit handler does not run
// then, and a program in a group of its own would not get the terminal's signal.
#pragma once

#include <sys/types.h>

namespace platform {

// Installs the handlers for SIGINT, SIGTERM, SIGHUP and SIGQUIT, where the
// tester has set none of its own. A handler kills the groups of the running
// programs, then lets the signal end the tester as it would have.
void EndProgramsOnStopSignals();

// The programs a handler kills: noted at the start, forgotten at the reap.
void NoteRunning(pid_t pid);
void NoteEnded(pid_t pid);
// After fork(): the parent's programs are not the child's to kill.
void ForgetRunning();

}  // namespace platform
