// The time limit of a settings file: whole seconds or a decimal fraction of
// them, kept to the millisecond.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The longest limit the tester waits for, in seconds.
inline constexpr int kLongestTimeLimit = 214748;

// Reads "2", "1.5" or "0.25" into milliseconds. False for anything else: no
// digits before the point, a digit past the millisecond that is not 0, a
// limit of 0 or one above kLongestTimeLimit seconds.
bool ParseTimeLimitMs(std::string_view text, int& ms);

// Milliseconds written as seconds with the fraction they need: 1500 "1.5",
// 2000 "2", 250 "0.25".
std::string TimeLimitText(long long ms);

// The whole seconds a limit of ms milliseconds takes, rounded up (a
// negative limit, typed in the dialog, toward zero: -1000 is -1).
inline int WholeSeconds(long long ms) {
    return static_cast<int>(ms > 0 ? (ms + 999) / 1000 : ms / 1000);
}

}  // namespace engine
