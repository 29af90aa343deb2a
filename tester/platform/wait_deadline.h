// The end of a wait on the monotonic clock, in poll()'s terms. Internal to
// the platform layer.
#pragma once

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>

#include "platform/process.h"
#include "platform/process_memory.h"

namespace platform {

// kWaitInfinite has no end.
class WaitDeadline {
  public:
    explicit WaitDeadline(uint32_t ms)
        : infinite_(ms == kWaitInfinite), end_(Clock::now() + std::chrono::milliseconds(ms)) {}

    bool Passed() const { return !infinite_ && Clock::now() >= end_; }

    // What is left in whole milliseconds, rounded up: -1 for no end, never
    // more than INT_MAX (a longer wait takes turns).
    int PollTimeout() const {
        if (infinite_) return -1;
        auto left = end_ - Clock::now();
        if (left <= Clock::duration::zero()) return 0;
        auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        return static_cast<int>(std::min<int64_t>(ms, INT_MAX));
    }

    // The next poll's timeout while a watch samples: what is left, but never
    // longer than the watch's period.
    int WatchTimeout() const {
        int left = PollTimeout();
        return left < 0 || left > kMemoryWatchMs ? kMemoryWatchMs : left;
    }

  private:
    using Clock = std::chrono::steady_clock;
    bool infinite_;
    Clock::time_point end_;
};

}  // namespace platform
