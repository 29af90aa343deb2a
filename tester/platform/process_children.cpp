// Lists the tester's children from /proc. Each thread has its own list in
// /proc/self/task/<tid>/children: a thread is the parent of what it spawned,
// and orphans handed to the tester go to its first live thread, the main one.
// Strays are what the lists are read for, so the main thread's list is
// enough while it lives; all threads are read otherwise. A kernel built
// without those lists is served by a scan of every process's parent id, which
// is slower but only needed there.
#include "platform/process_children.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/unique_fd.h"

namespace platform {
namespace {

// The whole content of a small /proc file; false when it cannot be opened.
bool ReadProcFile(const std::string& path, std::string& text) {
    text.clear();
    UniqueFd fd(RetryOnInterrupt([&] { return open(path.c_str(), O_RDONLY | O_CLOEXEC); }));
    if (!fd.Valid()) return false;
    char buffer[4096];
    ssize_t n;
    while ((n = RetryOnInterrupt([&] { return read(fd.Get(), buffer, sizeof buffer); })) > 0)
        text.append(buffer, static_cast<size_t>(n));
    return true;
}

// Calls visit with each all-digit name in folder (process and thread ids).
template <typename Visit>
void ForEachNumberedEntry(const char* folder, Visit visit) {
    DIR* dir = opendir(folder);
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] != '\0' && std::strspn(name, "0123456789") == std::strlen(name)) visit(name);
    }
    closedir(dir);
}

// Appends the blank-separated numbers of text to pids.
void ParsePids(const std::string& text, std::vector<pid_t>& pids) {
    const char* p = text.c_str();
    for (;;) {
        char* end = nullptr;
        long pid = std::strtol(p, &end, 10);
        if (end == p) return;
        pids.push_back(static_cast<pid_t>(pid));
        p = end;
    }
}

void ListFromTaskFiles(std::vector<pid_t>& pids) {
    ForEachNumberedEntry("/proc/self/task", [&](const char* tid) {
        std::string text;
        if (ReadProcFile(std::string("/proc/self/task/") + tid + "/children", text)) {
            ParsePids(text, pids);
        }
    });
}

// The parent id from /proc/<pid>/stat: "pid (name) state ppid ...", where the
// name may itself hold blanks and parentheses, so the last ')' ends it.
pid_t ParentFromStat(const std::string& stat) {
    size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 4 >= stat.size()) return -1;
    return static_cast<pid_t>(std::strtol(stat.c_str() + close + 4, nullptr, 10));
}

void ListFromAllProcesses(std::vector<pid_t>& pids) {
    pid_t self = getpid();
    ForEachNumberedEntry("/proc", [&](const char* pid) {
        std::string stat;
        if (ReadProcFile(std::string("/proc/") + pid + "/stat", stat) &&
            ParentFromStat(stat) == self) {
            pids.push_back(static_cast<pid_t>(std::strtol(pid, nullptr, 10)));
        }
    });
}

const std::string& MainThreadChildrenFile() {
    static const std::string path = "/proc/self/task/" + std::to_string(getpid()) + "/children";
    return path;
}

bool HasChildrenFiles() {
    static const bool has = access("/proc/thread-self/children", R_OK) == 0;
    return has;
}

}  // namespace

std::vector<pid_t> ListChildPids() {
    std::vector<pid_t> pids;
    std::string mainList;
    if (!HasChildrenFiles()) {
        ListFromAllProcesses(pids);
    } else if (ReadProcFile(MainThreadChildrenFile(), mainList)) {
        ParsePids(mainList, pids);
    } else {
        ListFromTaskFiles(pids);
    }
    return pids;
}

}  // namespace platform
