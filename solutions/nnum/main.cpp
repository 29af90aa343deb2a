// task-nnum: the contest task "nnum".
//
// Reads an integer N from "nnum.in" and writes to "nnum.out" a number whose
// decimal digits multiply to N, followed by a line end:
//   N below 10 (negative N included): N + 10, a 1 followed by the digit N;
//   N from 10 up with a prime factor above 7: 0;
//   otherwise the prime factors 2, 3, 5 and 7 of N are packed into digits,
//   starting from the largest factor and multiplying factors together while
//   the product stays a digit, and the digits are written in increasing order.
// Packing from the largest factor is greedy and does not always give the
// smallest such number: 24 = 2*2*2*3 gives 46, where 38 would be smaller.
//
// Malformed input: N starts at 0, so a missing file, or one that does not
// begin with an integer (or whose integer does not fit 32 bits), reads as
// N = 0 and gives 10.
// The program takes no arguments, writes nothing to the console and always
// exits with 0.
#include <array>
#include <cstdint>
#include <fstream>

#include "common/task_input.h"

namespace {

// A 32-bit N has at most 30 prime factors, and the list closes with two 1s.
struct Factors {
    std::array<int32_t, 32> entries{};
    int size = 0;

    void Append(int32_t e) { entries[size++] = e; }
};

// The prime factors of n (at least 10) in non-decreasing order, then 1, 1;
// false when n has a prime factor above 7.
bool Factor(int32_t n, Factors& factors) {
    int32_t rest = n;
    for (;;) {
        int32_t d = 2;
        while (d <= 7 && rest % d != 0) ++d;
        if (d > 7) break;
        factors.Append(d);
        rest /= d;
    }
    if (rest != 1) return false;
    factors.Append(1);
    factors.Append(1);
    return true;
}

// Walks the factors from the last to the first, multiplying them into the
// current digit while it stays below 10, and builds the number from the
// digits in increasing order.
int64_t PackDigits(const Factors& factors) {
    std::array<int, 10> digitCount{};
    int32_t digit = factors.entries[factors.size - 1];
    for (int i = factors.size - 2; i >= 0; --i) {
        const int32_t e = factors.entries[i];
        if (e * digit > 9) {
            ++digitCount[digit];
            digit = e;
        } else {
            digit *= e;
        }
    }
    ++digitCount[digit];

    int64_t result = 0;
    for (int d = 1; d <= 9; ++d) {
        for (int k = 0; k < digitCount[d]; ++k) result = result * 10 + d;
    }
    return result;
}

int64_t Answer(int32_t n) {
    if (n < 10) return int64_t{n} + 10;
    Factors factors;
    return Factor(n, factors) ? PackDigits(factors) : 0;
}

}  // namespace

int main() {
    TaskInput in("nnum.in");
    std::ofstream out("nnum.out");
    int32_t n = 0;
    in.Integer(n);
    out << Answer(n) << '\n';
    return 0;
}
