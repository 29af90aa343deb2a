// The step of the sandbox's that failed, as its host tells the tester: what
// it was doing (a code of its own, so a view words it and a test asks for
// it), on which path, into which target, and the errno that stopped it.
// The codes cross the host's socket: each keeps its number for good.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>

namespace platform {

enum class SandboxStep : uint32_t {
    None = 0,
    // The run's own outer id (a root run).
    MakeIdFolder = 1,    // mkdir /run/tarnwell
    OpenIdFolder = 2,    // opening it, no link followed
    IdFolderUnsafe = 3,  // not root's, or others may write there
    OpenIdLock = 4,      // a box-N lock file
    AllIdsTaken = 5,     // every id held by a run
    // Landlock.
    MakeRuleset = 10,
    AddRule = 11,  // path: what the rule is for
    // The namespaces and the init.
    MakeNamespaces = 20,
    WriteIdMap = 21,  // path: /proc/N/uid_map...
    NewSession = 22,
    SetHostName = 23,
    TakeInnerIds = 24,
    // The box's file system.
    OpenSource = 30,  // path: what the box shows
    FindWorkFolder = 31,
    WorkFolderMoved = 32,  // the path leads to another folder than the tester's
    PrivateMounts = 33,
    MountRoot = 34,   // target: where the box's root is built
    MakeFolder = 35,  // path: the folder made
    MakeMountPoint = 36,
    Bind = 37,     // path: the source, target: where it is bound
    Remount = 38,  // target: the mount made read-only, nosuid, nodev
    MakeLink = 39,
    MountWork = 40,  // target: the kept work folder's place
    HideProcFile = 41,
    PivotRoot = 42,
    // Each test's folders.
    MountTestFolders = 50,
    ResizeTestFolders = 51,
    OpenTestFolder = 52,
    // The host's own descriptors.
    HostDescriptors = 60,
    // A program's start, in its clone before it executes (its exec failing
    // is the program's own: no step).
    CloneProgram = 100,
    JoinGroup = 101,  // path: the group
    ProgramProcess = 102,
    ProgramLimits = 103,
    DropIds = 104,
    ProgramStreams = 105,
    EnterWorkFolder = 106,  // path: the work folder
    NoNewPrivileges = 107,
    EnterRuleset = 108,
    CloseDescriptors = 109,
    LoadFilter = 110,
    // The tester's: the host found speaks another protocol (another build's).
    HostProtocol = 61,
    // The control group.
    MakeGroupFolder = 70,
    LockGroupFolder = 71,
    OpenGroupFile = 72,
    WriteGroupFile = 73,
    ResetGroup = 74,
    NoGroupHierarchy = 75,   // path: the controller's hierarchy that is not mounted
    GroupNoController = 76,  // path: the cgroup2 folder that hands no memory or pids down
    // The tester's: a work folder kept in the box (-w), path under it.
    KeptCopyIn = 90,
    KeptCopyBack = 91,
};

// The last step failed, and why: error is the errno it met (0 when the
// step needs no number, as "every id taken").
struct SandboxFailure {
    SandboxStep step = SandboxStep::None;
    int error = 0;
    std::string path;
    std::string target;

    bool Failed() const { return step != SandboxStep::None; }
};

// Notes a failed step with the errno of the call that failed (errno stays
// as it was) and returns false, for `return StepFailed(...)`.
inline bool StepFailed(SandboxFailure& failure, SandboxStep step, const std::string& path,
                       const std::string& target = {}) {
    int error = errno;
    failure = SandboxFailure{step, error, path, target};
    errno = error;
    return false;
}

}  // namespace platform
