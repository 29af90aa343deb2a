#include "platform/sandbox/box_root.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "platform/sandbox/folder_names.h"

namespace platform::sandbox {
namespace {

// The root is built on a small memory file system mounted over /tmp of the
// host's (private) mount namespace; every source is opened before, so what
// that hides does not matter.
constexpr const char* kScratch = "/tmp";
// Where each test's file system is mounted for a moment, inside the box.
constexpr const char* kFreshMount = "/.box";
constexpr unsigned long kFreshFlags = MS_NOSUID | MS_NODEV;
// Inodes of a test's file system: enough for any program, few enough that
// empty files cannot take much memory.
constexpr unsigned kFreshInodes = 16384;
// Inodes of a kept work folder: what a folder of the run's own may hold.
constexpr unsigned kKeptInodes = 65536 + 16;
// How deep the host empties a test's folders; a deeper tree gets a new
// file system instead.
constexpr int kMaxTreeDepth = 64;

const char* const kDevices[] = {"/dev/null", "/dev/zero", "/dev/full", "/dev/random",
                                "/dev/urandom"};

using Source = BoxSource;
using Step = SandboxStep;

std::string FdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// mkdir -p of path's folders inside the scratch root.
bool MakeParents(const std::string& path, SandboxFailure& failure) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string folder = kScratch + path.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            return StepFailed(failure, Step::MakeFolder, folder);
    }
    return true;
}

bool MakeMountPoint(const Source& source, SandboxFailure& failure) {
    std::string target = kScratch + source.path;
    if (!MakeParents(source.path, failure)) return false;
    bool made = source.folder ? mkdir(target.c_str(), 0755) == 0 || errno == EEXIST : false;
    if (!source.folder) {
        int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        made = fd >= 0 || errno == EISDIR;
        if (fd >= 0) close(fd);
    }
    return made || StepFailed(failure, Step::MakeMountPoint, target);
}

// The flags of the source's own mount that a user namespace may not clear.
unsigned long LockedFlags(int fd) {
    struct statvfs st;
    if (fstatvfs(fd, &st) != 0) return 0;
    unsigned long flags = 0;
    if (st.f_flag & ST_NOEXEC) flags |= MS_NOEXEC;
    if (st.f_flag & ST_NOATIME) flags |= MS_NOATIME;
    if (st.f_flag & ST_NODIRATIME) flags |= MS_NODIRATIME;
    if (st.f_flag & ST_RELATIME) flags |= MS_RELATIME;
    if (st.f_flag & ST_NODEV) flags |= MS_NODEV;
    return flags;
}

// Binds the source at its path: read-only, nosuid, nodev (devices keep
// their kind and may be written). source.shown names it in a failure.
bool Bind(const Source& source, bool writable, SandboxFailure& failure) {
    std::string target = kScratch + source.path;
    if (!MakeMountPoint(source, failure)) return false;
    if (mount(FdPath(source.fd.Get()).c_str(), target.c_str(), nullptr, MS_BIND | MS_REC,
              nullptr) != 0)
        return StepFailed(failure, Step::Bind, source.Shown(), target);
    unsigned long flags = MS_BIND | MS_REMOUNT | MS_NOSUID | LockedFlags(source.fd.Get());
    if (!source.device) flags |= MS_NODEV;
    if (!writable && !source.device) flags |= MS_RDONLY;
    if (mount(nullptr, target.c_str(), nullptr, flags, nullptr) == 0) return true;
    return StepFailed(failure, Step::Remount, source.Shown(), target);
}

// A link in the box as it is outside (/bin -> usr/bin on a merged system),
// made after the binds: a link inside a bound folder (/bin/sh) is there
// already.
bool CopyLink(const std::string& path, SandboxFailure& failure) {
    struct stat st;
    if (lstat((kScratch + path).c_str(), &st) == 0) return true;
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) return StepFailed(failure, Step::OpenSource, path);
    target[n] = '\0';
    if (!MakeParents(path, failure)) return false;
    if (symlink(target, (kScratch + path).c_str()) == 0 || errno == EEXIST) return true;
    return StepFailed(failure, Step::MakeLink, kScratch + path);
}

