#include "platform/utf8_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/process.h"
#include "platform/unique_fd.h"

namespace platform {
namespace {

bool Fail(int err) {
    SetLastError(static_cast<uint32_t>(err));
    return false;
}

EntryKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISDIR(mode)) return EntryKind::Folder;
    return EntryKind::Other;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n =
            RetryOnInterrupt([&] { return write(fd, bytes.data() + done, bytes.size() - done); });
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return Fail(errno);
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        EntryKind kind = EntryKind::Other;
        if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            kind = KindOf(st.st_mode);
        entries.push_back({std::move(name), kind});
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return true;
}

bool MakeFolders(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) return Fail(error.value());
    return std::filesystem::is_directory(path, error) || Fail(ENOTDIR);
}

bool MakeTempFolder(const std::string& stem, std::string& path) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp");
    while (pattern.size() > 1 && pattern.back() == '/') pattern.pop_back();
    pattern += "/" + stem + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return Fail(errno);
    path = pattern;
    return true;
}

bool RemoveTree(const std::string& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);  // links are removed, not followed
    return !error || Fail(error.value());
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st;
    if (!fd.Valid()) return Fail(errno);
    if (fstat(fd.Get(), &st) != 0) return Fail(errno);
    if (!S_ISREG(st.st_mode)) return Fail(EINVAL);
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return Fail(EFBIG);
    bytes.clear();
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = RetryOnInterrupt([&] { return read(fd.Get(), buffer, sizeof buffer); });
        if (n < 0) return Fail(errno);
        if (n == 0) return true;
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > maxBytes) return Fail(EFBIG);
    }
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, bool executable) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string temp = folder + "/.tmp-XXXXXX";
    UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.Valid()) return Fail(errno);
    bool ok = fchmod(fd.Get(), executable ? 0755 : 0644) == 0 && WriteAll(fd.Get(), bytes) &&
              fsync(fd.Get()) == 0;
    int error = errno;
    fd.Reset();
    if (ok && rename(temp.c_str(), path.c_str()) == 0) return true;
    if (ok) error = errno;
    unlink(temp.c_str());
    return Fail(error);
}

std::string CanonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

int UsableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

}  // namespace platform
