#include "platform/pipe_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// What a direction holds in all: the relay's own buffer and its two pipes,
// made as small as the kernel allows, hold a bare pipe's 64 KiB together,
// so that a side that does not read blocks its writer where a bare pipe
// would.
constexpr int kPipeBytes = 4096;
constexpr size_t kChunk = 65536 - 2 * kPipeBytes;

void MakeNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

}  // namespace

bool PipeRelay::Start(UniqueFd source0, UniqueFd sink0, UniqueFd source1, UniqueFd sink1,
                      size_t keep) {
    Stop();
    int wake[2];
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    wakeRead_.Reset(wake[0]);
    wakeWrite_.Reset(wake[1]);
    UniqueFd* ends[2][2] = {{&source0, &sink0}, {&source1, &sink1}};
    for (int i = 0; i < 2; ++i) {
        Direction& d = directions_[i];
        d.source = std::move(*ends[i][0]);
        d.sink = std::move(*ends[i][1]);
        d.buffer.clear();
        d.kept.clear();
        d.cut = d.sourceEnded = d.sinkGone = false;
        d.endAllowed = d.hangupAllowed = false;
        MakeNonBlocking(d.source.Get());
        MakeNonBlocking(d.sink.Get());
        fcntl(d.source.Get(), F_SETPIPE_SZ, kPipeBytes);
        fcntl(d.sink.Get(), F_SETPIPE_SZ, kPipeBytes);
    }
    keep_ = keep;
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void PipeRelay::Wake() {
    char byte = 1;
    if (wakeWrite_.Valid()) (void)!write(wakeWrite_.Get(), &byte, 1);
}

void PipeRelay::WriterEnded(int direction) {
    directions_[direction & 1].endAllowed = true;
    Wake();
}

void PipeRelay::ReaderEnded(int direction) {
    directions_[direction & 1].hangupAllowed = true;
    Wake();
}

void PipeRelay::CloseAll() {
    for (Direction& d : directions_) {
        d.source.Reset();
        d.sink.Reset();
    }
}

void PipeRelay::Stop() {
    if (thread_.joinable()) {
        stop_ = true;
        Wake();
        thread_.join();
    }
    CloseAll();
    wakeRead_.Reset();
    wakeWrite_.Reset();
}

std::string PipeRelay::Kept(int direction, bool& cut) const {
    std::lock_guard<std::mutex> lock(keptMutex_);
    const Direction& d = directions_[direction & 1];
    cut = d.cut;
    return d.kept;
}

// One direction's turn after a poll; false once it is done with.
bool PipeRelay::Step(Direction& d, short sourceEvents, short sinkEvents) {
    if ((sinkEvents & (POLLERR | POLLHUP)) != 0) {
        d.sink.Reset();  // its reader is gone; the source waits for ReaderEnded
        d.buffer.clear();
        d.sinkGone = true;
        return false;
    }
    if ((sinkEvents & POLLOUT) != 0 && !d.buffer.empty()) {
        ssize_t n = write(d.sink.Get(), d.buffer.data(), d.buffer.size());
        if (n > 0) d.buffer.erase(0, static_cast<size_t>(n));
        if (n < 0 && errno == EPIPE) return Step(d, 0, POLLERR);
    }
    if ((sourceEvents & (POLLIN | POLLHUP)) != 0 && d.buffer.size() < kChunk) {
        char bytes[kChunk];
        ssize_t n = read(d.source.Get(), bytes, kChunk - d.buffer.size());
        if (n > 0) {
            d.buffer.append(bytes, static_cast<size_t>(n));
            std::lock_guard<std::mutex> lock(keptMutex_);
            size_t room = keep_ > d.kept.size() ? keep_ - d.kept.size() : 0;
            d.kept.append(bytes, std::min(room, static_cast<size_t>(n)));
            d.cut = d.cut || static_cast<size_t>(n) > room;
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            d.sourceEnded = true;
            d.source.Reset();
        }
    }
    if (d.sourceEnded && d.buffer.empty() && d.endAllowed) {
        d.sink.Reset();
        return false;
    }
    return true;
}

void PipeRelay::Run() {
    // A write to a side that has gone must fail with EPIPE here, not end the
    // tester: the signal stays blocked and pending on this thread alone.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    while (!stop_) {
        pollfd entries[5] = {{wakeRead_.Get(), POLLIN, 0}};
        for (int i = 0; i < 2; ++i) {
            Direction& d = directions_[i];
            // Once the tester knows the reader went, the writer learns it too.
            if (d.sinkGone && d.hangupAllowed) d.source.Reset();
            bool room = d.source.Valid() && !d.sinkGone && d.buffer.size() < kChunk;
            entries[1 + 2 * i] = {room ? d.source.Get() : -1, POLLIN, 0};
            entries[2 + 2 * i] = {d.sink.Get(), static_cast<short>(d.buffer.empty() ? 0 : POLLOUT),
                                  0};
        }
        if (poll(entries, 5, -1) < 0 && errno != EINTR) {
            CloseAll();  // both sides see their ends rather than wait forever
            return;
        }
        char drain[64];
        while (read(wakeRead_.Get(), drain, sizeof drain) > 0) {
        }
        for (int i = 0; i < 2; ++i) {
            Direction& d = directions_[i];
            if (d.sink.Valid()) Step(d, entries[1 + 2 * i].revents, entries[2 + 2 * i].revents);
        }
    }
}

}  // namespace platform
