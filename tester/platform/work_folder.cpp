#include "platform/work_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/charset.h"
#include "platform/environment.h"
#include "platform/fd_io.h"

namespace platform {
namespace {

// Private folders nested deeper than this are left behind rather than
// holding a descriptor per level.
constexpr int kMaxDepth = 64;

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool EmptyFolder(int folder, int depth);

// Removes one entry of folder; a folder is emptied first, never followed.
bool RemoveEntry(int folder, const char* name, int depth) {
    struct stat st;
    if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return unlinkat(folder, name, 0) == 0 || errno == ENOENT;
    if (depth >= kMaxDepth) return false;
    fchmodat(folder, name, 0700, 0);  // a folder the program made unreadable is still ours
    UniqueFd inner(RetryOnInterrupt([&] { return openat(folder, name, kFolderFlags); }));
    if (!inner.Valid() || !EmptyFolder(inner.Get(), depth + 1)) return false;
    return unlinkat(folder, name, AT_REMOVEDIR) == 0;
}

bool EmptyFolder(int folder, int depth) {
    int listed = RetryOnInterrupt([&] { return openat(folder, ".", kFolderFlags); });
    if (listed < 0) return false;
    DIR* dir = fdopendir(listed);
    if (dir == nullptr) {
        close(listed);
        return false;
    }
    bool all = true;
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        all = RemoveEntry(folder, name.c_str(), depth) && all;
    }
    closedir(dir);
    return all;
}

// The folder of a path and its last name, for removing the folder itself.
bool RemoveFolderAt(const std::string& utf8, int held) {
    size_t slash = utf8.rfind('/');
    if (slash == std::string::npos) return false;
    std::string parent = slash == 0 ? "/" : utf8.substr(0, slash);
    std::string name = utf8.substr(slash + 1);
    UniqueFd up(RetryOnInterrupt([&] { return open(parent.c_str(), kFolderFlags); }));
    struct stat there, ours;
    if (!up.Valid() || fstat(held, &ours) != 0 ||
        fstatat(up.Get(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    // Only the folder we made goes, not whatever took its name since.
    if (there.st_dev != ours.st_dev || there.st_ino != ours.st_ino) return false;
    return unlinkat(up.Get(), name.c_str(), AT_REMOVEDIR) == 0;
}

// The temporary folder as a prefix of "/name": "" for the root.
std::string TemporaryRoot() {
    std::string folder = TemporaryFolder();
    return folder == "/" ? "" : folder;
}

// A private folder that no run holds any more (its run was killed) and that
// is older than a moment (a new one is locked right after it is made).
constexpr int kStaleSeconds = 60;

bool IsPrivateName(const char* name) {
    return std::strncmp(name, "tarnwell-", 9) == 0 && std::strlen(name) == 15;
}

// Removes the private folders of runs that were killed before they could:
// ours, unlocked, and old enough. A live run holds the lock on its own.
void SweepStaleFolders(const std::string& root) {
    UniqueFd up(RetryOnInterrupt([&] { return open(root.c_str(), kFolderFlags); }));
    if (!up.Valid()) return;
    DIR* dir = fdopendir(RetryOnInterrupt([&] { return openat(up.Get(), ".", kFolderFlags); }));
    if (dir == nullptr) return;
    time_t now = time(nullptr);
    while (const dirent* entry = readdir(dir)) {
        if (!IsPrivateName(entry->d_name)) continue;
        UniqueFd folder(openat(up.Get(), entry->d_name, kFolderFlags | O_NONBLOCK));
        struct stat st;
        if (!folder.Valid() || fstat(folder.Get(), &st) != 0 || st.st_uid != geteuid() ||
            now - st.st_mtime < kStaleSeconds || flock(folder.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (EmptyFolder(folder.Get(), 0)) RemoveFolderAt(root + "/" + entry->d_name, folder.Get());
    }
    closedir(dir);
}

}  // namespace

bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool WorkFolder::Adopt(UniqueFd fd, const std::string& path, bool isPrivate) {
    if (!fd.Valid()) return FailWith(errno);
    fd_ = std::move(fd);
    path_ = path;
    if (path_.empty() || path_.back() != '/') path_ += '/';
    private_ = isPrivate;
    return true;
}

bool WorkFolder::Open(const std::string& path) {
    Close();
    std::string utf8;
    if (!NativePath(path, utf8)) return false;
    // Without its trailing '/', a link in place of the folder is not followed.
    while (utf8.size() > 1 && utf8.back() == '/') utf8.pop_back();
    if (utf8.empty()) return FailWith(ENOENT);
    return Adopt(UniqueFd(RetryOnInterrupt([&] { return open(utf8.c_str(), kFolderFlags); })), path,
                 false);
}

bool WorkFolder::CreatePrivate() {
    Close();
    SweepStaleFolders(TemporaryRoot().empty() ? "/" : TemporaryRoot());
    std::string utf8 = TemporaryRoot() + "/tarnwell-XXXXXX";
    if (mkdtemp(utf8.data()) == nullptr) return FailWith(errno);
    std::string path;
    UniqueFd fd(RetryOnInterrupt([&] { return open(utf8.c_str(), kFolderFlags); }));
    // Held for the folder's life, so that no other run takes it for stale.
    if (fd.Valid()) flock(fd.Get(), LOCK_EX | LOCK_NB);
    if (!fd.Valid() || !Utf8ToCp1251(utf8, path)) {
        int err = fd.Valid() ? EINVAL : errno;
        rmdir(utf8.c_str());
        return FailWith(err);
    }
    return Adopt(std::move(fd), path, true);
}

bool WorkFolder::AdoptBoxFolder(UniqueFd fd) {
    Close();
    std::string path = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(fd.Get());
    if (!Adopt(std::move(fd), path, false)) return false;
    box_ = true;
    return true;
}

void WorkFolder::Close() {
    if (fd_.Valid() && private_) {
        std::string utf8;
        Cp1251ToUtf8(path_.substr(0, path_.size() - 1), utf8);
        if (EmptyFolder(fd_.Get(), 0)) RemoveFolderAt(utf8, fd_.Get());
    }
    fd_.Reset();
    path_.clear();
    private_ = false;
    box_ = false;
}

std::string WorkFolder::DescriptorPath() const {
    return "/proc/self/fd/" + std::to_string(fd_.Get()) + "/";
}

bool WorkFolder::Lock() {
    if (!IsOpen()) return FailWith(EBADF);
    return RetryOnInterrupt([&] { return flock(fd_.Get(), LOCK_EX | LOCK_NB); }) == 0 ||
           FailWith(errno);
}

bool WorkFolder::LockUnlessHeld() { return Lock() || LastError() != EWOULDBLOCK; }

// A private folder stays locked while it is open: no other run may take it
// for a killed run's.
void WorkFolder::Unlock() {
    if (IsOpen() && !private_) flock(fd_.Get(), LOCK_UN);
}

bool WorkFolder::SameFolder(const WorkFolder& other) const {
    struct stat a, b;
    return IsOpen() && other.IsOpen() && fstat(fd_.Get(), &a) == 0 &&
           fstat(other.fd_.Get(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool WorkFolder::Exists(const std::string& name) const {
    struct stat st;
    if (!IsOpen()) return FailWith(EBADF);
    if (!IsPlainName(name)) return FailWith(EINVAL);
    return fstatat(fd_.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || FailWith(errno);
}

bool WorkFolder::HoldsRegularFile(const std::string& name) const {
    struct stat st;
    if (!IsOpen()) return FailWith(EBADF);
    if (!IsPlainName(name)) return FailWith(EINVAL);
    if (fstatat(fd_.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return FailWith(errno);
    return S_ISREG(st.st_mode) || FailWith(EINVAL);
}

bool WorkFolder::Remove(const std::string& name) const {
    struct stat st;
    if (!Exists(name)) return false;
    if (fstatat(fd_.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
        return FailWith(EISDIR);
    return unlinkat(fd_.Get(), name.c_str(), 0) == 0 || FailWith(errno);
}

bool WorkFolder::PlaceCopy(const std::string& from, const std::string& name) const {
    std::string source;
    if (!NativePath(from, source)) return false;
    // The test input is opened first: were it this very entry, its content
    // still comes through the open descriptor after the entry is removed.
    UniqueFd in(
        RetryOnInterrupt([&] { return open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }));
    struct stat st;
    if (!in.Valid() || fstat(in.Get(), &st) != 0) return FailWith(errno);
    if (!S_ISREG(st.st_mode)) return FailWith(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (Exists(name) && !Remove(name)) return false;
    if (!IsPlainName(name)) return FailWith(EINVAL);
    UniqueFd out(RetryOnInterrupt([&] {
        return openat(fd_.Get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0644);
    }));
    // Readable by the program whatever the tester's umask: a box run by root
    // gives the program an id of its own.
    if (!out.Valid() || fchmod(out.Get(), 0644) != 0 || !CopyContent(in.Get(), out.Get()))
        return FailWith(errno);
    return CloseReporting(out.Release()) || FailWith(errno);
}

UniqueFd WorkFolder::OpenForReading(const std::string& name) const {
    if (!IsOpen() || !IsPlainName(name)) return FailWith(IsOpen() ? EINVAL : EBADF), UniqueFd();
    UniqueFd fd(RetryOnInterrupt([&] {
        return openat(fd_.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }));
    struct stat st;
    if (!fd.Valid() || fstat(fd.Get(), &st) != 0) return FailWith(errno), UniqueFd();
    if (!S_ISREG(st.st_mode)) return FailWith(EINVAL), UniqueFd();
    // The program reads it as a plain file.
    fcntl(fd.Get(), F_SETFL, fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

UniqueFd WorkFolder::CreateFile(const std::string& name) const {
    if (!IsOpen() || !IsPlainName(name)) return FailWith(IsOpen() ? EINVAL : EBADF), UniqueFd();
    if (Exists(name) && !Remove(name)) return UniqueFd();
    UniqueFd fd(RetryOnInterrupt([&] {
        return openat(fd_.Get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0644);
    }));
    if (!fd.Valid()) FailWith(errno);
    return fd;
}

bool WorkFolder::RegularFileSize(const std::string& name, uint64_t& size) const {
    struct stat st;
    if (!HoldsRegularFile(name) || fstatat(fd_.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

}  // namespace platform
