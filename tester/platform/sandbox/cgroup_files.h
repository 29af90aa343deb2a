// The files of the kernel's control groups, as the sandbox host uses them
// for a run's group: where each hierarchy is mounted, where the host's own
// group lies in it, the folder a run makes there (named after its owner and
// locked while the owner lives, so that a later run removes only the
// folders of runs that are gone), and small reads and writes of control
// files through descriptors opened once.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sandbox_step.h"
#include "platform/unique_fd.h"

namespace platform::sandbox {

// One hierarchy of groups as this process sees it: a cgroup v1 hierarchy
// holding a controller, or the cgroup2 one.
struct Hierarchy {
    std::string mount;  // where it is mounted
    std::string own;    // the full path of this process's own group in it; "" unseen
};

// The v1 hierarchy of controller, or for controller "" the cgroup2 one.
// False when none is mounted.
bool FindHierarchy(const std::string& controller, Hierarchy& hierarchy);

// The folder a run makes in one hierarchy, open and locked for the run.
struct GroupFolder {
    std::string path;  // full path
    UniqueFd dir;      // the folder, locked (flock) while the run lives
    bool Valid() const { return dir.Valid(); }
};

// The name of this process's folders: "tarnwell-<pid>-<start time>".
std::string GroupName();

// Makes the run's folder under parent (a full path): first removes the
// folders of runs that are gone there. False with the step when parent
// takes none.
bool MakeGroupFolder(const std::string& parent, GroupFolder& folder, SandboxFailure& failure);

// Removes the folders of runs that are gone under parent: named as
// GroupName names them, not locked, empty, and their owner no longer
// running. A live run's folder is never touched.
void RemoveStaleGroups(const std::string& parent);

// Removes the folder once its processes are gone (retried briefly, since
// the kernel lets a group go a moment after its last process).
bool RemoveGroupFolder(GroupFolder& folder);

// A control file of folder, opened for reading and writing (or reading
// only); invalid when missing.
UniqueFd OpenControl(const GroupFolder& folder, const char* name, bool write = true);

// Writes text to a control file from its start. False with errno.
bool WriteControl(int fd, const char* text);
bool WriteControl(const GroupFolder& folder, const char* name, const char* text);

// Reads a control file from its start into buffer (zero-terminated); the
// byte count, or -1.
long ReadControl(int fd, char* buffer, size_t size);

// The first number of a control file; false when it holds none.
bool ReadNumber(int fd, uint64_t& value);

// The value after "key " on a line of a flat-keyed file (memory.events,
// cpu.stat, memory.oom_control); false when the key is missing.
bool ReadKey(int fd, const char* key, uint64_t& value);

// Sends SIGKILL to every pid listed in a cgroup.procs file (read from its
// start); the count sent.
int KillListed(int procsFd);

// Whether the list of words (separated by separator) holds word.
bool HasWord(const std::string& words, const std::string& word, char separator = ' ');

}  // namespace platform::sandbox
