#include "support/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::error_code error;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Plain calls, not a stream: a stream's buffer throws when a read fails, as
// one of /proc does when its process vanishes mid-read.
std::optional<std::string> ReadFile(const fs::path& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) bytes.append(buffer, static_cast<size_t>(n));
    close(fd);
    if (n < 0) return std::nullopt;
    return bytes;
}

std::string AwaitFile(const fs::path& path, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        std::error_code ignored;
        if (fs::exists(path, ignored)) return ReadFile(path).value_or("");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return "";
}

std::string ContentOf(const std::filesystem::path& path) { return ReadFile(path).value_or(""); }
