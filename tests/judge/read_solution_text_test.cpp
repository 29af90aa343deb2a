// Reading a file into its normalised text: outcomes, texts, and the bound.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/fake_view.h"
#include "support/temp_dir.h"

using engine::CompareMode;
using engine::TaskDocument;
using judge::ReadOutcome;

namespace {

struct ReadCase {
    std::string content;
    ReadOutcome outcome;
    std::string text;
};

TEST(ReadSolutionText, OutcomesAndTexts) {
    const ReadCase cases[] = {
        {"5", ReadOutcome::Ok, "5"},
        {"  a b \r\n\tc\t\r\n\r\n", ReadOutcome::Ok, "a b\nc\t"},
        {"", ReadOutcome::Empty, ""},
        {" \n\r\n\t\n", ReadOutcome::Empty, ""},
        {"1\n2\n\n3\n", ReadOutcome::EmptyLine, "1\n2\n"},
        {"\n3", ReadOutcome::EmptyLine, ""},
        {std::string("ab\0cd\n\nx", 8), ReadOutcome::Ok, "ab"},
    };
    TempDir dir;
    TaskDocument doc;
    FakeView view(doc);
    for (const ReadCase& c : cases) {
        std::string text = "left over";
        EXPECT_EQ(view.Judge().ReadSolutionText(dir.Write("f", c.content), text), c.outcome)
            << c.content;
        EXPECT_EQ(text, c.text) << c.content;
    }
    for (const char* name : {"missing", "folder"}) {
        std::filesystem::create_directory(dir.Path("folder"));
        std::string text = "left over";
        EXPECT_EQ(view.Judge().ReadSolutionText(dir.Path(name), text), ReadOutcome::NoFile) << name;
        EXPECT_EQ(text, "") << name;
    }
}

// The comparison mode decides only whether an empty line before a text line
// ends the reading; the text delivered keeps its blanks in every mode.
TEST(ReadSolutionText, TheModeNeverCollapsesBlanksInTheText) {
    struct {
        CompareMode mode;
        std::string content;
        ReadOutcome outcome;
        std::string text;
    } cases[] = {
        {CompareMode::SkipEmptyLines, "1   2\n\n  3  4\n", ReadOutcome::Ok, "1   2\n3  4"},
        {CompareMode::RefuseEmptyLines, "1   2\n\n  3  4\n", ReadOutcome::EmptyLine, "1   2\n"},
        {CompareMode::CollapseBlanks, "1   2\n\n  3  4\n", ReadOutcome::EmptyLine, "1   2\n"},
        {CompareMode::CollapseBlanks, "a  b   c\r\n d  e \r\n", ReadOutcome::Ok, "a  b   c\nd  e"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        TaskDocument doc;
        doc.compareMode = c.mode;
        FakeView view(doc);
        std::string text;
        EXPECT_EQ(view.Judge().ReadSolutionText(dir.Write("f", c.content), text), c.outcome)
            << static_cast<int>(c.mode);
        EXPECT_EQ(text, c.text) << static_cast<int>(c.mode) << " " << c.content;
    }
}

TEST(ReadSolutionText, KeepsAtMostTheLimitButJudgesTheWholeFile) {
    TempDir dir;
    TaskDocument doc;
    FakeView view(doc);
    std::string big(100000, 'x');
    std::string text;
    bool cut = false;
    EXPECT_EQ(view.Judge().ReadSolutionText(dir.Write("f", big + "\n\ny"), text, 10, &cut),
              ReadOutcome::EmptyLine);
    EXPECT_EQ(text, "xxxxxxxxxx");
    EXPECT_TRUE(cut);
    EXPECT_EQ(view.Judge().ReadSolutionText(dir.Write("f", "short"), text, 10, &cut),
              ReadOutcome::Ok);
    EXPECT_EQ(text, "short");
    EXPECT_FALSE(cut);
}

}  // namespace