// Opens what path names; a link is copied as a link and what it leads to
// is opened too. A missing path is skipped: not every system has each.
bool CollectPath(const std::string& path, bool device, std::vector<Source>& sources,
                 std::vector<std::string>& links, SandboxFailure& failure) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true;
        return StepFailed(failure, Step::OpenSource, path);
    }
    if (S_ISLNK(st.st_mode)) {
        links.push_back(path);
        char real[PATH_MAX];
        if (realpath(path.c_str(), real) == nullptr) return true;  // a dangling link
        return CollectPath(real, device, sources, links, failure);
    }
    Source source;
    source.path = path;
    source.fd.Reset(open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!source.fd.Valid()) return StepFailed(failure, Step::OpenSource, path);
    source.folder = S_ISDIR(st.st_mode);
    source.device = device;
    sources.push_back(std::move(source));
    return true;
}

bool IsDevice(const std::string& path) {
    for (const char* device : kDevices)
        if (path == device) return true;
    return false;
}

// Binds each source once, outermost first; a path inside a bound folder is
// bound again only when it is not the same (a file in /usr needs nothing).
bool BindAll(std::vector<Source>& sources, SandboxFailure& failure) {
    std::set<std::string> bound;
    for (const Source& source : sources) {
        bool inside = false;
        for (const std::string& folder : bound) {
            if (source.path.compare(0, folder.size(), folder) == 0 &&
                source.path.size() > folder.size() && source.path[folder.size()] == '/')
                inside = true;
        }
        if (inside || !bound.insert(source.path).second) continue;
        if (!Bind(source, false, failure)) return false;
    }
    return true;
}

bool MakeDevLinks(SandboxFailure& failure) {
    const char* links[][2] = {{"/proc/self/fd", "/dev/fd"},
                              {"/proc/self/fd/0", "/dev/stdin"},
                              {"/proc/self/fd/1", "/dev/stdout"},
                              {"/proc/self/fd/2", "/dev/stderr"}};
    for (auto& link : links) {
        std::string path = std::string(kScratch) + link[1];
        if (symlink(link[0], path.c_str()) != 0 && errno != EEXIST)
            return StepFailed(failure, Step::MakeLink, path);
    }
    return true;
}

// Files of the box's /proc that are the machine's, not the run's: the keys
// of the tester's session and of every user.
const char* const kMaskedProc[] = {"/proc/keys", "/proc/key-users"};

