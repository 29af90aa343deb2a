#include "platform/sandbox/run_namespaces.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/sandbox/box_ids.h"
#include "platform/sandbox/control_group.h"
#include "platform/sandbox/packets.h"
#include "platform/sandbox/reply_packet.h"
#include "platform/sandbox/taken_back.h"
#include "platform/unique_fd.h"

namespace platform::sandbox {
namespace {

bool WriteProcFile(pid_t pid, const char* name, const std::string& text, SandboxFailure& failure) {
    std::string path = "/proc/" + std::to_string(pid) + "/" + name;
    UniqueFd fd(open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.Valid() &&
        write(fd.Get(), text.data(), text.size()) == static_cast<ssize_t>(text.size()))
        return true;
    return StepFailed(failure, SandboxStep::WriteIdMap, path);
}

// Root may map any id and keeps setgroups, so that the init can drop its
// groups; another user maps only its own ids, with setgroups denied. Root
// maps itself as well: the tester places each test's input in the box's own
// file systems, which take files only from ids mapped there. No process of
// the box can become it: the init drops to kInnerId before any program
// starts, and programs start with no capabilities and no_new_privs.
bool WriteMaps(pid_t child, SandboxFailure& failure) {
    bool root = geteuid() == 0;
    if (BoxOuterUid() == 0) {  // never root outside
        errno = EPERM;
        return StepFailed(failure, SandboxStep::WriteIdMap, "uid_map");
    }
    std::string inner = std::to_string(kInnerId) + " ";
    std::string self = root ? "0 0 1\n" : "";
    if (!root && !WriteProcFile(child, "setgroups", "deny", failure)) return false;
    std::string uid = self + inner + std::to_string(BoxOuterUid()) + " 1";
    std::string gid = self + inner + std::to_string(BoxOuterGid()) + " 1";
    return WriteProcFile(child, "uid_map", uid, failure) &&
           WriteProcFile(child, "gid_map", gid, failure);
}

[[noreturn]] void WaitForInit(pid_t init, int keepFd, LentFolder& lent, ControlGroup* group) {
    if (keepFd >= 0) close(keepFd);
    int status = 0;
    RetryOnInterrupt([&] { return waitpid(init, &status, __WALL); });
    // A run left behind would stay in the hierarchy until a later run
    // removes it: said as a failure of the host's.
    if (group != nullptr && !group->Remove()) status = 1 << 8;
    if (!lent.Return()) status = 1 << 8;
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

// The capabilities that the change of ids cleared from the effective set,
// raised again from the permitted set it kept.
bool RaiseKeptCapabilities() {
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (auto& part : data) part.effective = part.permitted;
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

// In the init: the ids of the namespace, keeping the capabilities it holds
// there (for its mounts), so that it is never root outside.
bool TakeInnerIds(SandboxFailure& failure) {
    bool taken = prctl(PR_SET_KEEPCAPS, 1, 0, 0, 0) == 0 &&
                 setresgid(kInnerId, kInnerId, kInnerId) == 0 &&
                 (setgroups(0, nullptr) == 0 || errno == EPERM) &&
                 setresuid(kInnerId, kInnerId, kInnerId) == 0 &&
                 // A change of ids clears the parent-death signal: set it
                 // again, so that the outer host's death still ends the run.
                 prctl(PR_SET_KEEPCAPS, 0, 0, 0, 0) == 0 && RaiseKeptCapabilities() &&
                 prctl(PR_SET_PDEATHSIG, SIGKILL) == 0;
    return taken || StepFailed(failure, SandboxStep::TakeInnerIds, "");
}

void LentFolder::Lend(int workFd) {
    struct stat owner;
    if (workFd < 0 || geteuid() != 0 || BoxOuterUid() == 0 || fstat(workFd, &owner) != 0) return;
    if (fchown(workFd, BoxOuterUid(), BoxOuterGid()) != 0) return;
    fd_ = workFd;
    uid_ = owner.st_uid;
    gid_ = owner.st_gid;
    mode_ = owner.st_mode & 07777;
    LendFolderContents(fd_, FolderOwner{uid_, gid_, mode_}, BoxOuterUid(), BoxOuterGid());
}

// Once every process of the run has ended (nothing changes the folder then).
bool LentFolder::Return() {
    if (fd_ < 0) return true;
    // What the programs made, and what was lent, comes back the owner's,
    // without special bits; the folder its own mode and owner.
    bool back = TakeBackFolder(fd_, FolderOwner{uid_, gid_, mode_}, BoxOuterUid(), BoxOuterGid());
    fd_ = -1;
    return back;
}

unsigned BoxOuterUid() { return geteuid() == 0 ? TakenBoxId() : geteuid(); }
unsigned BoxOuterGid() { return geteuid() == 0 ? TakenBoxId() : getegid(); }

bool EnterRunNamespaces(int keepFd, int workFd, ControlGroup* group, SandboxFailure& failure) {
    int go[2];
    if (pipe2(go, O_CLOEXEC) != 0) return StepFailed(failure, SandboxStep::MakeNamespaces, "");
    UniqueFd readEnd(go[0]), writeEnd(go[1]);
    unsigned long flags = CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWPID | CLONE_NEWNET | CLONE_NEWIPC |
                          CLONE_NEWUTS | SIGCHLD;
    long child = syscall(SYS_clone, flags, nullptr, nullptr, nullptr, nullptr);
    if (child < 0) return StepFailed(failure, SandboxStep::MakeNamespaces, "");
    if (child > 0) {
        // The tester's death kills this process, that the init, and the
        // init's death every process in the namespace.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        readEnd.Reset();
        LentFolder lent;
        lent.Lend(workFd);
        char ok = WriteMaps(static_cast<pid_t>(child), failure) ? 1 : 0;
        if (write(writeEnd.Get(), &ok, 1) != 1 || !ok) kill(static_cast<pid_t>(child), SIGKILL);
        writeEnd.Reset();
        // The init ends without a word: the refusal is the outer host's.
        if (!ok && keepFd >= 0) {
            Reply refused{kReady, failure.error != 0 ? failure.error : EIO, 0, 0};
            std::string packet = ReplyPacket(refused, {failure});
            SendPacket(keepFd, packet.data(), packet.size());
        }
        WaitForInit(static_cast<pid_t>(child), keepFd, lent, group);
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    writeEnd.Reset();
    char ok = 0;
    if (RetryOnInterrupt([&] { return read(readEnd.Get(), &ok, 1); }) != 1 || !ok) _exit(1);
    return true;
}

}  // namespace platform::sandbox
