// The run's namespaces: user, mount, PID, network, IPC and UTS, made by one
// clone so that the child is the init of its PID namespace. The outer
// process stays in the tester's namespaces and writes the child's id maps
// (a root tester may map an id that is not its own), then only waits for
// the init, so that the tester's death reaches the whole run.
#pragma once

#include "platform/sandbox_step.h"

namespace platform::sandbox {

class ControlGroup;

// The uid and gid of programs inside the run's user namespace, and of the
// host's init there: not root, so that a program has no capabilities after
// it executes.
inline constexpr unsigned kInnerId = 1000;

// A work folder of the run's own, handed to the box's uid for the run when
// root runs it (the programs could not write there otherwise), and handed
// back when the run ends. What is in it goes with it, to the run's id (so
// that the next root run, with an id of its own, may change what the last
// one left), and back: its mode and owner as they were, what the box's uid
// made there the owner's, without set-id bits (taken_back.h).
class LentFolder {
  public:
    void Lend(int workFd);
    // False when the owner could not be given back.
    bool Return();

  private:
    int fd_ = -1;
    unsigned uid_ = 0, gid_ = 0, mode_ = 0;
};

// The outer id the programs of a run by this process get: run by root, the
// run's own id of the box ids (box_ids.h), which owns no file of the
// machine; 0 when none was taken (nothing may run then). Run by another
// user, that user.
unsigned BoxOuterUid();
unsigned BoxOuterGid();

// Makes the namespaces. Returns true in the init, still with the tester's
// ids (TakeInnerIds switches them). False in the caller when the kernel
// refuses (no user namespaces), errno and failure set.
// The outer process never returns: should the init's id maps fail, it tells
// the tester so (a kReady refusal on keepFd, the host's socket); it closes keepFd,
// lends workFd (a work folder of the run's own, or -1) to the box's uid for
// the run when root runs it, removes group (the run's control group, or
// nullptr) once the init and with it every process of the run is gone, and
// exits with the init's status.
bool EnterRunNamespaces(int keepFd, int workFd, ControlGroup* group, SandboxFailure& failure);

// In the init: kInnerId, no supplementary groups where the kernel lets it,
// and the capabilities of the namespace kept for the box's mounts.
bool TakeInnerIds(SandboxFailure& failure);

}  // namespace platform::sandbox
