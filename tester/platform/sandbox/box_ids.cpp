#include "platform/sandbox/box_ids.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform::sandbox {
namespace {

unsigned g_id = 0;
int g_lock = -1;  // kept open, close-on-exec, for the process's life

// The folder of the locks, made if missing: root's, a folder, no link, and
// writable by no one else (so no one else can plant or remove a lock).
int OpenLockFolder(SandboxFailure& failure) {
    if (mkdir(kBoxIdFolder, 0700) != 0 && errno != EEXIST)
        return StepFailed(failure, SandboxStep::MakeIdFolder, kBoxIdFolder), -1;
    int fd = open(kBoxIdFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        StepFailed(failure, SandboxStep::OpenIdFolder, kBoxIdFolder);
        if (fd >= 0) close(fd);
        return -1;
    }
    if (st.st_uid != 0 || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        close(fd);
        errno = EPERM;
        return StepFailed(failure, SandboxStep::IdFolderUnsafe, kBoxIdFolder), -1;
    }
    return fd;
}

// The lock of id when it is free, else -1: another run holds it, or (the
// step noted in failure) its file cannot be had at all.
int LockId(int folder, unsigned id, SandboxFailure& failure) {
    std::string name = "box-" + std::to_string(id);
    int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat st;
    bool opened = fd >= 0 && fstat(fd, &st) == 0;
    if (opened && !S_ISREG(st.st_mode)) errno = EINVAL;
    if (!opened || !S_ISREG(st.st_mode)) {
        if (!failure.Failed())
            StepFailed(failure, SandboxStep::OpenIdLock, std::string(kBoxIdFolder) + "/" + name);
    } else if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return fd;
    }
    if (fd >= 0) close(fd);
    return -1;
}

}  // namespace

bool TakeBoxId(SandboxFailure& failure) {
    if (g_id != 0) return true;
    if (geteuid() != 0) {
        errno = EPERM;
        return StepFailed(failure, SandboxStep::OpenIdFolder, kBoxIdFolder);
    }
    int folder = OpenLockFolder(failure);
    if (folder < 0) return false;
    // A lock file that cannot be had is passed over; where no id is left,
    // the first such file is what the run is told.
    SandboxFailure broken;
    for (unsigned i = 0; i < kBoxIdCount && g_lock < 0; ++i) {
        g_lock = LockId(folder, kBoxIdFirst + i, broken);
        if (g_lock >= 0) g_id = kBoxIdFirst + i;
    }
    close(folder);
    if (g_id != 0) return true;
    if (broken.Failed()) return failure = broken, errno = broken.error, false;
    errno = EAGAIN;
    return StepFailed(failure, SandboxStep::AllIdsTaken, kBoxIdFolder);
}

unsigned TakenBoxId() { return g_id; }

}  // namespace platform::sandbox
