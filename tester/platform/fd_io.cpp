#include "platform/fd_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/charset.h"
#include "platform/last_error.h"
#include "platform/unique_fd.h"

namespace platform {
namespace {

bool CopyByReadWrite(int in, int out) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        ssize_t n = RetryOnInterrupt([&] { return read(in, buffer.data(), buffer.size()); });
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(out, buffer.data(), static_cast<size_t>(n))) return false;
    }
}

}  // namespace

bool FailWith(int err) {
    SetLastError(static_cast<uint32_t>(err));
    return false;
}

bool NativePath(const std::string& cp1251, std::string& utf8) {
    return Cp1251ToUtf8(cp1251, utf8) || FailWith(EINVAL);
}

bool ReadUpTo(int fd, size_t size, std::string& bytes) {
    bytes.clear();
    char buffer[65536];
    while (bytes.size() < size) {
        size_t want = std::min(sizeof buffer, size - bytes.size());
        ssize_t n = RetryOnInterrupt([&] { return read(fd, buffer, want); });
        if (n < 0) return false;
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = RetryOnInterrupt([&] { return write(fd, data, size); });
        if (n < 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Copies in the kernel where the file systems allow it. When copy_file_range
// cannot start (other file systems, files that report no size such as those
// of /proc), the plain loop takes over from where it is.
bool CopyContent(int in, int out) {
    bool copied = false;
    for (;;) {
        ssize_t n = RetryOnInterrupt(
            [&] { return copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0); });
        if (n > 0) {
            copied = true;
        } else if (n == 0) {
            return copied || CopyByReadWrite(in, out);
        } else {
            return !copied && CopyByReadWrite(in, out);
        }
    }
}

// Linux releases the descriptor even when close fails, so it is never retried.
bool CloseReporting(int fd) { return fd < 0 || close(fd) == 0; }

bool MakePipe(UniqueFd& readEnd, UniqueFd& writeEnd) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return FailWith(errno);
    readEnd.Reset(ends[0]);
    writeEnd.Reset(ends[1]);
    return true;
}

UniqueFd AnonymousFile() {
    UniqueFd fd(memfd_create("tarnwell", MFD_CLOEXEC));
    if (!fd.Valid()) FailWith(errno);
    return fd;
}

bool Rewind(int fd) { return lseek(fd, 0, SEEK_SET) == 0; }

bool ReadStart(int fd, size_t size, std::string& bytes) {
    bytes.clear();
    return lseek(fd, 0, SEEK_SET) == 0 && ReadUpTo(fd, size, bytes);
}

}  // namespace platform
