// task-money, run in a folder of its own on money.in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "task_case.h"

namespace {

std::string Numbers(int from, int to) {
    std::string text;
    for (int v = from; v <= to; ++v) text += std::to_string(v) + " ";
    return text;
}

const std::vector<TaskCase> kExamples = {
    {"TieGoesToSmallestCode", "6 5\n1 2 3 4 5\n", "2\n3 3 "},
    {"IncreasingValuesWrittenLargestFirst", "6 2\n1 2\n", "4\n2 2 1 1 "},
    {"OneValueUsedTwice", "10 1\n5\n", "2\n5 5 "},
    {"NoSelectionGivesZero", "9 1\n5\n", "0"},
    {"NoSelectionBelowTwiceTotal", "5 2\n2 4\n", "0"},
    {"TwiceTotalBelowTarget", "7 2\n1 2\n", "-1"},
    {"NoValuesPositiveTarget", "3 0\n", "-1"},
    {"NoValuesZeroTarget", "0 0\n", "0"},
    {"EmptySelectionNeverCounts", "0 3\n1 2 3\n", "0"},
    {"TargetTwiceTotalUsesAllTwice", "12 3\n1 2 3\n", "6\n3 3 2 2 1 1 "},
    {"SixteenValuesHighestCode", "32 16\n" + Repeat("1", 16) + "\n", "32\n" + Copies("1 ", 32)},
    {"SixteenValuesTieAvoidsSmallValues", "20 16\n" + Numbers(1, 16) + "\n", "2\n10 10 "},
    {"NegativeValue", "0 2\n5 -5\n", "2\n5 -5 "},
    {"CrLfAndItemsAfterValues", "6 2\r\n1 2\r\n7 8 9\r\n", "4\n2 2 1 1 "},
};

// Sums that a 32-bit sum would get wrong.
const std::vector<TaskCase> kLargeValues = {
    {"TwiceTotalBeyond32Bits", "2147483647 2\n2147483647 2147483647\n", "1\n2147483647 "},
    {"PartialSumsBeyond32Bits", "2147483646 3\n2147483647 -1 2147483647\n", "2\n2147483647 -1 "},
};

// Unread items keep their starting value 0; reading stops at the first
// failure; only 16 values are held.
const std::vector<TaskCase> kMalformed = {
    {"MissingFile", std::nullopt, "0"},
    {"EmptyFile", "", "0"},
    {"TextInsteadOfTarget", "six 2 1 2", "0"},
    {"TargetOnly", "6", "-1"},
    {"MissingValuesAreZero", "6 5\n1 2\n", "4\n2 2 1 1 "},
    {"TextStopsReading", "7 3\n3 x 4\n", "-1"},
    {"NumberBeyond32BitsStopsReading", "7 3\n3 99999999999 4\n", "-1"},
    {"SeventeenthValueNotRead", "17 17\n" + Numbers(1, 17) + "\n", "2\n9 8 "},
    {"HugeCountWithOneValue", "5 2000000000\n5\n", "1\n5 "},
    {"NegativeCount", "5 -3\n1 2 3\n", "-1"},
};

class MoneyProgram : public testing::TestWithParam<TaskCase> {};

TEST_P(MoneyProgram, WritesExpectedFile) { ExpectTaskOutput(TASK_MONEY, "money", GetParam()); }

INSTANTIATE_TEST_SUITE_P(Examples, MoneyProgram, testing::ValuesIn(kExamples), CaseName);
INSTANTIATE_TEST_SUITE_P(LargeValues, MoneyProgram, testing::ValuesIn(kLargeValues), CaseName);
INSTANTIATE_TEST_SUITE_P(Malformed, MoneyProgram, testing::ValuesIn(kMalformed), CaseName);

}  // namespace
