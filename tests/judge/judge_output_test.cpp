// Judging two files: the verdict table of the normalised comparison.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/verdicts.h"
#include "support/fake_view.h"
#include "support/temp_dir.h"

using engine::CompareMode;
using engine::TaskDocument;
using judge::Judge;

namespace {

// Pairs of a jury answer and a contestant's output are written to a temporary folder and judged by
// JudgeOutput, which returns a verdict number. In these tables 0 means equal, 1 different content,
// 2 and 3 a jury or output file that cannot be opened, 4 and 5 an empty one, 6 a different length
// and 8 an empty line before further text. The output path is given to the driver and the jury
// path to the call. Later tests change the compare mode through the document, which the view goes
// on reading, and check the collapsing of blanks alone.
struct JudgeCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::optional<std::string> jury;        // nullopt: no such file
    std::optional<std::string> contestant;  // nullopt: no such file
    int verdict;
};

class JudgeOutputTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeOutputTest, GivesVerdict) {
    const JudgeCase& c = GetParam();
    TempDir dir;
    TaskDocument doc;
    FakeView view(doc);
    view.Driver().SetOutputPath(dir.Path("task.out"));
    // An absent text writes nothing, so the file does not exist, whereas an empty text makes an
    // empty file.
    if (c.jury) dir.Write("jury.ans", *c.jury);
    if (c.contestant) dir.Write("task.out", *c.contestant);
    EXPECT_EQ(view.Judge().JudgeOutput(dir.Path("jury.ans")), c.verdict);
}

using namespace std::string_literals;

