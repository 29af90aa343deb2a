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
#include <vector>

#include "platform/charset.h"
#include "platform/process.h"

namespace platform {
namespace {

bool Fail(int err) {
    SetLastError(static_cast<uint32_t>(err));
    return false;
}

FileError FailFile(int err) {
    Fail(err);
    return FileErrorFromErrno(err);
}

FileError LastFileError() { return FileErrorFromErrno(static_cast<int>(LastError())); }

// The file system's form of a path, or false with LastError() EINVAL.
bool NativePath(const std::string& cp1251, std::string& utf8) {
    return Cp1251ToUtf8(cp1251, utf8) || Fail(EINVAL);
}

// A file descriptor that closes itself.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // False when the close reports an error (data may not have been written).
    bool Close() {
        if (fd_ < 0) return true;
        int rc = close(fd_);
        fd_ = -1;
        return rc == 0;
    }

  private:
    int fd_;
};

int OpenNative(const std::string& utf8, int flags, mode_t mode = 0) {
    int fd;
    while ((fd = open(utf8.c_str(), flags | O_CLOEXEC, mode)) < 0 && errno == EINTR) {
    }
    return fd;
}

// Opens a code page 1251 path; -1 with LastError() set on failure.
int OpenPath(const std::string& path, int flags, mode_t mode = 0) {
    std::string utf8;
    if (!NativePath(path, utf8)) return -1;
    int fd = OpenNative(utf8, flags, mode);
    if (fd < 0) Fail(errno);
    return fd;
}

ssize_t ReadSome(int fd, char* buffer, size_t size) {
    ssize_t n;
    while ((n = read(fd, buffer, size)) < 0 && errno == EINTR) {
    }
    return n;
}

// Reads until size bytes or the end; false on a read error.
bool ReadUpTo(int fd, size_t size, std::string& bytes) {
    bytes.clear();
    char buffer[65536];
    while (bytes.size() < size) {
        ssize_t n = ReadSome(fd, buffer, std::min(sizeof buffer, size - bytes.size()));
        if (n < 0) return false;
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool CopyByReadWrite(int in, int out) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        ssize_t n = ReadSome(in, buffer.data(), buffer.size());
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(out, buffer.data(), static_cast<size_t>(n))) return false;
    }
}

// Copies in to out in the kernel where the file systems allow it. When
// copy_file_range cannot start (other file systems, files that report no
// size such as those of /proc), the plain loop takes over from where it is.
bool CopyContent(int in, int out) {
    bool copied = false;
    for (;;) {
        ssize_t n = copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
        if (n > 0) {
            copied = true;
        } else if (n == 0) {
            return copied || CopyByReadWrite(in, out);
        } else if (errno != EINTR) {
            return !copied && CopyByReadWrite(in, out);
        }
    }
}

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
    if (path.size() >= kMaxPath) return Fail(ENAMETOOLONG);
    std::string utf8;
    struct stat st;
    if (!NativePath(path, utf8)) return false;
    return stat(utf8.c_str(), &st) == 0 || Fail(errno);
}

bool CanExecute(const std::string& path) {
    std::string native;
    if (!Cp1251ToUtf8(path, native)) return Fail(EINVAL);
    if (access(native.c_str(), X_OK) != 0) return Fail(errno);
    return IsRegularFile(path);
}

bool IsRegularFile(const std::string& path) {
    std::string utf8;
    struct stat st;
    if (!NativePath(path, utf8)) return false;
    if (stat(utf8.c_str(), &st) != 0) return Fail(errno);
    return S_ISREG(st.st_mode) || Fail(EISDIR);
}

bool DeleteFile(const std::string& path) {
    std::string utf8;
    if (!NativePath(path, utf8)) return false;
    return unlink(utf8.c_str()) == 0 || Fail(errno);
}

