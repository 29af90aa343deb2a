#include "platform/proc_statm.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/unique_fd.h"

namespace platform {

uint64_t StatmResidentPages(int dirFd, const char* path) {
    UniqueFd fd(RetryOnInterrupt([&] { return openat(dirFd, path, O_RDONLY | O_CLOEXEC); }));
    char text[128] = {};
    if (!fd.Valid() || RetryOnInterrupt([&] { return read(fd.Get(), text, sizeof text - 1); }) <= 0)
        return 0;
    unsigned long long size = 0, resident = 0;
    if (std::sscanf(text, "%llu %llu", &size, &resident) != 2) return 0;
    return resident;
}

}  // namespace platform
