#include "platform/spawn_setup.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

SpawnSetup::SpawnSetup() {
    posix_spawnattr_init(&attr_);
    posix_spawn_file_actions_init(&actions_);
}

SpawnSetup::~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attr_);
}

int SpawnSetup::Prepare(const std::string& workDir, int passFd, const StartOptions& options) {
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    short flags = POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    int rc = posix_spawnattr_setflags(&attr_, flags);
    if (rc == 0) rc = posix_spawnattr_setpgroup(&attr_, 0);
    if (rc == 0) rc = posix_spawnattr_setsigmask(&attr_, &none);
    if (rc == 0) rc = posix_spawnattr_setsigdefault(&attr_, &all);
    if (rc == 0) rc = posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDWR, 0);
    if (rc == 0) rc = posix_spawn_file_actions_adddup2(&actions_, 0, 1);
    if (rc == 0) rc = posix_spawn_file_actions_adddup2(&actions_, 0, 2);
    int streams[] = {options.stdinFd, options.stdoutFd, options.stderrFd};
    for (int target = 0; target < 3 && rc == 0; ++target) {
        if (streams[target] >= 0)
            rc = posix_spawn_file_actions_adddup2(&actions_, streams[target], target);
    }
    if (rc == 0 && !workDir.empty()) {
        rc = posix_spawn_file_actions_addchdir_np(&actions_, workDir.c_str());
    }
    if (rc == 0 && passFd >= 0) rc = posix_spawn_file_actions_adddup2(&actions_, passFd, 3);
    if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&actions_, passFd >= 0 ? 4 : 3);
    return rc;
}

int SpawnSetup::NewSession() {
    return posix_spawnattr_setflags(
        &attr_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

bool ExecutablePathOf(const std::string& program, std::string& path) {
    if (!program.empty() && program[0] == '/') {
        path = program;
        return true;
    }
    char* cwd = getcwd(nullptr, 0);
    if (cwd == nullptr) return false;
    path = std::string(cwd) + "/" + program;
    std::free(cwd);
    return true;
}

bool LiftStreams(StartOptions& options, UniqueFd (&copies)[3]) {
    int* streams[] = {&options.stdinFd, &options.stdoutFd, &options.stderrFd};
    for (int i = 0; i < 3; ++i) {
        if (*streams[i] < 0 || *streams[i] > 2) continue;
        copies[i].Reset(fcntl(*streams[i], F_DUPFD_CLOEXEC, 3));
        if (!copies[i].Valid()) return false;
        *streams[i] = copies[i].Get();
    }
    return true;
}

}  // namespace platform
