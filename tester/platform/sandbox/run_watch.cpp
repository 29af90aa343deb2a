#include "platform/sandbox/run_watch.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/proc_statm.h"
#include "platform/unique_fd.h"

namespace platform::sandbox {
namespace {

// Reads a small /proc file relative to dirFd into buffer; its length, or -1.
long ReadSmall(int dirFd, const char* name, char* buffer, size_t size) {
    UniqueFd fd(openat(dirFd, name, O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) return -1;
    long total = 0;
    while (static_cast<size_t>(total) + 1 < size) {
        ssize_t n = read(fd.Get(), buffer + total, size - 1 - static_cast<size_t>(total));
        if (n <= 0) break;
        total += n;
    }
    buffer[total] = '\0';
    return total;
}

// utime + stime + cutime + cstime of /proc/PID/stat, in clock ticks. The
// name in parentheses may hold anything: fields are counted after its end.
bool CpuTicks(int pidFd, uint64_t& ticks) {
    char text[1024];
    if (ReadSmall(pidFd, "stat", text, sizeof text) <= 0) return false;
    const char* p = std::strrchr(text, ')');
    if (p == nullptr) return false;
    ++p;
    // Field 3 (state) is the first after the name; utime is field 14.
    uint64_t sum = 0;
    for (int field = 3; field <= 17 && *p != '\0'; ++field) {
        while (*p == ' ') ++p;
        char* end = nullptr;
        unsigned long long value = std::strtoull(p, &end, 10);
        if (field >= 14) sum += value;
        p = end != nullptr && end != p ? end : std::strchr(p, ' ');
        if (p == nullptr) break;
    }
    ticks = sum;
    return true;
}

uint64_t ResidentPages(int dirFd) { return StatmResidentPages(dirFd, "statm"); }

uint64_t PssBytes(int dirFd) {
    char text[4096];
    if (ReadSmall(dirFd, "smaps_rollup", text, sizeof text) <= 0) return 0;
    const char* line = std::strstr(text, "\nPss:");
    unsigned long long kb = 0;
    if (line == nullptr || std::sscanf(line + 5, "%llu", &kb) != 1) return 0;
    return kb * 1024;
}

// A process whose first thread ended reads as holding nothing; any thread
// still running shows the memory they share.
int LiveThreadDir(int pidFd) {
    UniqueFd tasks(openat(pidFd, "task", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!tasks.Valid()) return -1;
    DIR* dir = fdopendir(tasks.Release());
    if (dir == nullptr) return -1;
    int found = -1;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        if (ResidentPages(fd) > 0) {
            found = fd;
            break;
        }
        close(fd);
    }
    closedir(dir);
    return found;
}

uint64_t ProcessBytes(int pidFd, bool exact, uint64_t page) {
    uint64_t pages = ResidentPages(pidFd);
    if (pages > 0) return exact ? PssBytes(pidFd) : pages * page;
    UniqueFd thread(LiveThreadDir(pidFd));
    if (!thread.Valid()) return 0;
    return exact ? PssBytes(thread.Get()) : ResidentPages(thread.Get()) * page;
}

}  // namespace

bool SampleRun(int procFd, bool exact, RunSample& sample) {
    sample = RunSample{};
    UniqueFd listing(openat(procFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing.Valid()) return false;
    DIR* dir = fdopendir(listing.Release());
    if (dir == nullptr) return false;
    static const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    static const uint64_t tick = static_cast<uint64_t>(sysconf(_SC_CLK_TCK));
    uint64_t ticks = 0;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 1 || end == nullptr || *end != '\0') continue;  // pid 1 is the host
        UniqueFd pidFd(openat(procFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!pidFd.Valid()) continue;  // gone meanwhile
        uint64_t own = 0;
        if (CpuTicks(pidFd.Get(), own)) ticks += own;
        sample.residentBytes += ProcessBytes(pidFd.Get(), exact, page);
        ++sample.processes;
    }
    closedir(dir);
    sample.cpuUs = ticks * 1000000u / (tick > 0 ? tick : 100);
    return true;
}

}  // namespace platform::sandbox
