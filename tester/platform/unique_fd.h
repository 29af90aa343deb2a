// One owning file descriptor, and the one retry of calls that a signal
// interrupts. Every descriptor the platform opens lives in a UniqueFd.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

// Closes its descriptor when it goes; -1 holds none.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Reset(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int Release() { return std::exchange(fd_, -1); }
    // Closes the held descriptor (if any) and holds fd instead.
    void Reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

// Calls call() again while it fails with EINTR; returns its last result.
// For calls that report failure as -1 with errno (open, read, write, poll,
// waitpid...).
template <typename Call>
auto RetryOnInterrupt(Call call) -> decltype(call()) {
    decltype(call()) rc;
    do {
        rc = call();
    } while (rc == -1 && errno == EINTR);
    return rc;
}

}  // namespace platform
