// task-cable: the contest task "cable".
//
// Reads a number of cables n, a number of pieces K and the n cable lengths
// from "cable.in", and writes to "cable.out" the greatest whole length such
// that cutting every cable into pieces of that length gives at least K pieces
// in all, or 0 when not even length 1 does, with no line end. The length is
// found by bisection between 0 (known to succeed) and 2147483647 (taken to
// fail, never tried), so the answer is at most 2147483646. Counting the
// pieces at a trial length stops as soon as the count exceeds 10000; the
// answer is exact for K up to 10000, and K = 0 gives 2147483646.
//
// Malformed input:
// - n and K start at 0 and every length at 0; a missing file, text that is not
//   a number or a premature end stops the reading, and what was not read
//   keeps its starting value. A missing file thus reads as n = 0, K = 0 and
//   gives 2147483646.
// - Only the first 10000 lengths are held: for n above 10000 the rest are not
//   read. A negative n reads no length.
// - The count is exact (64-bit), so lengths near 2147483647, and negative
//   lengths, cannot overflow it.
// The program takes no arguments, writes nothing to the console and always
// exits with 0.
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <span>

#include "common/task_input.h"

namespace {

constexpr int32_t kMaxCables = 10000;
constexpr int64_t kCountLimit = 10000;

struct CableTask {
    int32_t n = 0;
    int32_t pieces = 0;
    std::array<int32_t, kMaxCables> lengths{};

    std::span<int32_t> Held() { return std::span(lengths).first(std::clamp(n, 0, kMaxCables)); }
};

void ReadTask(TaskInput& in, CableTask& task) {
    in.Integer(task.n);
    in.Integer(task.pieces);
    for (int32_t& length : task.Held()) in.Integer(length);
}

// Pieces of the given length, counted until the count passes kCountLimit.
int64_t CountPieces(std::span<const int32_t> lengths, int32_t length) {
    int64_t count = 0;
    for (const int32_t l : lengths) {
        if (count > kCountLimit) break;
        count += l / length;
    }
    return count;
}

int32_t LongestPiece(std::span<const int32_t> lengths, int32_t pieces) {
    int32_t good = 0;          // gives at least the pieces wanted
    int32_t bad = 2147483647;  // gives fewer
    while (bad > good + 1) {
        const int32_t mid = good + (bad - good) / 2;
        if (CountPieces(lengths, mid) >= pieces) {
            good = mid;
        } else {
            bad = mid;
        }
    }
    return good;
}

}  // namespace

int main() {
    TaskInput in("cable.in");
    std::ofstream out("cable.out");
    static CableTask task;
    ReadTask(in, task);
    out << LongestPiece(task.Held(), task.pieces);
    return 0;
}