// A proc of the run's PID namespace. hidepid=2 shows a process only to those
// who may trace it: the init is not dumpable, so its /proc/1 (its limits,
// its status) is gone for the programs, while the init, which holds the
// namespace's capabilities, still sees every one of theirs.
bool MountProc() {
    std::string target = std::string(kScratch) + "/proc";
    if (mkdir(target.c_str(), 0555) != 0 && errno != EEXIST) return false;
    return mount("proc", target.c_str(), "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, "hidepid=2") ==
           0;
}

// What proc shows of the machine's keys is covered by an empty file no
// program may read (nor change: it lies on the box's read-only root).
bool MaskProc(SandboxFailure& failure) {
    std::string masked = std::string(kScratch) + "/.masked";
    int fd = open(masked.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0);
    if (fd < 0) return StepFailed(failure, Step::MakeMountPoint, masked);
    close(fd);
    for (const char* path : kMaskedProc) {
        std::string file = kScratch + std::string(path);
        if (access(file.c_str(), F_OK) != 0) continue;  // a kernel without keys
        if (mount(masked.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, file.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY | kFreshFlags,
                  nullptr) != 0)
            return StepFailed(failure, Step::HideProcFile, file);
    }
    return true;
}

bool MakeFolder(const std::string& path, mode_t mode, SandboxFailure& failure) {
    std::string target = kScratch + path;
    if (!MakeParents(path, failure)) return false;
    return mkdir(target.c_str(), mode) == 0 || errno == EEXIST ||
           StepFailed(failure, Step::MakeFolder, target);
}

bool PivotIntoScratch(SandboxFailure& failure) {
    if (chdir(kScratch) != 0 || syscall(SYS_pivot_root, ".", ".") != 0 ||
        umount2(".", MNT_DETACH) != 0 || chdir("/") != 0)
        return StepFailed(failure, Step::PivotRoot, kScratch);
    if (mount(nullptr, "/", nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | MS_NOSUID | MS_NODEV,
              nullptr) == 0)
        return true;
    return StepFailed(failure, Step::Remount, "/", "/");
}

bool Under(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// Removes everything in folder that lies on its own file system, folders
// emptied first and made ours again, links never followed. A mount inside
// it (the kept tree) stays.
bool EmptyTree(int folder, int depth) {
    struct stat own;
    if (depth > kMaxTreeDepth || fstat(folder, &own) != 0) return false;
    bool all = true;
    for (const std::string& entry : FolderNames(folder)) {
        const char* name = entry.c_str();
        struct stat st;
        if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (st.st_dev != own.st_dev) continue;  // what the box binds there
        if (S_ISDIR(st.st_mode)) {
            fchmodat(folder, name, 0700, 0);
            UniqueFd inner(openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            all = inner.Valid() && EmptyTree(inner.Get(), depth + 1) &&
                  unlinkat(folder, name, AT_REMOVEDIR) == 0 && all;
        } else {
            all = unlinkat(folder, name, 0) == 0 && all;
        }
    }
    return all;
}

}  // namespace

// Sources under /tmp or the fresh work folder's place are bound at their
// path under /.keep, in a read-only tree of their own, whose top folders are
// bound into each test's fresh folders: the program finds them where they
// are outside, and can change nothing of the tree that leads there.
// 1 kept, 0 not under a fresh folder's place, -1 failed.
int BoxRoot::KeepUnderFresh(const std::string& path, int fd, bool folder, bool writable) {
    std::string base;
    if (Under(path, "/tmp")) {
        base = "/tmp";
    } else if (freshWork_ && Under(path, kBoxWorkPath)) {
        base = kBoxWorkPath;
    } else {
        return 0;
    }
    Source source;
    source.path = "/.keep" + path;
    source.fd.Reset(fcntl(fd, F_DUPFD_CLOEXEC, 0));
    source.folder = folder;
    source.outside = path;
    if (!source.fd.Valid()) return StepFailed(failure_, Step::OpenSource, path), -1;
    if (!(writable ? PlaceWork(source) : Bind(source, false, failure_))) return -1;
    std::string top = path.substr(base.size() + 1);
    top = top.substr(0, top.find('/'));
    bool topIsFolder = folder || top.size() < path.size() - base.size() - 1;
    for (const Kept& kept : kept_)
        if (kept.base == base && kept.top == top) return 1;
    kept_.push_back(Kept{base, top, topIsFolder});
    return 1;
}

namespace {

// The box's /dev/zero is the machine's /dev/full: it reads as zeros all the
// same, but cannot be mapped. A shared mapping of /dev/zero is shared
// anonymous memory, whose pages stay in the kernel once the process drops
// them from its mapping, out of every resident set.
bool CollectDevice(const std::string& path, std::vector<Source>& sources,
                   std::vector<std::string>& links, SandboxFailure& failure) {
    if (path != "/dev/zero") return CollectPath(path, true, sources, links, failure);
    size_t before = sources.size();
    if (!CollectPath("/dev/full", true, sources, links, failure)) return false;
    if (sources.size() > before) {
        sources.back().outside = "/dev/full";
        sources.back().path = path;
    }
    return true;
}

}  // namespace

bool BoxRoot::Collect(const BoxPlan& plan) {
    for (const std::string& path : plan.system) {
        bool collected = IsDevice(path) ? CollectDevice(path, sources_, links_, failure_)
                                        : CollectPath(path, false, sources_, links_, failure_);
        if (!collected) return false;
    }
    for (const std::string& path : plan.readable)
        if (!CollectPath(path, false, sources_, links_, failure_)) return false;
    freshWork_ = plan.workFd < 0;
    workInMemory_ = plan.workInMemory;
    if (freshWork_) return true;
    work_.path = plan.workPath;
    while (work_.path.size() > 1 && work_.path.back() == '/') work_.path.pop_back();
    // The folder the tester opened, found again in this mount namespace:
    // a bind takes only mounts of its own namespace.
    work_.fd.Reset(open(work_.path.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    work_.folder = true;
    struct stat given, found;
    if (!work_.fd.Valid() || fstat(plan.workFd, &given) != 0 || fstat(work_.fd.Get(), &found) != 0)
        return StepFailed(failure_, Step::FindWorkFolder, work_.path);
    if (given.st_dev == found.st_dev && given.st_ino == found.st_ino) return true;
    errno = ESTALE;
    return StepFailed(failure_, Step::WorkFolderMoved, work_.path);
}

bool BoxRoot::Build() {
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return StepFailed(failure_, Step::PrivateMounts, "/");
    if (mount("tarnwell-box", kScratch, "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") != 0)
        return StepFailed(failure_, Step::MountRoot, "tmpfs", kScratch);
    if (!MakeFolder("/.keep", 0755, failure_)) return false;
    if (!freshWork_) {
        int kept = KeepUnderFresh(work_.path, work_.fd.Get(), true, true);
        if (kept < 0 || (kept == 0 && !PlaceWork(work_))) return false;
    }
    std::vector<Source> direct;
    for (Source& source : sources_) {
        int kept = KeepUnderFresh(source.path, source.fd.Get(), source.folder, false);
        if (kept < 0) return false;
        if (kept == 0) direct.push_back(std::move(source));
    }
    sources_.clear();
    if (!BindAll(direct, failure_) || !MakeDevLinks(failure_)) return false;
    for (const std::string& link : links_)
        if (!CopyLink(link, failure_)) return false;
    if (!MakeFolder("/tmp", 01777, failure_) || !MakeFolder(kFreshMount, 0755, failure_))
        return false;
    if (freshWork_ && !MakeFolder(kBoxWorkPath, 0755, failure_)) return false;
    ownProc_ = MountProc();
    if (ownProc_ && !MaskProc(failure_)) return false;
    return PivotIntoScratch(failure_);
}

// The run's own work folder at source's place: bound, or kept in memory,
// a file system of its own that the tester fills and empties.
bool BoxRoot::PlaceWork(const BoxSource& source) {
    if (!workInMemory_) return Bind(source, true, failure_);
    char options[64];
    std::snprintf(options, sizeof options, "size=%llu,nr_inodes=%u,mode=0755",
                  static_cast<unsigned long long>(kKeptInodes), kKeptInodes);
    std::string target = kScratch + source.path;
    if (!MakeMountPoint(source, failure_)) return false;
    if (mount("tarnwell-work", target.c_str(), "tmpfs", kFreshFlags, options) == 0) return true;
    return StepFailed(failure_, Step::MountWork, "tmpfs", target);
}

bool BoxRoot::SizeWork(uint64_t capBytes) {
    if (!workInMemory_ || capBytes == workSize_) return true;
    char options[64];
    std::snprintf(options, sizeof options, "size=%llu", static_cast<unsigned long long>(capBytes));
    if (mount(nullptr, work_.path.c_str(), nullptr, MS_REMOUNT | kFreshFlags, options) != 0)
        return StepFailed(failure_, Step::ResizeTestFolders, work_.path, work_.path);
    workSize_ = capBytes;
    return true;
}

// Binds the top folders kept for the fresh folder whose place is base into
// freshRoot, that folder in the fresh mount.
bool BoxRoot::Rebind(const std::string& freshRoot, const std::string& base) {
    for (const Kept& kept : kept_) {
        if (kept.base != base) continue;
        std::string target = freshRoot + "/" + kept.top;
        std::string source = "/.keep" + base + "/" + kept.top;
        if (kept.folder) {
            if (mkdir(target.c_str(), 0755) != 0 && errno != EEXIST)
                return StepFailed(failure_, Step::MakeMountPoint, target);
        } else {
            int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0) return StepFailed(failure_, Step::MakeMountPoint, target);
            close(fd);
        }
        if (mount(source.c_str(), target.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
            return StepFailed(failure_, Step::Bind, source, target);
    }
    return true;
}

// One folder of a test's fresh file system, made at made, with what the box
// keeps under it, bound where the box shows it.
bool BoxRoot::TestFolder(const std::string& made, const char* shown, bool sticky) {
    if (mkdir(made.c_str(), 0700) != 0 || (sticky && chmod(made.c_str(), 01777) != 0))
        return StepFailed(failure_, Step::MakeFolder, made);
    if (!Rebind(made, shown)) return false;
    if (mount(made.c_str(), shown, nullptr, MS_BIND | MS_REC, nullptr) == 0) return true;
    return StepFailed(failure_, Step::Bind, made, shown);
}

bool BoxRoot::MountTestFolders(uint64_t capBytes) {
    char options[96];
    std::snprintf(options, sizeof options, "size=%llu,nr_inodes=%u,mode=0755",
                  static_cast<unsigned long long>(capBytes), kFreshInodes);
    if (mount("tarnwell-test", kFreshMount, "tmpfs", kFreshFlags, options) != 0)
        return StepFailed(failure_, Step::MountTestFolders, "tmpfs", kFreshMount);
    std::string tmp = std::string(kFreshMount) + "/tmp", work = std::string(kFreshMount) + "/work";
    bool ok =
        TestFolder(tmp, "/tmp", true) && (!freshWork_ || TestFolder(work, kBoxWorkPath, false));
    int saved = errno;
    umount2(kFreshMount, MNT_DETACH);
    if (!ok) return errno = saved, false;
    size_ = capBytes;
    return true;
}

// Everything in the folder goes but what is mounted there (the kept tree),
// and the folder is as it was made: its mode, no attributes of the
// program's, a time of now. False when something stays.
bool ResetFolder(const char* path, mode_t mode) {
    UniqueFd folder(open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.Valid() || !EmptyTree(folder.Get(), 0)) return false;
    char names[4096];
    ssize_t size = flistxattr(folder.Get(), names, sizeof names);
    for (ssize_t at = 0; size > 0 && at < size;
         at += static_cast<ssize_t>(std::strlen(names + at)) + 1)
        fremovexattr(folder.Get(), names + at);
    return fchmod(folder.Get(), mode) == 0 && futimens(folder.Get(), nullptr) == 0 &&
           (size <= 0 || flistxattr(folder.Get(), names, sizeof names) <= 0);
}

// The run keeps one memory file system for the test's folders and empties
// it before each test; only where emptying leaves something (a tree deeper
// than the host walks) is a new one mounted. Unmounting costs far more
// than emptying a test's few files.
bool BoxRoot::Fresh(uint64_t capBytes, UniqueFd& workFd, UniqueFd& tmpFd, bool& mounted) {
    mounted = false;
    bool empty =
        size_ > 0 && ResetFolder("/tmp", 01777) && (!freshWork_ || ResetFolder(kBoxWorkPath, 0700));
    if (size_ > 0 && !empty) {
        umount2("/tmp", MNT_DETACH);
        if (freshWork_) umount2(kBoxWorkPath, MNT_DETACH);
        size_ = 0;
    }
    if (size_ == 0) {
        if (!MountTestFolders(capBytes)) return false;
        mounted = true;
    }
    if (size_ != capBytes) {
        char options[64];
        std::snprintf(options, sizeof options, "size=%llu",
                      static_cast<unsigned long long>(capBytes));
        // The mount keeps its flags only when they are named again.
        if (mount(nullptr, "/tmp", nullptr, MS_REMOUNT | kFreshFlags, options) != 0)
            return StepFailed(failure_, Step::ResizeTestFolders, "/tmp", "/tmp");
        size_ = capBytes;
    }
    // The same folders as before keep their descriptors.
    if (mounted || !tmpFd.Valid()) tmpFd.Reset(open("/tmp", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!tmpFd.Valid()) return StepFailed(failure_, Step::OpenTestFolder, "/tmp");
    if (freshWork_ && (mounted || !workFd.Valid()))
        workFd.Reset(open(kBoxWorkPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!freshWork_ || workFd.Valid()) return true;
    return StepFailed(failure_, Step::OpenTestFolder, kBoxWorkPath);
}

uint64_t UsedBytes(int fd) {
    struct statfs st;
    if (fstatfs(fd, &st) != 0) return 0;
    return static_cast<uint64_t>(st.f_blocks - st.f_bfree) * static_cast<uint64_t>(st.f_bsize);
}

}  // namespace platform::sandbox
