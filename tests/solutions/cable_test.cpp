// task-cable, run in a folder of its own on cable.in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "task_case.h"

namespace {

const std::vector<TaskCase> kExamples = {
    {"FourCables", "4 11\n802\n743\n457\n539\n", "200"},
    {"OnePieceIsTheCable", "1 1\n10\n", "10"},
    {"TenPiecesOfOne", "1 10\n10\n", "1"},
    {"MorePiecesThanLength", "1 11\n10\n", "0"},
    {"TwoCables", "2 3\n5 5\n", "2"},
    {"NoCables", "0 1\n", "0"},
    {"LengthAbove2To30", "1 1\n2000000000\n", "2000000000"},
    {"ZeroLengthGivesNoPieces", "2 1\n0 7\n", "7"},
    {"LongestCableNeverTried", "1 1\n2147483647\n", "2147483646"},
};

// The count stops just past 10000 pieces.
const std::vector<TaskCase> kCountLimit = {
    {"ZeroPiecesWanted", "1 0\n5\n", "2147483646"},
    {"MorePiecesThanCountLimit", "2 20000\n1000000000 1000000000\n", "50000"},
    {"CountOfExactlyTenThousandGoesOn", "2 10001\n10000 1\n", "1"},
    {"CountPlusQuotientBeyond32Bits", "2 10000\n10000 2147483647\n", "214748"},
};

// n and K start at 0, every length at 0; only 10000 lengths are held.
const std::vector<TaskCase> kMalformed = {
    {"MissingFile", std::nullopt, "2147483646"},
    {"MissingLengthsAreZero", "3 2\n10\n", "5"},
    {"TextStopsReading", "3 2\n10 abc 20\n", "5"},
    {"CableBeyondTenThousandNotRead", "10001 10001\n" + Repeat("1", 10001) + "\n", "0"},
    {"TenThousandCablesHeld", "10000 10000\n" + Repeat("1", 10000) + "\n", "1"},
    {"NegativeLengths", "2 1\n-5 10\n", "10"},
    {"NegativeLengthsBeyond32Bits", "3 1\n-2147483648 -2147483648 -2147483648\n", "0"},
};

class CableProgram : public testing::TestWithParam<TaskCase> {};

TEST_P(CableProgram, WritesExpectedFile) { ExpectTaskOutput(TASK_CABLE, "cable", GetParam()); }

INSTANTIATE_TEST_SUITE_P(Examples, CableProgram, testing::ValuesIn(kExamples), CaseName);
INSTANTIATE_TEST_SUITE_P(CountLimit, CableProgram, testing::ValuesIn(kCountLimit), CaseName);
INSTANTIATE_TEST_SUITE_P(Malformed, CableProgram, testing::ValuesIn(kMalformed), CaseName);

}  // namespace
