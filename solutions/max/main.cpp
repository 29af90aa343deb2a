// task-max: the contest task "max".
//
// Reads a count n and n integers from "max.in" and writes to "max.out" the
// two numbers that give the largest product of two, the larger first, two
// numbers separated by one blank with no line end. A single pass keeps the
// two largest numbers (H1 >= H2) and the two smallest (L1 <= L2); the pair
// H1 H2 is written when H1*H2 > L1*L2, otherwise L2 L1, so a tie goes to the
// smallest pair. H1 and H2 start at -1 and L1 and L2 at 1, and these starting
// values take part like numbers read: "2 3 -2" gives "1 -2", and n <= 0 gives
// "1 1".
//
// Malformed input: n starts at 0, so a missing file gives "1 1". The number
// being read starts at 0 and a failed read (non-numeric text, the end of the
// file) leaves it as it was, so every number that the file lacks is taken
// as a repeat of the last one read (or of 0). Once a number has been seen
// twice in a row, seeing it again changes nothing, so after two repeats the
// pass stops instead of running out a huge n. Products are exact (64-bit),
// also for numbers whose products leave the 32-bit range.
// The program takes no arguments, writes nothing to the console and always
// exits with 0.
#include <cstdint>
#include <fstream>

#include "common/task_input.h"

namespace {

struct Extremes {
    int32_t high1 = -1, high2 = -1;  // largest and second largest
    int32_t low1 = 1, low2 = 1;      // smallest and second smallest

    void See(int32_t x) {
        if (x > high1) {
            high2 = high1;
            high1 = x;
        } else if (x > high2) {
            high2 = x;
        }
        if (x < low1) {
            low2 = low1;
            low1 = x;
        } else if (x < low2) {
            low2 = x;
        }
    }
};

Extremes ReadNumbers(TaskInput& in) {
    int32_t n = 0;
    in.Integer(n);
    Extremes seen;
    int32_t x = 0;
    int repeats = 0;
    for (int32_t i = 0; i < n && repeats < 2; ++i) {
        if (!in.Integer(x)) ++repeats;
        seen.See(x);
    }
    return seen;
}

}  // namespace

int main() {
    TaskInput in("max.in");
    std::ofstream out("max.out");
    const Extremes e = ReadNumbers(in);
    if (int64_t{e.high1} * e.high2 > int64_t{e.low1} * e.low2) {
        out << e.high1 << ' ' << e.high2;
    } else {
        out << e.low2 << ' ' << e.low1;
    }
    return 0;
}
