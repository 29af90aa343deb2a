#include "support/process_checks.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

bool IsGone(pid_t pid) {
    bool noSignal = kill(pid, 0) == -1 && errno == ESRCH;
    return noSignal && access(("/proc/" + std::to_string(pid)).c_str(), F_OK) != 0;
}
