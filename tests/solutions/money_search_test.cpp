// The money search against the plain loop that decodes every code.
#include "money_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "money_direct.h"

namespace {

struct Instance {
    std::vector<int32_t> values;  // sorted largest first, as the program holds them
    int64_t target = 0;
};

void ExpectSameSelection(const Instance& instance) {
    const MoneySelection fast = FindSelection(instance.values, instance.target);
    const MoneySelection direct = FindSelectionDirect(instance.values, instance.target);
    std::string shown = "target " + std::to_string(instance.target) + ", values";
    for (const int32_t v : instance.values) shown += " " + std::to_string(v);
    EXPECT_EQ(fast.count, direct.count) << shown;
    EXPECT_EQ(fast.code, direct.code) << shown;
}

// Values from a small range, so that many selections share a sum and the
// choice among equal counts matters; the target is usually a reachable sum.
Instance RandomInstance(std::mt19937& random, int n, int lowest, int highest) {
    std::uniform_int_distribution<int> value(lowest, highest);
    std::uniform_int_distribution<int> use(0, 2);
    Instance instance;
    for (int k = 0; k < n; ++k) instance.values.push_back(value(random));
    std::sort(instance.values.begin(), instance.values.end(), std::greater<>());
    for (const int32_t v : instance.values) instance.target += use(random) * int64_t{v};
    if (random() % 5 == 0) instance.target += value(random);
    return instance;
}

TEST(MoneySearch, WorkedExampleCodes) {
    const std::vector<int32_t> values{5, 4, 3, 2, 1};
    const MoneySelection chosen = FindSelection(values, 6);
    EXPECT_EQ(chosen.count, 2);
    EXPECT_EQ(chosen.code, 18);  // 3 + 3; 4 + 2 has code 30 and 5 + 1 code 82
    EXPECT_EQ(FindSelection(values, 100).code, 0);
    EXPECT_EQ(FindSelection({}, 0).code, 0);
}

TEST(MoneySearch, UsesAtReadsBase3Digits) {
    EXPECT_EQ(UsesAt(18, 0), 0);
    EXPECT_EQ(UsesAt(18, 2), 2);
    EXPECT_EQ(UsesAt(30, 1), 1);
    EXPECT_EQ(UsesAt(30, 3), 1);
    EXPECT_EQ(UsesAt(43046720, 15), 2);
}

TEST(MoneySearch, MatchesDirectLoopOnSmallInputs) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        const int n = static_cast<int>(random() % 11);
        const bool withNegatives = round % 4 == 0;
        ExpectSameSelection(RandomInstance(random, n, withNegatives ? -6 : 0, 12));
    }
}

TEST(MoneySearch, MatchesDirectLoopOnSixteenValues) {
    std::mt19937 random(7);
    ExpectSameSelection(RandomInstance(random, 16, 1, 8));
    ExpectSameSelection(RandomInstance(random, 16, 1, 1000));
    ExpectSameSelection(RandomInstance(random, 16, -20, 20));
    ExpectSameSelection({std::vector<int32_t>(16, 1), 0});
    ExpectSameSelection({std::vector<int32_t>(16, 2147483647), 2147483647});
}

}  // namespace
