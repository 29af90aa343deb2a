// How a plain program is spawned hidden: posix_spawn's attributes and file
// actions (its own process group or session, default signals, /dev/null or
// the given streams, no other descriptor, its work folder). Internal to the
// platform layer.
#pragma once

#include <spawn.h>

#include <string>

#include "platform/process.h"
#include "platform/unique_fd.h"

namespace platform {

class SpawnSetup {
  public:
    SpawnSetup();
    ~SpawnSetup();
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // Returns 0 or an error number. passFd, when not -1, becomes the child's
    // descriptor 3; the streams of options replace /dev/null.
    int Prepare(const std::string& workDir, int passFd = -1, const StartOptions& options = {});
    // A session of its own instead of a process group: no controlling
    // terminal, for the child and all it starts.
    int NewSession();

    const posix_spawnattr_t* Attr() const { return &attr_; }
    const posix_spawn_file_actions_t* Actions() const { return &actions_; }

  private:
    posix_spawnattr_t attr_;
    posix_spawn_file_actions_t actions_;
};

// The file to execute: a relative program path names a file relative to the
// tester's current directory, not to the work folder the child changes to.
bool ExecutablePathOf(const std::string& program, std::string& path);

// Streams below 3 would be overwritten by the others before they are taken:
// such a descriptor is given as a copy above 2, held in copies.
bool LiftStreams(StartOptions& options, UniqueFd (&copies)[3]);

}  // namespace platform
