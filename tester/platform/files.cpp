// Files on POSIX. Every path arrives in code page 1251 and is turned into the
// file system's UTF-8 before use; a path that cannot be is refused (EINVAL).
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/charset.h"
#include "platform/fd_io.h"
#include "platform/last_error.h"
#include "platform/replace_file.h"
#include "platform/unique_fd.h"
#include "platform/work_folder.h"

namespace platform {
namespace {

FileError FailFile(int err) {
    FailWith(err);
    return FileErrorFromErrno(err);
}

int OpenNative(const std::string& utf8, int flags, mode_t mode = 0) {
    return RetryOnInterrupt([&] { return open(utf8.c_str(), flags | O_CLOEXEC, mode); });
}

// Opens a code page 1251 path; an invalid descriptor with LastError() set on failure.
UniqueFd OpenPath(const std::string& path, int flags, mode_t mode = 0) {
    std::string utf8;
    if (!NativePath(path, utf8)) return UniqueFd();
    UniqueFd fd(OpenNative(utf8, flags, mode));
    if (!fd.Valid()) FailWith(errno);
    return fd;
}

// Opened for reading only if the last component is no link, and at once
// even when it is a FIFO, so that the file type can be checked first.
constexpr int kRegularOnly = O_RDONLY | O_NOFOLLOW | O_NONBLOCK;

// True when the native path to already names the file open as in.
bool IsSameFile(const struct stat& in, const std::string& to) {
    struct stat st;
    return stat(to.c_str(), &st) == 0 && st.st_dev == in.st_dev && st.st_ino == in.st_ino;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Settings files brought from other systems may be named "TASK.PRM".
bool EndsWith(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                      [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

}  // namespace

FileError LastFileError() { return FileErrorFromErrno(static_cast<int>(LastError())); }

FileError FileErrorFromErrno(int err) {
    switch (err) {
        case 0:
            return FileError::None;
        case ENOENT:
            return FileError::FileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
            return FileError::BadPath;
        case EMFILE:
        case ENFILE:
            return FileError::TooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return FileError::AccessDenied;
        case EBADF:
            return FileError::InvalidFile;
        // A folder in use (a mount point, the root) cannot be removed.
        case EBUSY:
            return FileError::RemoveCurrentDir;
        // A running program's file cannot be written.
        case ETXTBSY:
            return FileError::SharingViolation;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileError::DiskFull;
        case EIO:
            return FileError::HardIO;
        case ESPIPE:
            return FileError::BadSeek;
        case EWOULDBLOCK:
        case ENOLCK:
        case EDEADLK:
            return FileError::LockViolation;
        default:
            return FileError::Generic;
    }
}

bool FileExists(const std::string& path) {
    if (path.size() >= kMaxPath) return FailWith(ENAMETOOLONG);
    std::string utf8;
    struct stat st;
    if (!NativePath(path, utf8)) return false;
    return stat(utf8.c_str(), &st) == 0 || FailWith(errno);
}

bool CanExecute(const std::string& path) {
    std::string native;
    if (!Cp1251ToUtf8(path, native)) return FailWith(EINVAL);
    if (access(native.c_str(), X_OK) != 0) return FailWith(errno);
    return IsRegularFile(path);
}

bool IsRegularFile(const std::string& path) {
    std::string utf8;
    struct stat st;
    if (!NativePath(path, utf8)) return false;
    if (stat(utf8.c_str(), &st) != 0) return FailWith(errno);
    return S_ISREG(st.st_mode) || FailWith(EISDIR);
}

bool StartsAsProgram(std::string_view head) {
    return head.substr(0, 4) ==
               "\x7f"
               "ELF" ||
           head.substr(0, 2) == "#!";
}

bool FileSize(const std::string& path, uint64_t& size) {
    std::string utf8;
    struct stat st;
    if (!NativePath(path, utf8)) return false;
    if (stat(utf8.c_str(), &st) != 0) return FailWith(errno);
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

bool IsFolder(const std::string& path) {
    std::string utf8;
    struct stat st;
    if (!NativePath(path, utf8)) return false;
    if (stat(utf8.c_str(), &st) != 0) return FailWith(errno);
    return S_ISDIR(st.st_mode) || FailWith(ENOTDIR);
}

bool IsSameFile(const std::string& entry, const std::string& file) {
    std::string entryUtf8, fileUtf8;
    struct stat a, b;
    if (!NativePath(entry, entryUtf8) || !NativePath(file, fileUtf8)) return false;
    return lstat(entryUtf8.c_str(), &a) == 0 && stat(fileUtf8.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool DeleteFile(const std::string& path) {
    std::string utf8;
    if (!NativePath(path, utf8)) return false;
    return unlink(utf8.c_str()) == 0 || FailWith(errno);
}

bool CopyFile(const std::string& from, const std::string& to) {
    std::string source, target;
    if (!NativePath(from, source) || !NativePath(to, target)) return false;
    UniqueFd in(OpenNative(source, O_RDONLY));
    struct stat st;
    if (!in.Valid() || fstat(in.Get(), &st) != 0) return FailWith(errno);
    if (S_ISDIR(st.st_mode)) return FailWith(EISDIR);
    // Opening the target empties it: onto itself, the copy would lose the file.
    if (IsSameFile(st, target)) return FailWith(EINVAL);
    UniqueFd out(OpenNative(target, O_WRONLY | O_CREAT | O_TRUNC, 0644));
    if (!out.Valid() || !CopyContent(in.Get(), out.Get())) return FailWith(errno);
    return CloseReporting(out.Release()) || FailWith(errno);
}

bool ExecutablePath(std::string& path) {
    std::string utf8(256, '\0');
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", utf8.data(), utf8.size());
        if (n < 0) return FailWith(errno);
        if (static_cast<size_t>(n) < utf8.size()) {
            utf8.resize(static_cast<size_t>(n));
            break;
        }
        utf8.resize(utf8.size() * 2);  // may have been cut off: try a larger buffer
    }
    return Utf8ToCp1251(utf8, path) || FailWith(EINVAL);
}

bool ReadFileHead(const std::string& path, size_t n, std::string& bytes) {
    UniqueFd fd = OpenPath(path, O_RDONLY);
    if (!fd.Valid()) return false;
    return ReadUpTo(fd.Get(), n, bytes) || FailWith(errno);
}

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
    UniqueFd fd = OpenPath(path, O_RDONLY);
    if (!fd.Valid()) return LastFileError();
    // A folder opens but does not read (EISDIR).
    if (!ReadUpTo(fd.Get(), SIZE_MAX, bytes)) return FailFile(errno);
    return FileError::None;
}

FileError WriteWholeFile(const std::string& path, const std::string& bytes) {
    return ReplaceFile(path, bytes);
}

bool ListFiles(const std::string& folder, const std::string& suffix,
               std::vector<std::string>& names) {
    names.clear();
    std::string utf8;
    if (!NativePath(folder, utf8)) return false;
    DIR* dir = opendir(utf8.empty() ? "." : utf8.c_str());
    if (dir == nullptr) return FailWith(errno);
    while (const dirent* entry = readdir(dir)) {
        std::string name;
        struct stat st;
        // Names that code page 1251 cannot hold are left out, not mangled.
        if (!Utf8ToCp1251(entry->d_name, name) || !EndsWith(name, suffix)) continue;
        if (fstatat(dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) {
            names.push_back(std::move(name));
        }
    }
    closedir(dir);
    std::sort(names.begin(), names.end());  // std::string compares bytes as unsigned
    return true;
}

bool CurrentDirectory(std::string& path) {
    char* cwd = getcwd(nullptr, 0);
    if (cwd == nullptr) return FailWith(errno);
    std::string utf8(cwd);
    std::free(cwd);
    if (!Utf8ToCp1251(utf8, path)) return FailWith(EINVAL);
    if (path.empty() || path.back() != '/') path += '/';
    return true;
}

bool ChangeDirectory(const std::string& path) {
    std::string utf8;
    if (!NativePath(path, utf8)) return false;
    return chdir(utf8.c_str()) == 0 || FailWith(errno);
}

// Keeps fd when it is a regular file that can be read without blocking.
bool InputFile::AdoptRegular(UniqueFd fd) {
    Close();
    struct stat st;
    if (!fd.Valid()) return false;
    if (fstat(fd.Get(), &st) != 0) return FailWith(errno);
    if (!S_ISREG(st.st_mode)) return FailWith(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    fd_ = std::move(fd);
    return true;
}

bool InputFile::Open(const std::string& path) {
    Close();
    UniqueFd fd = OpenPath(path, O_RDONLY);
    struct stat st;
    if (fd.Valid() && fstat(fd.Get(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return FailWith(EISDIR);  // a folder opens here, but it is no file to read
    }
    fd_ = std::move(fd);
    return fd_.Valid();
}

bool InputFile::OpenRegular(const std::string& path) {
    Close();
    return AdoptRegular(OpenPath(path, kRegularOnly));
}

bool InputFile::OpenIn(const WorkFolder& folder, const std::string& name) {
    Close();
    if (!folder.IsOpen()) return FailWith(EBADF);
    if (!IsPlainName(name)) return FailWith(EINVAL);
    UniqueFd fd(RetryOnInterrupt(
        [&] { return openat(folder.Fd(), name.c_str(), kRegularOnly | O_CLOEXEC); }));
    if (!fd.Valid()) return FailWith(errno);
    return AdoptRegular(std::move(fd));
}

bool InputFile::SameFileAs(const InputFile& other) const {
    struct stat a, b;
    return IsOpen() && other.IsOpen() && fstat(fd_.Get(), &a) == 0 &&
           fstat(other.fd_.Get(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

long InputFile::Read(char* buffer, size_t size) {
    if (!IsOpen()) {
        FailWith(EBADF);
        return -1;
    }
    ssize_t n = RetryOnInterrupt([&] { return read(fd_.Get(), buffer, size); });
    if (n < 0) FailWith(errno);
    return static_cast<long>(n);
}

long InputFile::ReadAt(uint64_t offset, char* buffer, size_t size) {
    if (!IsOpen()) {
        FailWith(EBADF);
        return -1;
    }
    ssize_t n = RetryOnInterrupt(
        [&] { return pread(fd_.Get(), buffer, size, static_cast<off_t>(offset)); });
    if (n < 0) FailWith(errno);
    return static_cast<long>(n);
}

long InputFile::ReadFull(char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        long n = Read(buffer + done, size - done);
        if (n < 0) return done > 0 ? static_cast<long>(done) : -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<long>(done);
}

bool InputFile::Seek(uint64_t offset) {
    if (!IsOpen()) return FailWith(EBADF);
    if (lseek(fd_.Get(), static_cast<off_t>(offset), SEEK_SET) < 0) return FailWith(errno);
    return true;
}

void InputFile::Close() { fd_.Reset(); }

}  // namespace platform
