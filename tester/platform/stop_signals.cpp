#include "platform/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/unique_fd.h"

namespace platform {
namespace {

// Lock-free, so that a signal handler may read it. A tester runs a few
// programs at once (a program and its interactor, contest mode's jobs);
// more than this many at once are simply not noted.
constexpr int kSlots = 64;
std::atomic<pid_t> g_running[kSlots];

// Only calls that a signal handler may make: kill, waitpid, open, read, close.
void KillAndReap(pid_t pid) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    RetryOnInterrupt([&] { return waitpid(pid, nullptr, __WALL); });
}

// Ends the children of the main thread, where descendants that left their
// program's group come once their parents are gone; false when there were none.
bool EndChildren() {
    char path[64] = "/proc/self/task/";
    char* p = path + 16;
    for (pid_t self = getpid(), div = 1000000000; div > 0; div /= 10)
        if (self / div > 0 || div == 1) *p++ = static_cast<char>('0' + self / div % 10);
    const char kTail[] = "/children";
    for (const char* t = kTail; *t; ++t) *p++ = *t;
    *p = '\0';
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[4096];
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    bool any = false;
    pid_t pid = 0;
    for (ssize_t i = 0; i < n; ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            pid = pid * 10 + (text[i] - '0');
        } else if (pid > 0) {
            KillAndReap(pid);
            any = true;
            pid = 0;
        }
    }
    if (pid > 0) KillAndReap(pid), any = true;
    return any;
}

extern "C" void EndRunningAndStop(int signal) {
    int saved = errno;
    for (std::atomic<pid_t>& slot : g_running) {
        pid_t pid = slot.load();
        if (pid > 0) KillAndReap(pid);
    }
    for (int round = 0; round < 100 && EndChildren(); ++round) {
    }
    errno = saved;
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

void NoteRunning(pid_t pid) {
    for (std::atomic<pid_t>& slot : g_running) {
        pid_t empty = 0;
        if (slot.compare_exchange_strong(empty, pid)) return;
    }
}

void NoteEnded(pid_t pid) {
    for (std::atomic<pid_t>& slot : g_running) {
        pid_t expected = pid;
        slot.compare_exchange_strong(expected, 0);
    }
}

void ForgetRunning() {
    for (std::atomic<pid_t>& slot : g_running) slot.store(0);
}

}  // namespace platform
