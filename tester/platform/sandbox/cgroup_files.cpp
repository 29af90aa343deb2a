/*
 * Finds where a cgroup hierarchy is mounted, gives each run a group folder of its own there, and
 * reads and writes the control files in it. A folder's name carries its owner's process id and
 * start time, and the owner holds a lock on it through the open descriptor. Making a folder first
 * sweeps the parent for folders of runs that are gone, which need both signs: no such owner and no
 * lock. Control files are opened relative to the folder's descriptor, and their descriptors can be
 * reused, as reads and writes start at offset 0.
 */
#include "platform/sandbox/cgroup_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

namespace platform::sandbox {
namespace {

// An array, not a pointer, so that sizeof gives its length (9 characters and the final zero).
// GroupName writes this form and OwnerOf parses it, so the two must change together.
constexpr const char kNamePrefix[] = "tarnwell-";

// Reads to the end in pieces, since files in /proc do not tell their size beforehand. A file that
// cannot be opened gives an empty string.
std::string ReadWhole(const char* path) {
    std::string text;
    UniqueFd fd(open(path, O_RDONLY | O_CLOEXEC));
    char buffer[4096];
    ssize_t n;
    while (fd.Valid() &&
           (n = RetryOnInterrupt([&] { return read(fd.Get(), buffer, sizeof buffer); })) > 0)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

// Empty parts between separators are kept, but a separator at the end adds none: "a,,b," gives
// "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// The start time of a process (field 22 of its stat file), "" when it is
// gone or has ended (a zombie, which holds no descriptor and so no lock).
std::string StartTime(const std::string& pid) {
    std::string stat = ReadWhole(("/proc/" + pid + "/stat").c_str());
    // The process name stands in parentheses and may hold spaces and ')' itself, so only the last
    // ')' ends it: in "7 (a) b) S 1" the fields start at "S".
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // After the name: state is field 3, the start time field 22.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 3 && (field == "Z" || field == "X")) return {};
    }
    return field;
}

// The owner a folder's name gives ("tarnwell-<pid>-<start>"): false when the
// name is none of ours.
bool OwnerOf(const std::string& name, std::string& pid, std::string& start) {
    size_t prefix = sizeof kNamePrefix - 1;
    if (name.compare(0, prefix, kNamePrefix) != 0) return false;
    size_t dash = name.find('-', prefix);
    // An empty id or start time must be refused here, because the digits check below passes an
    // empty string. "tarnwell-812-4455" has its dash at 12 and gives "812" and "4455".
    if (dash == std::string::npos || dash == prefix || dash + 1 == name.size()) return false;
    pid = name.substr(prefix, dash - prefix);
    start = name.substr(dash + 1);
    auto digits = [](const std::string& s) {
        return s.find_first_not_of("0123456789") == std::string::npos;
    };
    return digits(pid) && digits(start);
}

// A folder of a run that is gone: its owner no longer runs (or its id passed
// to another process) and nobody holds its lock. The lock covers a run whose
// id this process cannot see (another PID namespace); the owner's id covers
// the moment between a run's mkdir and its lock.
bool Abandoned(const std::string& path, const std::string& pid, const std::string& start) {
    // A process that is gone gives "", which cannot equal start, as OwnerOf refuses an empty one.
    if (StartTime(pid) == start) return false;
    UniqueFd dir(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.Valid() && flock(dir.Get(), LOCK_EX | LOCK_NB) == 0;
}

// What a run that died while ending a test left: its group thawed (a host
// killed between freezing and thawing would leave it frozen for good) and
// every process in it killed, then the folder removed.
void RemoveIfAbandoned(const std::string& parent, const std::string& name) {
    std::string pid, start;
    if (!OwnerOf(name, pid, start)) return;
    GroupFolder folder;
    folder.path = parent + "/" + name;
    if (!Abandoned(folder.path, pid, start)) return;
    folder.dir.Reset(open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return;
    // The two cgroup versions name their freezer file differently and the version is not known
    // here, so both are tried and a failed write is ignored. Thawing comes before the kill because
    // a frozen process in a version 1 group does not act on SIGKILL until it is thawed.
    WriteControl(folder, "freezer.state", "THAWED");
    WriteControl(folder, "cgroup.freeze", "0");
    UniqueFd procs = OpenControl(folder, "cgroup.procs", false);
    // Where the kernel has cgroup.kill, it takes the whole subtree, including children forked
    // after the list was read.
    if (KillListed(procs.Get()) > 0) WriteControl(folder, "cgroup.kill", "1");
    RemoveGroupFolder(folder);
}

}  // namespace

// Sends SIGKILL to each process listed and returns how many signals went out. It rewinds first, so
// a caller can pass the same descriptor again, and reads the whole list before the first kill
// changes it.
int KillListed(int procsFd) {
    if (procsFd < 0 || lseek(procsFd, 0, SEEK_SET) != 0) return 0;
    std::string list;
    char buffer[16384];
    ssize_t n;
    while ((n = RetryOnInterrupt([&] { return read(procsFd, buffer, sizeof buffer); })) > 0)
        list.append(buffer, static_cast<size_t>(n));
    int sent = 0;
    for (const char* p = list.c_str(); *p != '\0';) {
        char* end = nullptr;
        long pid = std::strtol(p, &end, 10);
        // strtol skips the newline before a number. After "12\n40\n" has given 12 and 40, only
        // "\n" is left, no digits are found and the loop ends.
        if (end == p) break;
        // An id of 0 stands for a process outside this PID namespace, and kill with 0 would hit
        // the caller's own process group.
        if (pid > 0 && kill(static_cast<pid_t>(pid), SIGKILL) == 0) ++sent;
        p = end;
    }
    return sent;
}

// An empty controller asks for cgroup2. True means only that a mount was found: own stays empty
// when this process's group does not lie under it.
bool FindHierarchy(const std::string& controller, Hierarchy& hierarchy) {
    hierarchy = Hierarchy{};
    std::string mountRoot;
    for (const std::string& line : Split(ReadWhole("/proc/self/mountinfo"), '\n')) {
        // id parent dev root mountpoint options [optional...] - type source superoptions
        std::vector<std::string> f = Split(line, ' ');
        size_t dash = 0;
        while (dash < f.size() && f[dash] != "-") ++dash;
        // The number of optional fields varies, so the type and super options are counted from the
        // "-". These bounds keep f[4] and f[dash + 3] inside the line.
        if (dash < 5 || dash + 3 >= f.size()) continue;
        const std::string& type = f[dash + 1];
        bool match = controller.empty() ? type == "cgroup2"
                                        : type == "cgroup" && HasWord(f[dash + 3], controller, ',');
        if (!match) continue;
        hierarchy.mount = f[4];
        mountRoot = f[3];
        break;
    }
    if (hierarchy.mount.empty()) return false;
    // "N:controllers:/path" per hierarchy; "0::/path" for cgroup2.
    for (const std::string& line : Split(ReadWhole("/proc/self/cgroup"), '\n')) {
        size_t first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        std::string controllers = line.substr(first + 1, second - first - 1);
        bool match = controller.empty() ? line.compare(0, first, "0") == 0 && controllers.empty()
                                        : HasWord(controllers, controller, ',');
        if (!match) continue;
        std::string path = line.substr(second + 1);
        // The mount may show a group below the hierarchy's root.
        if (mountRoot != "/") {
            // With mount root "/box", the path "/box/a" becomes "/a" under the mount point. A
            // group outside the mount root cannot be reached through this mount, so own stays
            // empty.
            if (path.compare(0, mountRoot.size(), mountRoot) != 0) break;
            path.erase(0, mountRoot.size());
        }
        hierarchy.own = hierarchy.mount + (path == "/" ? "" : path);
        break;
    }
    return true;
}

std::string GroupName() {
    std::string pid = std::to_string(getpid());
    return kNamePrefix + pid + "-" + StartTime(pid);
}

// On success folder.dir holds the lock for as long as it stays open. An existing folder is
// accepted, since its name holds this very process's id and start time.
bool MakeGroupFolder(const std::string& parent, GroupFolder& folder, SandboxFailure& failure) {
    folder = GroupFolder{};
    RemoveStaleGroups(parent);
    std::string path = parent + "/" + GroupName();
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        return StepFailed(failure, SandboxStep::MakeGroupFolder, path);
    folder.path = path;
    folder.dir.Reset(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.dir.Valid() || flock(folder.dir.Get(), LOCK_EX | LOCK_NB) != 0) {
        StepFailed(failure, SandboxStep::LockGroupFolder, path);
        folder.dir.Reset();
        rmdir(path.c_str());
        // Closing and rmdir may have overwritten errno, so the lock step's error is put back for
        // the caller.
        errno = failure.error;
        return false;
    }
    return true;
}

void RemoveStaleGroups(const std::string& parent) {
    DIR* dir = opendir(parent.c_str());
    if (dir == nullptr) return;
    // The names are gathered first, so that no folder is removed while readdir still walks the
    // parent.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_type == DT_DIR) names.emplace_back(entry->d_name);
    }
    closedir(dir);
    for (const std::string& name : names) RemoveIfAbandoned(parent, name);
}

bool RemoveGroupFolder(GroupFolder& folder) {
    if (!folder.Valid()) return true;
    bool removed = false;
    // Killed processes take a moment to leave the group, and rmdir gives EBUSY until then. 200
    // tries 5 ms apart wait about a second; any other error ends the wait at once, and a folder
    // already gone counts as removed.
    for (int i = 0; i < 200 && !removed; ++i) {
        removed = rmdir(folder.path.c_str()) == 0 || errno == ENOENT;
        if (!removed && errno != EBUSY) break;
        if (!removed) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The lock goes even when the folder stays, so a later run's sweep can take it once this
    // process has ended.
    folder.dir.Reset();
    return removed;
}

UniqueFd OpenControl(const GroupFolder& folder, const char* name, bool write) {
    return UniqueFd(openat(folder.dir.Get(), name, (write ? O_RDWR : O_RDONLY) | O_CLOEXEC));
}

// A short write counts as a failure, since the kernel takes a control value from a single write.
bool WriteControl(int fd, const char* text) {
    size_t size = std::strlen(text);
    return fd >= 0 && RetryOnInterrupt([&] { return pwrite(fd, text, size, 0); }) ==
                          static_cast<ssize_t>(size);
}

bool WriteControl(const GroupFolder& folder, const char* name, const char* text) {
    UniqueFd fd(openat(folder.dir.Get(), name, O_WRONLY | O_CLOEXEC));
    return WriteControl(fd.Get(), text);
}

// Ends the text with a zero and so reads at most size - 1 bytes; longer content is cut. A bad
// descriptor or zero size gives -1 and leaves the buffer untouched.
long ReadControl(int fd, char* buffer, size_t size) {
    if (fd < 0 || size == 0) return -1;
    ssize_t n = RetryOnInterrupt([&] { return pread(fd, buffer, size - 1, 0); });
    buffer[n > 0 ? n : 0] = '\0';
    return n;
}

bool ReadNumber(int fd, uint64_t& value) {
    char buffer[64];
    if (ReadControl(fd, buffer, sizeof buffer) <= 0) return false;
    char* end = nullptr;
    value = std::strtoull(buffer, &end, 10);
    // Text without a leading number, such as "max" for no limit, gives false, with value already
    // set to 0.
    return end != buffer;
}

bool ReadKey(int fd, const char* key, uint64_t& value) {
    char buffer[1024];
    if (ReadControl(fd, buffer, sizeof buffer) <= 0) return false;
    size_t length = std::strlen(key);
    for (const char* line = buffer; *line != '\0';) {
        // The space after the key keeps "oom" from matching the line "oom_kill 3", while
        // "oom_kill" gives 3.
        if (std::strncmp(line, key, length) == 0 && line[length] == ' ') {
            value = std::strtoull(line + length + 1, nullptr, 10);
            return true;
        }
        const char* next = std::strchr(line, '\n');
        if (next == nullptr) break;
        line = next + 1;
    }
    return false;
}

// Compares whole parts, so "cpu" is not found in "rw,cpuacct".
bool HasWord(const std::string& words, const std::string& word, char separator) {
    for (const std::string& each : Split(words, separator))
        if (each == word) return true;
    return false;
}

}  // namespace platform::sandbox
