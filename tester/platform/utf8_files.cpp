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

#include "platform/environment.h"
#include "platform/last_error.h"
#include "platform/replace_file.h"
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

std::string TempFolderRoot() { return TemporaryFolder(); }

bool MakeTempFolder(const std::string& stem, std::string& path) {
    std::string pattern = TempFolderRoot() + "/" + stem + "-XXXXXX";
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
    return ReplaceNativeFile(path, bytes, executable ? 0755 : 0644) == FileError::None;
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

UniqueFd CreateForWriting(const std::string& path) {
    UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.Valid()) Fail(errno);
    return fd;
}

UniqueFd OpenForReading(const std::string& path) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) Fail(errno);
    return fd;
}

}  // namespace platform
