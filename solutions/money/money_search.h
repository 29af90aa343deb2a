// The search of the money task: which values, each used at most twice, add up
// to the target with as few values as possible.
//
// A selection is coded as a base-3 number: its digit k (least significant
// first) is how many times the value at position k is used, 0, 1 or 2. Of the
// non-empty selections with the fewest values whose sum is the target, the one
// with the smallest code is chosen.
#pragma once

#include <cstdint>
#include <span>

inline constexpr int kMaxMoneyValues = 16;

struct MoneySelection {
    int count = 0;     // values used, each counted as often as it is used
    int32_t code = 0;  // the selection's code; 0 when no selection has the target sum
};

// The chosen selection of values (at most kMaxMoneyValues of them, position 1
// first). Sums are exact, whatever the size of the values.
MoneySelection FindSelection(std::span<const int32_t> values, int64_t target);

// How many times the selection with this code uses the value at position
// (0-based).
int UsesAt(int32_t code, int position);