bool CopyFile(const std::string& from, const std::string& to) {
    std::string source, target;
    if (!NativePath(from, source) || !NativePath(to, target)) return false;
    Fd in(OpenNative(source, O_RDONLY));
    struct stat st;
    if (!in.IsOpen() || fstat(in.get(), &st) != 0) return Fail(errno);
    if (S_ISDIR(st.st_mode)) return Fail(EISDIR);
    // Opening the target empties it: onto itself, the copy would lose the file.
    if (IsSameFile(st, target)) return Fail(EINVAL);
    Fd out(OpenNative(target, O_WRONLY | O_CREAT | O_TRUNC, 0644));
    if (!out.IsOpen() || !CopyContent(in.get(), out.get())) return Fail(errno);
    return out.Close() || Fail(errno);
}

bool ExecutablePath(std::string& path) {
    std::string utf8(256, '\0');
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", utf8.data(), utf8.size());
        if (n < 0) return Fail(errno);
        if (static_cast<size_t>(n) < utf8.size()) {
            utf8.resize(static_cast<size_t>(n));
            break;
        }
        utf8.resize(utf8.size() * 2);  // may have been cut off: try a larger buffer
    }
    return Utf8ToCp1251(utf8, path) || Fail(EINVAL);
}

bool ReadFileHead(const std::string& path, size_t n, std::string& bytes) {
    Fd fd(OpenPath(path, O_RDONLY));
    if (!fd.IsOpen()) return false;
    return ReadUpTo(fd.get(), n, bytes) || Fail(errno);
}

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
    Fd fd(OpenPath(path, O_RDONLY));
    if (!fd.IsOpen()) return LastFileError();
    // A folder opens but does not read (EISDIR).
    if (!ReadUpTo(fd.get(), SIZE_MAX, bytes)) return FailFile(errno);
    return FileError::None;
}

FileError WriteWholeFile(const std::string& path, const std::string& bytes) {
    Fd fd(OpenPath(path, O_WRONLY | O_CREAT | O_TRUNC, 0644));
    if (!fd.IsOpen()) return LastFileError();
    if (!WriteAll(fd.get(), bytes.data(), bytes.size()) || !fd.Close()) return FailFile(errno);
    return FileError::None;
}

bool ListFiles(const std::string& folder, const std::string& suffix,
               std::vector<std::string>& names) {
    names.clear();
    std::string utf8;
    if (!NativePath(folder, utf8)) return false;
    DIR* dir = opendir(utf8.empty() ? "." : utf8.c_str());
    if (dir == nullptr) return Fail(errno);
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
    if (cwd == nullptr) return Fail(errno);
    std::string utf8(cwd);
    std::free(cwd);
    if (!Utf8ToCp1251(utf8, path)) return Fail(EINVAL);
    if (path.empty() || path.back() != '/') path += '/';
    return true;
}

bool ChangeDirectory(const std::string& path) {
    std::string utf8;
    if (!NativePath(path, utf8)) return false;
    return chdir(utf8.c_str()) == 0 || Fail(errno);
}

InputFile::~InputFile() { Close(); }

bool InputFile::Open(const std::string& path) {
    Close();
    fd_ = OpenPath(path, O_RDONLY);
    struct stat st;
    if (fd_ >= 0 && fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        Close();  // a folder opens here, but it is no file to read
        return Fail(EISDIR);
    }
    return fd_ >= 0;
}

long InputFile::Read(char* buffer, size_t size) {
    if (fd_ < 0) {
        Fail(EBADF);
        return -1;
    }
    ssize_t n = ReadSome(fd_, buffer, size);
    if (n < 0) Fail(errno);
    return static_cast<long>(n);
}

long InputFile::ReadAt(uint64_t offset, char* buffer, size_t size) {
    if (fd_ < 0) {
        Fail(EBADF);
        return -1;
    }
    ssize_t n;
    do {
        n = pread(fd_, buffer, size, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    if (n < 0) Fail(errno);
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
    if (fd_ < 0) return Fail(EBADF);
    if (lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return Fail(errno);
    return true;
}

void InputFile::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

}  // namespace platform
