#include "platform/stop_request.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<int> g_request{0};

extern "C" void NoteRequest(int signal) {
    int none = 0;
    g_request.compare_exchange_strong(none, signal);
}

}  // namespace

void CatchStopRequests() {
    struct sigaction action = {};
    action.sa_handler = NoteRequest;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);
}

int StopRequest() { return g_request.load(); }

bool StopWithParent() {
    pid_t parent = getppid();
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) return false;
    // The parent may have gone before the request was in force.
    return getppid() == parent && parent != 1;
}

}  // namespace platform
