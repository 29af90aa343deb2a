// task-simsum: the contest task "simsum".
//
// Reads an integer N from "simsum.in", adds to the number the number formed
// by its digits in reverse order until the result is a palindrome, and writes
// to "simsum.out" how many additions that took, followed by a line end: 0 to
// 999, or -1 when no palindrome is reached within 999 additions (a number that
// first becomes a palindrome at the 1000th addition also gives -1). The
// numbers are kept as arrays of decimal digits. N = 0 and every negative N
// have no digits, which counts as a palindrome, and give 0.
//
// Malformed input: N starts at 0, so a missing file, or one that does not
// begin with an integer (or whose integer does not fit 32 bits), reads as
// N = 0 and gives 0.
// The program takes no arguments, writes nothing to the console and always
// exits with 0.
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "common/task_input.h"

namespace {

constexpr int kMaxDigits = 50000;
constexpr int kMaxAdditions = 1000;

// A non-negative number as decimal digits, least significant first, without
// leading zeros.
struct Digits {
    std::array<uint8_t, kMaxDigits> cells{};
    int length = 0;
};

void Split(int32_t n, Digits& number) {
    for (; n > 0; n /= 10) number.cells[number.length++] = static_cast<uint8_t>(n % 10);
}

bool IsPalindrome(const Digits& number) {
    for (int j = 0, k = number.length - 1; j < k; ++j, --k) {
        if (number.cells[j] != number.cells[k]) return false;
    }
    return true;
}

// number += its reverse. A 32-bit number grows by at most one digit per
// addition, far below kMaxDigits.
void AddReverse(Digits& number, Digits& sum) {
    const int length = number.length;
    int carry = 0;
    for (int k = 0; k < length; ++k) {
        const int s = number.cells[k] + number.cells[length - 1 - k] + carry;
        sum.cells[k] = static_cast<uint8_t>(s % 10);
        carry = s / 10;
    }
    sum.length = length;
    if (carry > 0) sum.cells[sum.length++] = 1;
    std::copy_n(sum.cells.begin(), sum.length, number.cells.begin());
    number.length = sum.length;
}

int CountAdditions(int32_t n) {
    static Digits number, sum;
    Split(n, number);
    int steps = 0;
    for (; !IsPalindrome(number); ++steps) {
        if (steps >= kMaxAdditions) return -1;
        AddReverse(number, sum);
    }
    return steps < kMaxAdditions ? steps : -1;
}

}  // namespace

int main() {
    TaskInput in("simsum.in");
    std::ofstream out("simsum.out");
    int32_t n = 0;
    in.Integer(n);
    out << CountAdditions(n) << '\n';
    return 0;
}
