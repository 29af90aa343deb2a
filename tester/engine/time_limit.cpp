#include "engine/time_limit.h"

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseTimeLimitMs(std::string_view text, int& ms) {
    size_t pos = 0;
    long long whole = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        whole = whole * 10 + (text[pos] - '0');
        if (whole > kLongestTimeLimit) return false;
    }
    if (pos == 0) return false;
    long long fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        int digits = 0;
        for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos, ++digits) {
            if (digits < 3)
                fraction = fraction * 10 + (text[pos] - '0');
            else if (text[pos] != '0')
                return false;  // finer than a millisecond
        }
        for (; digits < 3; ++digits) fraction *= 10;
    }
    if (pos != text.size()) return false;
    long long total = whole * 1000 + fraction;
    if (total == 0 || total > kLongestTimeLimit * 1000LL) return false;
    ms = static_cast<int>(total);
    return true;
}

std::string TimeLimitText(long long ms) {
    std::string text = std::to_string(ms / 1000);
    long long fraction = ms % 1000;
    if (fraction <= 0) return text;
    std::string digits = std::to_string(1000 + fraction).substr(1);
    while (digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

}  // namespace engine
