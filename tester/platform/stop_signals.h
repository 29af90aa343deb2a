// Programs still running when the tester is stopped by a signal (Ctrl+C,
// kill, a closed terminal) are ended with it: the exit handler does not run
// then, and a program in a group of its own would not get the terminal's signal.
#pragma once

namespace platform {

// Installs the handlers for SIGINT, SIGTERM, SIGHUP and SIGQUIT, where the
// tester has set none of its own. A handler ends the running programs
// (EndEveryProgram, platform/running_programs.h), then lets the signal end
// the tester as it would have.
void EndProgramsOnStopSignals();

}  // namespace platform
