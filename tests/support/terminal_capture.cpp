/*
 * A reader thread drains the master side into bytes_ from construction on. Collect sets
 * childEnded_ and joins that thread before it returns bytes_, so the string needs no lock.
 * CloseTerminal belongs before Collect: while this process still holds the terminal's side, its
 * end does not show and Read has to wait out the quiet time.
 */
#include "support/terminal_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kQuietMs = 2000;  // after the child's end, how long no byte means none comes

void SetCloseOnExec(int fd) {
    if (fd >= 0) fcntl(fd, F_SETFD, FD_CLOEXEC);
}

}  // namespace

TerminalCapture::TerminalCapture() {
    termios raw = {};
    cfmakeraw(&raw);
    if (openpty(&master_, &terminal_, nullptr, &raw, nullptr) != 0) {
        // With both at -1 IsOpen is false; no thread starts, and Collect returns an empty string.
        master_ = terminal_ = -1;
        return;
    }
    SetCloseOnExec(master_);
    SetCloseOnExec(terminal_);
    // Read from the start: a full terminal buffer would stop the child.
    reader_ = std::thread([this] { Read(); });
}

TerminalCapture::~TerminalCapture() {
    // The thread polls master_, so it is joined before that descriptor is closed.
    childEnded_ = true;
    if (reader_.joinable()) reader_.join();
    CloseTerminal();
    if (master_ >= 0) close(master_);
}

void TerminalCapture::CloseTerminal() {
    if (terminal_ >= 0) close(terminal_);
    terminal_ = -1;
}

void TerminalCapture::Read() {
    char buffer[4096];
    int quietMs = 0;
    for (;;) {
        pollfd ready = {master_, POLLIN, 0};
        int rc = poll(&ready, 1, 100);
        if (rc < 0 && errno == EINTR) continue;
        if (rc == 0) {
            // Silence counts only after the child's end: 20 polls of 100 ms without a byte reach
            // 2000, and a byte in between starts the count again from 0.
            if (childEnded_ && (quietMs += 100) >= kQuietMs) return;
            continue;
        }
        ssize_t got = read(master_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;  // EIO: the terminal's side is closed everywhere
        bytes_.append(buffer, static_cast<size_t>(got));
        quietMs = 0;
    }
}

std::string TerminalCapture::Collect() {
    childEnded_ = true;
    if (reader_.joinable()) reader_.join();
    return bytes_;
}
