#include "platform/stop_signals.h"

#include <signal.h>

#include "platform/running_programs.h"

namespace platform {
namespace {

extern "C" void EndRunningAndStop(int signal) {
    EndEveryProgram();
    // SA_RESETHAND has restored the default action: raised again, the signal
    // ends the tester once this handler returns.
    raise(signal);
}

}  // namespace

void EndProgramsOnStopSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction old = {};
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
        struct sigaction action = {};
        action.sa_handler = EndRunningAndStop;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace platform
