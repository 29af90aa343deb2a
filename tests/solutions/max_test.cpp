// task-max, run in a folder of its own on max.in.
#include <gtest/gtest.h>

#include <vector>

#include "task_case.h"

namespace {

const std::vector<TaskCase> kExamples = {
    {"TwoLargest", "3\n1 2 3\n", "3 2"},
    {"TwoNegatives", "2\n-5 -3\n", "-3 -5"},
    {"TieGoesToSmallestPair", "4\n-10 -2 5 4\n", "-2 -10"},
    {"SmallestPairWins", "4\n7 -8 -9 6\n", "-8 -9"},
    {"EqualNumbers", "3\n4 4 4\n", "4 4"},
    {"Zeros", "2\n0 0\n", "0 0"},
    {"OnlyPositives", "4\n3 2 5 9\n", "9 5"},
};

// H1, H2 start at -1 and L1, L2 at 1, and take part like numbers read.
const std::vector<TaskCase> kStartingValues = {
    {"MixedSignsKeepStartingValues", "2\n3 -2\n", "1 -2"},
    {"ZeroAndPositiveTieWithStart", "2\n5 0\n", "1 0"},
    {"SingleNumber", "1\n5\n", "1 1"},
    {"ZeroCount", "0\n", "1 1"},
    {"NegativeCount", "-3\n4 5\n", "1 1"},
};

// Products that a 32-bit product would get wrong.
const std::vector<TaskCase> kLargeNumbers = {
    {"ProductBeyond32Bits", "4\n46341 46341 -2 -3\n", "46341 46341"},
    {"SmallestNumbersSquared", "2\n-2147483648 -2147483648\n", "-2147483648 -2147483648"},
};

// n starts at 0; a failed read leaves the number as the last one read.
const std::vector<TaskCase> kMalformed = {
    {"MissingFile", std::nullopt, "1 1"},
    {"NotANumber", "abc", "1 1"},
    {"ShortInputRepeatsLastNumber", "3\n5 6\n", "6 6"},
    {"TextRepeatsLastNumber", "3\n4 x 5\n", "4 4"},
    {"HugeCountEndsEarly", "2000000000\n7\n", "7 7"},
    {"ItemsAfterNumbersIgnored", "2\n5 0 9 9\n", "1 0"},
};

class MaxProgram : public testing::TestWithParam<TaskCase> {};

TEST_P(MaxProgram, WritesExpectedFile) { ExpectTaskOutput(TASK_MAX, "max", GetParam()); }

INSTANTIATE_TEST_SUITE_P(Examples, MaxProgram, testing::ValuesIn(kExamples), CaseName);
INSTANTIATE_TEST_SUITE_P(StartingValues, MaxProgram, testing::ValuesIn(kStartingValues), CaseName);
INSTANTIATE_TEST_SUITE_P(LargeNumbers, MaxProgram, testing::ValuesIn(kLargeNumbers), CaseName);
INSTANTIATE_TEST_SUITE_P(Malformed, MaxProgram, testing::ValuesIn(kMalformed), CaseName);

}  // namespace
