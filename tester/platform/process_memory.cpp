#include "platform/process_memory.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include "platform/proc_statm.h"
#include "platform/unique_fd.h"

namespace platform {

uint64_t ResidentKb(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/statm", static_cast<int>(pid));
    return StatmResidentPages(AT_FDCWD, path) * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

uint64_t OwnPeakKb() {
    rusage own = {};
    getrusage(RUSAGE_SELF, &own);
    return static_cast<uint64_t>(own.ru_maxrss);
}

void MemoryWatch::Sample() {
    if (tripped || pid <= 0) return;
    uint64_t kb = ResidentKb(pid);
    if (kb > peakKb) peakKb = kb;
    if (limitBytes == 0 || kb * 1024 <= limitBytes) return;
    tripped = true;
    // The leader is not reaped before the test's end, so its group id is
    // still the program's own.
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
}

}  // namespace platform
