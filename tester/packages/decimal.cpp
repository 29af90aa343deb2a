/*
 * Reads a decimal as an exact integer fraction, scales it and rounds up, so no floating-point
 * error gets in. value is set only on success.
 */
#include "packages/decimal.h"

namespace packages {

namespace {

constexpr long long kLargest = 1'000'000'000'000'000LL;
constexpr int kFractionDigits = 9;  // later digits only tell whether to round up

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseDecimal(std::string_view text, long long scale, long long& value, bool& exact) {
    text = Trimmed(text);
    size_t dot = text.find('.');
    // Either side of the dot may be empty: ".5" and "5." are read, "." is not.
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    if (whole.empty() && fraction.empty()) return false;
    // The number is numerator / denominator, plus a little when dropped.
    __int128 numerator = 0, denominator = 1;
    bool dropped = false;
    for (char c : whole) {
        // Checked before each multiplication, so a long row of digits stops little above 10^16
        // instead of overflowing.
        if (!IsDigit(c) || numerator > kLargest) return false;
        numerator = numerator * 10 + (c - '0');
    }
    for (size_t i = 0; i < fraction.size(); ++i) {
        if (!IsDigit(fraction[i])) return false;
        if (i >= kFractionDigits) {
            dropped = dropped || fraction[i] != '0';
            continue;
        }
        numerator = numerator * 10 + (fraction[i] - '0');
        denominator *= 10;
    }
    numerator *= scale;
    // Division rounding up: "2.5" with scale 1 gives (25 + 9) / 10 = 3.
    __int128 rounded = (numerator + denominator - 1) / denominator;
    exact = !dropped && numerator % denominator == 0;
    // "1.0000000001" with scale 1000 divides evenly to 1000; the dropped digit makes it 1001.
    if (dropped && numerator % denominator == 0) rounded += 1;
    if (rounded > kLargest) return false;
    value = static_cast<long long>(rounded);
    return true;
}

}  // namespace packages
