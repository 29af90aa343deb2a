#include "platform/sandbox/run_watch.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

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
UniqueFd LiveThreadDir(int pidFd) {
    UniqueFd tasks(openat(pidFd, "task", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* dir = tasks.Valid() ? fdopendir(tasks.Release()) : nullptr;
    if (dir == nullptr) return UniqueFd();
    UniqueFd found;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
        UniqueFd thread(openat(dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (thread.Valid() && ResidentPages(thread.Get()) > 0) {
            found = std::move(thread);
            break;
        }
    }
    closedir(dir);
    return found;
}

uint64_t ProcessBytes(int pidFd, bool exact, uint64_t page) {
    uint64_t pages = ResidentPages(pidFd);
    if (pages > 0) return exact ? PssBytes(pidFd) : pages * page;
    UniqueFd thread = LiveThreadDir(pidFd);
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

UniqueFd OpenSocketDiagnostics() {
    return UniqueFd(socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
}

namespace {

constexpr unsigned char kListening = 10;  // TCP_LISTEN: its queue counts connections

// What one answer of the dump adds: the bytes a socket sent that wait unread.
uint64_t QueuedBytesOf(const nlmsghdr* header) {
    const auto* message = static_cast<const unix_diag_msg*>(NLMSG_DATA(header));
    if (header->nlmsg_len < NLMSG_LENGTH(sizeof *message) || message->udiag_state == kListening)
        return 0;
    int length = static_cast<int>(header->nlmsg_len - NLMSG_LENGTH(sizeof *message));
    uint64_t bytes = 0;
    for (const auto* attribute = reinterpret_cast<const rtattr*>(message + 1);
         RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length)) {
        if (attribute->rta_type != UNIX_DIAG_RQLEN) continue;
        const auto* queues = static_cast<const unix_diag_rqlen*>(RTA_DATA(attribute));
        bytes += queues->udiag_wqueue;
    }
    return bytes;
}

}  // namespace

uint64_t UnixQueuedBytes(int diagnosticsFd) {
    if (diagnosticsFd < 0) return 0;
    struct {
        nlmsghdr header;
        unix_diag_req request;
    } ask = {};
    ask.header.nlmsg_len = sizeof ask;
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    ask.request.sdiag_family = AF_UNIX;
    ask.request.udiag_states = ~0u;
    ask.request.udiag_show = UDIAG_SHOW_RQLEN;
    sockaddr_nl kernel = {};
    kernel.nl_family = AF_NETLINK;
    if (sendto(diagnosticsFd, &ask, sizeof ask, 0, reinterpret_cast<sockaddr*>(&kernel),
               sizeof kernel) != static_cast<ssize_t>(sizeof ask))
        return 0;
    uint64_t total = 0;
    alignas(nlmsghdr) char answer[16384];
    for (;;) {
        ssize_t n = RetryOnInterrupt([&] { return recv(diagnosticsFd, answer, sizeof answer, 0); });
        if (n <= 0) return total;
        const size_t size = static_cast<size_t>(n);
        for (size_t at = 0; at + sizeof(nlmsghdr) <= size;) {
            const auto* header = reinterpret_cast<const nlmsghdr*>(answer + at);
            if (header->nlmsg_len < sizeof(nlmsghdr) || at + header->nlmsg_len > size) return total;
            if (header->nlmsg_type == NLMSG_DONE || header->nlmsg_type == NLMSG_ERROR) return total;
            total += QueuedBytesOf(header);
            at += NLMSG_ALIGN(header->nlmsg_len);
        }
    }
}

}  // namespace platform::sandbox