// Several rows fix which verdict wins when more than one fits: a missing jury file before a
// missing output, an empty jury before a missing output, an empty line before length, and length
// before content. Blanks and tabs are dropped at a line's start, but a tab at its end is kept and
// makes the length differ. The texts with a zero byte need the s suffix to keep what follows it,
// and are split in two because \0 directly before a digit would be read as one longer octal
// escape.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, JudgeOutputTest,
    ::testing::Values(
        JudgeCase{"Equal", "5", "5", 0}, JudgeCase{"CrLf", "5", "5\r\n", 0},
        JudgeCase{"TrailingEmptyLines", "5", "5\n\n\n", 0},
        JudgeCase{"TrailingBlanks", "5", "5   ", 0}, JudgeCase{"LeadingBlanks", "5", "  5", 0},
        JudgeCase{"LeadingTab", "5", "\t5", 0}, JudgeCase{"TrailingTabKept", "5", "5\t", 6},
        JudgeCase{"InnerBlanksCount", "1  2", "1 2", 6},
        JudgeCase{"LeadingEmptyLine", "5", "\n5", 8},
        JudgeCase{"InnerEmptyLine", "1\n2", "1\n\n2", 8},
        JudgeCase{"JuryInnerEmptyLine", "1\n\n2", "1\n2", 8},
        JudgeCase{"BlankLineIsEmpty", "1\n2", "1\n   \n2", 8},
        JudgeCase{"LoneCrLineIsEmpty", "1\n2", "1\n\r\n2", 8},
        JudgeCase{"TabLineIsEmpty", "1\n2", "1\n\t\n2", 8},
        JudgeCase{"OldMacLineEnds", "1\n2", "1\r2\r", 1},
        JudgeCase{"NulEndsContent", "12",
                  "12\0"
                  "34"s,
                  0},
        JudgeCase{"JuryMissing", std::nullopt, "5", 2},
        JudgeCase{"BothMissing", std::nullopt, std::nullopt, 2},
        JudgeCase{"OutputMissing", "5", std::nullopt, 3},
        JudgeCase{"JuryEmptyBeforeMissingOutput", "", std::nullopt, 4},
        JudgeCase{"JuryEmptyLineBeforeMissingOutput", "\n1", std::nullopt, 8},
        JudgeCase{"OutputEmpty", "5", "", 5}, JudgeCase{"OutputOnlyBlanks", "5", "  \r\n \n", 5},
        JudgeCase{"JuryEmpty", " \n", "5", 4},
        JudgeCase{"OutputStartsWithNul", "5",
                  "\0"
                  "5"s,
                  5},
        JudgeCase{"SameLengthDiffers", "12", "21", 1}, JudgeCase{"Prefix", "12", "123", 6},
        JudgeCase{"CaseMatters", "Yes", "yes", 1},
        JudgeCase{"EmptyLineBeatsLength", "1", "1\n\n22222", 8},
        JudgeCase{"LengthBeatsContent", "abc\nd", "abd\nde", 6},
        JudgeCase{"MultiLine", "1 2\n3 4\n", "  1 2  \r\n3 4\r\n\r\n", 0},
        JudgeCase{"Cp1251Letters", "\xcf\xf0\xe8\xe2\xe5\xf2", "\xcf\xf0\xe8\xe2\xe5\xf2\r\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder is no file that can be read: it counts as missing, never as empty.
TEST(JudgeOutput, AFolderInPlaceOfAFileCannotBeOpened) {
    // With two folders the verdict is 2, because the jury's file is judged first.
    struct {
        const char* name;
        bool juryIsFolder, outputIsFolder;
        int verdict;
    } cases[] = {
        {"jury folder", true, false, 2},
        {"output folder", false, true, 3},
        {"both folders", true, true, 2},
    };
    for (const auto& c : cases) {
        // A new folder for each case, since a directory left under one of these names would stop
        // the next case from writing its file.
        TempDir dir;
        TaskDocument doc;
        FakeView view(doc);
        view.Driver().SetOutputPath(dir.Path("task.out"));
        if (c.juryIsFolder)
            std::filesystem::create_directory(dir.Path("jury.ans"));
        else
            dir.Write("jury.ans", "5");
        if (c.outputIsFolder)
            std::filesystem::create_directory(dir.Path("task.out"));
        else
            dir.Write("task.out", "5");
        EXPECT_EQ(view.Judge().JudgeOutput(dir.Path("jury.ans")), c.verdict) << c.name;
    }
}

TEST(JudgeModes, ModeZeroSkipsEmptyLinesAndModeTwoCollapsesBlanks) {
    TempDir dir;
    TaskDocument doc;
    FakeView view(doc);
    view.Driver().SetOutputPath(dir.Write("task.out", "1   2\n\n3"));
    dir.Write("jury.ans", "1 2\n3");
    // Set after the view was made and still in force for the next call.
    doc.compareMode = CompareMode::CollapseBlanks;
    EXPECT_EQ(view.Judge().JudgeOutput(dir.Path("jury.ans")),
              8);  // mode 2 still refuses empty lines
    dir.Write("task.out", "1   2\n3");
    EXPECT_EQ(view.Judge().JudgeOutput(dir.Path("jury.ans")), 0);
    // The two empty lines vanish in this mode, leaving "1 2" and "3" as in the jury's file.
    doc.compareMode = CompareMode::SkipEmptyLines;
    dir.Write("task.out", "1 2\n\n\n3");
    EXPECT_EQ(view.Judge().JudgeOutput(dir.Path("jury.ans")), 0);
}

// The text is shortened in place and the new length returned. Only spaces count: two tabs stay two
// tabs. A run at the start shrinks to one space instead of vanishing, and a line feed separates
// runs, so " \n  x" keeps one space on either side of it.
TEST(CollapseSpaces, EveryRunOfBlanksBecomesOne) {
    struct {
        std::string in, out;
    } cases[] = {{"", ""},     {"a b", "a b"},       {"a  b", "a b"},    {"a     b  c", "a b c"},
                 {"   ", " "}, {"a\t\tb", "a\t\tb"}, {" \n  x", " \n x"}};
    for (auto& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(Judge::CollapseSpaces(text), c.out.size()) << c.in;
        EXPECT_EQ(text, c.out);
    }
}

}  // namespace
