// Two pipes' traffic passed on by the tester, in both directions of a
// conversation, with the first bytes of each kept: what an interactive
// test's selective run shows. A thread of its own copies from each source to
// its sink, never holding more than a pipe's worth, so that a side that does
// not read blocks its writer as a bare pipe would.
//
// The end of a source reaches its sink only once WriterEnded says so, and a
// sink whose reader is gone stops the source (then the writer blocks) until
// ReaderEnded closes it (then the writer gets a broken pipe, as on a bare
// pipe): the tester first notes who ended.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

#include "platform/unique_fd.h"

namespace platform {

class PipeRelay {
  public:
    PipeRelay() = default;
    PipeRelay(const PipeRelay&) = delete;
    PipeRelay& operator=(const PipeRelay&) = delete;
    ~PipeRelay() { Stop(); }

    // Starts passing source[i] on to sink[i] for both directions i, keeping
    // the first keep bytes of each. False (nothing started) when the wake-up
    // pipe cannot be made.
    bool Start(UniqueFd source0, UniqueFd sink0, UniqueFd source1, UniqueFd sink1, size_t keep);
    // The writer of direction i has ended: once what it wrote has passed,
    // the reader may see the end.
    void WriterEnded(int direction);
    // The reader of direction i has ended: its writer may see that.
    void ReaderEnded(int direction);
    // Ends the thread and closes every end it held.
    void Stop();
    // The first bytes of direction i, and whether more passed.
    std::string Kept(int direction, bool& cut) const;

  private:
    struct Direction {
        UniqueFd source, sink;
        std::string buffer;  // read, not yet written
        std::string kept;
        bool cut = false;
        bool sourceEnded = false;
        bool sinkGone = false;  // its reader went
        std::atomic<bool> endAllowed{false};
        std::atomic<bool> hangupAllowed{false};
    };
    void Run();
    bool Step(Direction& d, short sourceEvents, short sinkEvents);
    void CloseAll();
    void Wake();

    Direction directions_[2];
    UniqueFd wakeRead_, wakeWrite_;
    std::atomic<bool> stop_{false};
    size_t keep_ = 0;
    mutable std::mutex keptMutex_;
    std::thread thread_;
};

}  // namespace platform
