// Resident memory of processes, as /proc and getrusage tell it.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace platform {

// The resident memory of a running process in KiB; 0 when it cannot be read
// (the process has ended, or /proc is closed).
uint64_t ResidentKb(pid_t pid);

// The tester's own peak resident memory in KiB. A child started from it
// shares its memory until it executes, and the kernel counts that into the
// child's peak: a child's peak at or below this says nothing of its own.
uint64_t OwnPeakKb();

// Watches one plain program while it is waited for: its resident memory is
// sampled, and past the limit the program is killed at once.
struct MemoryWatch {
    pid_t pid = 0;
    uint64_t limitBytes = 0;  // 0: none
    uint64_t peakKb = 0;      // the largest sample
    bool tripped = false;     // killed for going past the limit

    void Sample();
};

inline constexpr int kMemoryWatchMs = 5;

}  // namespace platform
