// task-nnum, run in a folder of its own on nnum.in.
#include <gtest/gtest.h>

#include <vector>

#include "task_case.h"

namespace {

const std::vector<TaskCase> kBelowTen = {
    {"Zero", "0\n", "10\n"},
    {"Seven", "7\n", "17\n"},
    {"Nine", "9\n", "19\n"},
    {"Negative", "-5\n", "5\n"},
    {"Smallest32Bit", "-2147483648\n", "-2147483638\n"},
};

const std::vector<TaskCase> kFactored = {
    {"TenIsFirstFactored", "10\n", "25\n"},
    {"PrimeAboveSeven", "11\n", "0\n"},
    {"FactorEleven", "22\n", "0\n"},
    {"GreedyPackingGives46For24", "24\n", "46\n"},
    {"ThirtySix", "36\n", "49\n"},
    {"Hundred", "100\n", "455\n"},
    {"Thousand", "1000\n", "5558\n"},
    {"AllFourPrimes", "5040\n", "25789\n"},
    {"ThirtyFactorsFillTheList", "1073741824\n", "8888888888\n"},
    {"Largest32BitIsPrime", "2147483647\n", "0\n"},
    {"ThirteenDigitsBeyond32Bits", "1708984375\n", "5555555555557\n"},
};

// N starts at 0; only the first integer counts.
const std::vector<TaskCase> kMalformed = {
    {"MissingFile", std::nullopt, "10\n"},
    {"EmptyFile", "", "10\n"},
    {"NotANumber", "abc\n", "10\n"},
    {"Beyond32Bits", "2147483648\n", "10\n"},
    {"DigitsRunIntoLetters", " \r\n24xyz", "46\n"},
    {"PlusSign", "+36", "49\n"},
    {"SecondNumberIgnored", "24 11\n", "46\n"},
};

class NnumProgram : public testing::TestWithParam<TaskCase> {};

TEST_P(NnumProgram, WritesExpectedFile) { ExpectTaskOutput(TASK_NNUM, "nnum", GetParam()); }

INSTANTIATE_TEST_SUITE_P(BelowTen, NnumProgram, testing::ValuesIn(kBelowTen), CaseName);
INSTANTIATE_TEST_SUITE_P(Factored, NnumProgram, testing::ValuesIn(kFactored), CaseName);
INSTANTIATE_TEST_SUITE_P(Malformed, NnumProgram, testing::ValuesIn(kMalformed), CaseName);

}  // namespace
