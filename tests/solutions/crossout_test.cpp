// task-crossout, run in a folder of its own on crossout.in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "task_case.h"

namespace {

const std::vector<TaskCase> kExamples = {
    {"EmptyWord", "\n", "0"},
    {"TwoDigits", "12\n", "0"},
    {"ThreeDigits", "123\n", "1"},
    {"FourDigits", "1234\n", "4"},
    {"LeadingZeroNotCounted", "2020\n", "3"},
    {"WordStartsWithZero", "0123\n", "1"},
    {"RepeatedDigitsCountOnce", "1111\n", "1"},
    {"PairsOfDigits", "112233\n", "7"},
    {"AllDigitsDifferent", "9876543210\n", "120"},
    {"HundredDigitsGiveEveryNumber", Copies("1234567890", 10) + "\n", "900"},
    {"WhiteSpaceEndsWord", "12 34\n", "0"},
    {"LeadingWhiteSpaceSkipped", " \t\r\n1234", "4"},
};

// Words are cut after 100 characters; characters other than digits never
// form part of a number.
const std::vector<TaskCase> kMalformed = {
    {"MissingFile", std::nullopt, "0"},
    {"OnlyWhiteSpace", " \n\t\n", "0"},
    {"WordCutAfterHundred", Copies("1", 100) + "23\n", "1"},
    {"LongWordCut", Copies("1234567890", 100) + "\n", "900"},
    {"LetterIgnored", "1a23\n", "1"},
    {"CharactersNextToDigitsIgnored", "/1:2/3:\n", "1"},
    {"BytesAbove127Ignored",
     "\xff\xfe"
     "123\x80\n",
     "1"},
    {"ZeroByteEndsWord",
     std::string("12\0"
                 "3",
                 4),
     "0"},
};

class CrossoutProgram : public testing::TestWithParam<TaskCase> {};

TEST_P(CrossoutProgram, WritesExpectedFile) {
    ExpectTaskOutput(TASK_CROSSOUT, "crossout", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, CrossoutProgram, testing::ValuesIn(kExamples), CaseName);
INSTANTIATE_TEST_SUITE_P(Malformed, CrossoutProgram, testing::ValuesIn(kMalformed), CaseName);

}  // namespace
