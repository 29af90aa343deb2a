#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <utility>

#include "platform/fd_io.h"
#include "platform/files.h"
#include "platform/last_error.h"

namespace platform {
namespace {

// Names of temporary files are kept well below the file system's limit.
constexpr size_t kShownStem = 180;

FileError FailFile(int err) {
    FailWith(err);
    return FileErrorFromErrno(err);
}

// The folder of a destination, held open, and the destination's name in it.
struct Destination {
    UniqueFd folder;
    std::string name;
};

bool OpenNativeDestination(const std::string& utf8, Destination& dest) {
    size_t slash = utf8.rfind('/');
    std::string dir = slash == std::string::npos ? "." : utf8.substr(0, slash == 0 ? 1 : slash);
    dest.name = slash == std::string::npos ? utf8 : utf8.substr(slash + 1);
    if (dest.name.empty() || dest.name == "." || dest.name == "..") return FailWith(EISDIR);
    dest.folder.Reset(
        RetryOnInterrupt([&] { return open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    return dest.folder.Valid() || FailWith(errno);
}

bool OpenDestination(const std::string& path, Destination& dest) {
    std::string utf8;
    return NativePath(path, utf8) && OpenNativeDestination(utf8, dest);
}

// A new file beside the destination under a name of its own. It is removed
// again unless MoveInto renamed it over the destination.
class Temporary {
  public:
    explicit Temporary(const Destination& dest) : dest_(dest) {}
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() {
        if (!name_.empty()) unlinkat(dest_.folder.Get(), name_.c_str(), 0);
    }

    // mode: the new file's permission bits; kKeepMode keeps a replaced
    // file's (0666 less the umask for a new one).
    bool Create(int flags, int mode = kKeepMode);
    int Fd() const { return fd_.Get(); }
    // Flushes the file to the disk and renames it over the destination.
    bool MoveInto();
    UniqueFd TakeFd() { return std::move(fd_); }

  private:
    const Destination& dest_;
    UniqueFd fd_;
    std::string name_;
};

std::string TemporaryName(const std::string& stem) {
    static std::atomic<unsigned> counter{0};
    return "." + stem.substr(0, kShownStem) + ".tarnwell-" + std::to_string(getpid()) + "-" +
           std::to_string(counter++);
}

bool Temporary::Create(int flags, int mode) {
    int folder = dest_.folder.Get();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryName(dest_.name);
        int fd = RetryOnInterrupt([&] {
            return openat(folder, name.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
        });
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return FailWith(errno);
        fd_.Reset(fd);
        name_ = name;
        if (mode != kKeepMode) {
            if (fchmod(fd, static_cast<mode_t>(mode)) != 0) return FailWith(errno);
            return true;
        }
        // A file that is replaced keeps its permissions.
        struct stat old;
        if (fstatat(folder, dest_.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(old.st_mode))
            fchmod(fd, old.st_mode & 07777);
        return true;
    }
    return FailWith(EEXIST);
}

bool Temporary::MoveInto() {
    int folder = dest_.folder.Get();
    if (fsync(fd_.Get()) != 0) return FailWith(errno);
    if (renameat(folder, name_.c_str(), folder, dest_.name.c_str()) != 0) return FailWith(errno);
    name_.clear();
    fsync(folder);  // the new name on the disk too; folders that cannot be synced keep it anyway
    return true;
}

FileError ReplaceInto(const Destination& dest, std::string_view bytes, int mode) {
    Temporary temp(dest);
    if (!temp.Create(O_WRONLY, mode)) return LastFileError();
    if (!WriteAll(temp.Fd(), bytes.data(), bytes.size())) return FailFile(errno);
    if (!temp.MoveInto()) return LastFileError();
    return CloseReporting(temp.TakeFd().Release()) ? FileError::None : FailFile(errno);
}

}  // namespace

FileError ReplaceFile(const std::string& path, std::string_view bytes) {
    Destination dest;
    if (!OpenDestination(path, dest)) return LastFileError();
    return ReplaceInto(dest, bytes, kKeepMode);
}

FileError ReplaceNativeFile(const std::string& utf8, std::string_view bytes, int mode) {
    Destination dest;
    if (!OpenNativeDestination(utf8, dest)) return LastFileError();
    return ReplaceInto(dest, bytes, mode);
}

FileError FreshFile::Create(const std::string& path) {
    Close();
    size_ = synced_ = 0;
    Destination dest;
    if (!OpenDestination(path, dest)) return LastFileError();
    Temporary temp(dest);
    if (!temp.Create(O_WRONLY | O_APPEND) || !temp.MoveInto()) return LastFileError();
    fd_ = temp.TakeFd();
    return FileError::None;
}

FileError FreshFile::Append(std::string_view bytes) {
    if (!IsOpen()) return FailFile(EBADF);
    if (!WriteAll(fd_.Get(), bytes.data(), bytes.size())) {
        int err = errno;
        RetryOnInterrupt([&] { return ftruncate(fd_.Get(), static_cast<off_t>(size_)); });
        return FailFile(err);
    }
    size_ += bytes.size();
    return FileError::None;
}

FileError FreshFile::Sync() {
    if (!IsOpen()) return FailFile(EBADF);
    if (Synced()) return FileError::None;
    if (fdatasync(fd_.Get()) != 0) return FailFile(errno);
    synced_ = size_;
    return FileError::None;
}

FileError FreshFile::Close() {
    if (!IsOpen()) return FileError::None;
    FileError error = Sync();
    bool closed = CloseReporting(fd_.Release());
    if (error == FileError::None && !closed) error = FailFile(errno);
    size_ = synced_ = 0;
    return error;
}

}  // namespace platform
