// task-crossout: the contest task "crossout".
//
// Reads a word of decimal digits from "crossout.in" and writes to
// "crossout.out" how many different three-digit numbers (100 to 999) can be
// left by crossing out all but three of its digits, keeping their order, with
// no line end. Every choice of three positions marks its number in a table of
// 1000 flags; the flags from 100 up are counted, so numbers with a leading
// zero do not count ("0123" gives 1). The word ends at white space, a zero
// byte or the end of the file; nothing after it is read ("12 34" gives 0).
//
// Malformed input:
// - A missing file, or one that holds only white space, gives an empty word
//   and 0.
// - A word longer than 100 characters is cut after its first 100.
// - Characters other than decimal digits are crossed out in any case: only
//   choices of three digits are marked ("1a23" counts as "123").
// The program takes no arguments, writes nothing to the console and always
// exits with 0.
#include <array>
#include <fstream>
#include <string>

#include "common/task_input.h"

namespace {

constexpr size_t kMaxWordLength = 100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string DigitsOf(const std::string& word) {
    std::string digits;
    for (const char c : word) {
        if (IsDigit(c)) digits.push_back(c);
    }
    return digits;
}

int CountNumbers(const std::string& digits) {
    std::array<bool, 1000> left{};
    const size_t length = digits.size();
    for (size_t i = 0; i + 2 < length; ++i) {
        for (size_t j = i + 1; j + 1 < length; ++j) {
            for (size_t k = j + 1; k < length; ++k) {
                left[100 * (digits[i] - '0') + 10 * (digits[j] - '0') + (digits[k] - '0')] = true;
            }
        }
    }
    int count = 0;
    for (int number = 100; number <= 999; ++number) count += left[number];
    return count;
}

}  // namespace

int main() {
    TaskInput in("crossout.in");
    std::ofstream out("crossout.out");
    out << CountNumbers(DigitsOf(in.Word(kMaxWordLength)));
    return 0;
}
