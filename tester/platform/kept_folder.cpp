#include "platform/kept_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/unique_fd.h"

namespace platform {
namespace {

// As deep as the box's own folders are emptied; a deeper tree is refused.
constexpr int kMaxDepth = 64;
constexpr const char* kTempPrefix = ".tarnwell-back-";

std::vector<std::string> Names(int folder) {
    std::vector<std::string> names;
    UniqueFd listed(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* dir = listed.Valid() ? fdopendir(listed.Release()) : nullptr;
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return names;
}

UniqueFd OpenFolderAt(int folder, const std::string& name) {
    return UniqueFd(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

UniqueFd OpenFileAt(int folder, const std::string& name) {
    return UniqueFd(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

// Copies at most size bytes; false when fewer came or a write failed.
bool CopyBytes(int in, int out, uint64_t size) {
    char buffer[1 << 16];
    uint64_t done = 0;
    while (done < size) {
        size_t want =
            size - done < sizeof buffer ? static_cast<size_t>(size - done) : sizeof buffer;
        ssize_t n = RetryOnInterrupt([&] { return read(in, buffer, want); });
        if (n <= 0) return n == 0 ? (errno = EIO, false) : false;
        for (ssize_t at = 0; at < n;) {
            ssize_t w = RetryOnInterrupt([&] { return write(out, buffer + at, n - at); });
            if (w < 0) return false;
            at += w;
        }
        done += static_cast<uint64_t>(n);
    }
    return true;
}

// Removes name in folder, a folder with everything in it, links never followed.
bool RemoveAt(int folder, const std::string& name, int depth) {
    struct stat st;
    if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return unlinkat(folder, name.c_str(), 0) == 0;
    UniqueFd inner = OpenFolderAt(folder, name);
    if (!inner.Valid() || depth > kMaxDepth) return false;
    bool all = true;
    for (const std::string& child : Names(inner.Get()))
        all = RemoveAt(inner.Get(), child, depth + 1) && all;
    return all && unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0;
}

// A new name for a file being written in folder, never one that is there.
UniqueFd CreateTemp(int folder, std::string& name) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = kTempPrefix + std::to_string(getpid()) + "-" + std::to_string(++counter);
        UniqueFd fd(openat(folder, name.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.Valid() || errno != EEXIST) return fd;
    }
    return UniqueFd();
}

// Run as root, what comes back belongs to whom the folder's entry belonged,
// or for a new one to the folder's owner: never to the box's uid.
void OwnerFor(int to, const std::string& name, uid_t& uid, gid_t& gid) {
    struct stat st;
    if (fstatat(to, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && fstat(to, &st) != 0) {
        st.st_uid = geteuid();
        st.st_gid = getegid();
    }
    uid = st.st_uid;
    gid = st.st_gid;
}

// Whom what comes back belongs to, run as root.
struct Owner {
    uid_t uid = 0;
    gid_t gid = 0;
    bool root = false;
};

bool OnSameFileSystem(int a, int b) {
    struct stat first, second;
    return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_dev == second.st_dev;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// What is at name in to gives way to what comes back: a folder there is
// removed (a file or link is replaced by the rename).
bool MakeWayFor(int to, const std::string& name) {
    struct stat st;
    if (fstatat(to, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
        return true;
    return RemoveAt(to, name, 0);
}

// Written under a new name, then renamed over what was there.
bool BackFile(int box, int to, const std::string& name, const struct stat& st, const Owner& owner,
              uint64_t& budget) {
    uint64_t size = static_cast<uint64_t>(st.st_size);
    if (size > budget) return errno = EFBIG, false;
    budget -= size;
    std::string temp;
    UniqueFd in = OpenFileAt(box, name);
    UniqueFd out = CreateTemp(to, temp);
    timespec times[2] = {st.st_atim, st.st_mtim};
    bool ok = in.Valid() && out.Valid() && CopyBytes(in.Get(), out.Get(), size) &&
              fchmod(out.Get(), st.st_mode & 0777) == 0 && futimens(out.Get(), times) == 0 &&
              (!owner.root || fchown(out.Get(), owner.uid, owner.gid) == 0) &&
              MakeWayFor(to, name) && renameat(to, temp.c_str(), to, name.c_str()) == 0;
    if (!ok && out.Valid()) unlinkat(to, temp.c_str(), 0);
    return ok;
}

bool BackLink(int box, int to, const std::string& name, const Owner& owner) {
    char target[PATH_MAX];
    ssize_t n = readlinkat(box, name.c_str(), target, sizeof target - 1);
    if (n < 0) return false;
    target[n] = '\0';
    std::string temp;
    UniqueFd placeholder = CreateTemp(to, temp);
    if (!placeholder.Valid()) return false;
    unlinkat(to, temp.c_str(), 0);
    bool ok = symlinkat(target, to, temp.c_str()) == 0 &&
              (!owner.root ||
               fchownat(to, temp.c_str(), owner.uid, owner.gid, AT_SYMLINK_NOFOLLOW) == 0) &&
              MakeWayFor(to, name) && renameat(to, temp.c_str(), to, name.c_str()) == 0;
    if (!ok) unlinkat(to, temp.c_str(), 0);
    return ok;
}

}  // namespace

uint64_t KeptFolder::Bytes(int folder, size_t* entries) {
    uint64_t bytes = 0;
    size_t seen = 0;
    std::vector<std::pair<UniqueFd, int>> stack;
    stack.emplace_back(UniqueFd(fcntl(folder, F_DUPFD_CLOEXEC, 0)), 0);
    while (!stack.empty() && seen <= kMaxEntries) {
        auto [fd, depth] = std::move(stack.back());
        stack.pop_back();
        for (const std::string& name : Names(fd.Get())) {
            ++seen;
            struct stat st;
            if (fstatat(fd.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISREG(st.st_mode)) bytes += static_cast<uint64_t>(st.st_size);
            if (S_ISDIR(st.st_mode) && depth < kMaxDepth)
                stack.emplace_back(OpenFolderAt(fd.Get(), name), depth + 1);
        }
    }
    if (entries != nullptr) *entries = seen;
    return bytes;
}

void KeptFolder::Record(int box, const std::string& name, const std::string& rel) {
    struct stat st;
    if (fstatat(box, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    copied_[rel] = Entry{st.st_ino, st.st_ctim, static_cast<mode_t>(st.st_mode & S_IFMT), false};
}

// Notes the first entry that failed, errno as it was; false.
bool KeptFolder::Failed(const std::string& rel) {
    int error = errno;
    if (failedError_ == 0) {
        failedEntry_ = rel;
        failedError_ = error != 0 ? error : EIO;
    }
    errno = error;
    return false;
}

bool KeptFolder::CopyIn(int from, int box) {
    copied_.clear();
    entries_ = 0;
    failedEntry_.clear();
    failedError_ = 0;
    return In(from, box, "", 0) || Failed(std::string());
}

bool KeptFolder::In(int from, int box, const std::string& prefix, int depth) {
    if (depth > kMaxDepth) return errno = ELOOP, false;
    for (const std::string& name : Names(from)) {
        if (++entries_ > kMaxEntries) return errno = ENOSPC, false;
        struct stat st;
        if (fstatat(from, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        std::string rel = prefix + name;
        if (S_ISREG(st.st_mode)) {
            UniqueFd in = OpenFileAt(from, name);
            if (!in.Valid()) continue;  // not ours to read: it stays out
            UniqueFd out(openat(box, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (!out.Valid() && errno == EEXIST) continue;  // the box binds a file of its own there
            if (!out.Valid() || !CopyBytes(in.Get(), out.Get(), static_cast<uint64_t>(st.st_size)))
                return Failed(rel);
            timespec times[2] = {st.st_atim, st.st_mtim};
            if (fchmod(out.Get(), st.st_mode & 0777) != 0 || futimens(out.Get(), times) != 0)
                return Failed(rel);
        } else if (S_ISLNK(st.st_mode)) {
            char target[PATH_MAX];
            ssize_t n = readlinkat(from, name.c_str(), target, sizeof target - 1);
            if (n < 0) continue;
            target[n] = '\0';
            if (symlinkat(target, box, name.c_str()) != 0) {
                if (errno == EEXIST) continue;
                return Failed(rel);
            }
        } else if (S_ISDIR(st.st_mode)) {
            UniqueFd inner = OpenFolderAt(from, name);
            if (!inner.Valid()) continue;
            // A folder there already leads to what the box binds in it, or
            // is bound itself (an interpreter's folder): that one is left be.
            if (mkdirat(box, name.c_str(), 0700) != 0 && errno != EEXIST) return Failed(rel);
            UniqueFd copy = OpenFolderAt(box, name);
            if (!copy.Valid()) return Failed(rel);
            if (!OnSameFileSystem(box, copy.Get())) continue;
            if (!In(inner.Get(), copy.Get(), rel + "/", depth + 1) ||
                fchmod(copy.Get(), st.st_mode & 0777) != 0)
                return Failed(rel);
        } else {
            continue;  // FIFOs, sockets and devices are no program's files
        }
        Record(box, name, rel);
    }
    return true;
}

bool KeptFolder::CopyBack(int box, int to) {
    failedEntry_.clear();
    failedError_ = 0;
    struct statfs fs;
    if (fstatfs(box, &fs) != 0) return Failed(std::string());
    uint64_t budget = static_cast<uint64_t>(fs.f_blocks) * static_cast<uint64_t>(fs.f_bsize);
    for (auto& [rel, entry] : copied_) entry.seen = false;
    bool back = Back(box, to, "", 0, budget);
    int saved = errno;
    bool removed = RemoveGone(to);
    if (!back) errno = saved;
    if (!back || !removed) Failed(std::string());
    return back && removed;
}

bool KeptFolder::Back(int box, int to, const std::string& prefix, int depth, uint64_t& budget) {
    if (depth > kMaxDepth) return errno = ELOOP, false;
    struct stat own;
    if (fstat(box, &own) != 0) return false;
    bool all = true;
    int failure = 0;
    for (const std::string& name : Names(box)) {
        struct stat st;
        if (fstatat(box, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        std::string rel = prefix + name;
        auto kept = copied_.find(rel);
        if (st.st_dev != own.st_dev) {  // what the box binds there: the file itself
            if (kept != copied_.end()) kept->second.seen = true;
            continue;
        }
        bool same = kept != copied_.end() && kept->second.ino == st.st_ino &&
                    kept->second.type == (st.st_mode & S_IFMT) &&
                    SameTime(kept->second.ctime, st.st_ctim);
        if (kept != copied_.end()) kept->second.seen = true;
        if (same && !S_ISDIR(st.st_mode)) continue;
        if (!BackEntry(box, to, rel, st, depth, budget)) {
            all = false;
            failure = errno;
            Failed(rel);  // a folder's own entry that failed came first
        }
    }
    if (!all) errno = failure;
    return all;
}

bool KeptFolder::BackEntry(int box, int to, const std::string& rel, const struct stat& st,
                           int depth, uint64_t& budget) {
    std::string name = rel.substr(rel.rfind('/') + 1);
    Owner owner;
    OwnerFor(to, name, owner.uid, owner.gid);
    owner.root = geteuid() == 0;
    if (S_ISREG(st.st_mode)) return BackFile(box, to, name, st, owner, budget);
    if (S_ISLNK(st.st_mode)) return BackLink(box, to, name, owner);
    if (!S_ISDIR(st.st_mode)) return true;  // no FIFO, socket or device leaves the box
    struct stat there;
    if (fstatat(to, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(there.st_mode) &&
        unlinkat(to, name.c_str(), 0) != 0)
        return false;
    if (mkdirat(to, name.c_str(), 0700) != 0 && errno != EEXIST) return false;
    UniqueFd inner = OpenFolderAt(box, name), outer = OpenFolderAt(to, name);
    if (!inner.Valid() || !outer.Valid() ||
        (owner.root && fchown(outer.Get(), owner.uid, owner.gid) != 0))
        return false;
    bool ok = Back(inner.Get(), outer.Get(), rel + "/", depth + 1, budget);
    int saved = errno;
    if (fchmod(outer.Get(), st.st_mode & 0777) != 0) return false;
    if (!ok) errno = saved;
    return ok;
}

// What CopyIn brought and the box no longer holds goes, the deepest first;
// a path whose folders were replaced on the way is gone with them.
bool KeptFolder::RemoveGone(int to) {
    bool all = true;
    for (auto it = copied_.rbegin(); it != copied_.rend(); ++it) {
        if (it->second.seen) continue;
        const std::string& rel = it->first;
        UniqueFd folder(fcntl(to, F_DUPFD_CLOEXEC, 0));
        size_t start = 0;
        for (size_t slash; folder.Valid() && (slash = rel.find('/', start)) != std::string::npos;
             start = slash + 1)
            folder = OpenFolderAt(folder.Get(), rel.substr(start, slash - start));
        if (!folder.Valid()) continue;
        if (!RemoveAt(folder.Get(), rel.substr(start), 0)) all = Failed(rel);
    }
    return all;
}

}  // namespace platform
