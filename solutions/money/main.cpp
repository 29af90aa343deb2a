// task-money: the contest task "money".
//
// Reads from "money.in" a target sum S, a count n and n values, and writes to
// "money.out" the smallest number of values whose sum is exactly S when each
// value may be used at most twice, then the values used:
//   "-1"   when twice the sum of all values is below S;
//   "0"    when no selection of values has the sum S;
//   otherwise the count, a line end, and the values used, largest first, each
//   written as often as it is used and followed by one blank, with no line end
//   after the last blank.
// Of the selections with the fewest values, the one with the smallest base-3
// code wins (digit k of the code tells how often the k-th largest value is
// used), so "6 5 1 2 3 4 5" gives "2\n3 3 ", not "4 2 " or "5 1 ".
//
// Malformed input:
// - S and n start at 0 and every value slot at 0; a missing file, text that is
//   not a number or a premature end stops the reading, and what was not read
//   keeps its starting value. A missing file thus reads as S = 0, n = 0 and
//   gives "0".
// - Only the first 16 values are held: for n above 16 the rest are not read.
//   A negative n reads no value.
// - Sums are exact (64-bit), so values whose sums leave the 32-bit range are
//   handled like any others.
// The program takes no arguments, writes nothing to the console and always
// exits with 0.
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <span>

#include "common/task_input.h"
#include "money_search.h"

namespace {

struct MoneyTask {
    int32_t target = 0;
    int32_t n = 0;
    std::array<int32_t, kMaxMoneyValues> values{};

    std::span<int32_t> Held() { return std::span(values).first(std::clamp(n, 0, kMaxMoneyValues)); }
};

MoneyTask ReadTask(TaskInput& in) {
    MoneyTask task;
    in.Integer(task.target);
    in.Integer(task.n);
    for (int32_t& value : task.Held()) in.Integer(value);
    return task;
}

int64_t TwiceTotal(std::span<const int32_t> values) {
    int64_t total = 0;
    for (const int32_t value : values) total += 2 * int64_t{value};
    return total;
}

void WriteSelection(std::ofstream& out, std::span<const int32_t> values, MoneySelection chosen) {
    out << chosen.count << '\n';
    for (int k = 0; k < static_cast<int>(values.size()); ++k) {
        for (int use = UsesAt(chosen.code, k); use > 0; --use) out << values[k] << ' ';
    }
}

}  // namespace

int main() {
    TaskInput in("money.in");
    std::ofstream out("money.out");
    MoneyTask task = ReadTask(in);
    const auto values = task.Held();
    if (TwiceTotal(values) < task.target) {
        out << -1;
        return 0;
    }
    std::sort(values.begin(), values.end(), std::greater<>());
    const MoneySelection chosen = FindSelection(values, task.target);
    if (chosen.code == 0) {
        out << 0;
    } else {
        WriteSelection(out, values, chosen);
    }
    return 0;
}
