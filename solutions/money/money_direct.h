// The money search done the plain way: every code from 1 to 3^n - 1 is
// decoded in turn, for at most kMaxMoneyValues values. Slow, and kept as the
// yardstick of FindSelection.
#pragma once

#include <cstdint>
#include <span>

#include "money_search.h"

MoneySelection FindSelectionDirect(std::span<const int32_t> values, int64_t target);
