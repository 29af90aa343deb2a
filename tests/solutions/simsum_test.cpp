// task-simsum, run in a folder of its own on simsum.in.
#include <gtest/gtest.h>

#include <vector>

#include "task_case.h"

namespace {

const std::vector<TaskCase> kExamples = {
    {"Zero", "0\n", "0\n"},
    {"OneDigit", "5\n", "0\n"},
    {"AlreadyPalindrome", "121\n", "0\n"},
    {"TrailingZeroReversedAway", "10\n", "1\n"},
    {"CarryLengthens", "19\n", "2\n"},
    {"TwentyFourAdditions", "89\n", "24\n"},
    {"FiftyFiveAdditions", "10911\n", "55\n"},
    {"NeverWithin1000", "196\n", "-1\n"},
    {"Largest32Bit", "2147483647\n", "-1\n"},
    {"NegativeHasNoDigits", "-7\n", "0\n"},
};

// N starts at 0; only the first integer counts.
const std::vector<TaskCase> kMalformed = {
    {"MissingFile", std::nullopt, "0\n"},        {"NotANumber", "abc\n", "0\n"},
    {"Beyond32Bits", "99999999999\n", "0\n"},    {"CrLfAroundNumber", "  89\r\n", "24\n"},
    {"SecondNumberIgnored", "89 196\n", "24\n"},
};

class SimsumProgram : public testing::TestWithParam<TaskCase> {};

TEST_P(SimsumProgram, WritesExpectedFile) { ExpectTaskOutput(TASK_SIMSUM, "simsum", GetParam()); }

INSTANTIATE_TEST_SUITE_P(Examples, SimsumProgram, testing::ValuesIn(kExamples), CaseName);
INSTANTIATE_TEST_SUITE_P(Malformed, SimsumProgram, testing::ValuesIn(kMalformed), CaseName);

}  // namespace
