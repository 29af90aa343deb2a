// Reading a file into its normalised text: outcomes, texts, and the bound.
#include <gtest/gtest.h>

#include "support/fake_view.h"
#include "support/temp_dir.h"

namespace {

struct ReadCase {
    std::string content;
    int outcome;
    std::string text;
};

TEST(ReadSolutionText, OutcomesAndTexts) {
    const ReadCase cases[] = {
        {"5", ReadOk, "5"},
        {"  a b \r\n\tc\t\r\n\r\n", ReadOk, "a b\nc\t"},
        {"", ReadEmpty, ""},
        {" \n\r\n\t\n", ReadEmpty, ""},
        {"1\n2\n\n3\n", ReadEmptyLine, "1\n2\n"},
        {"\n3", ReadEmptyLine, ""},
        {std::string("ab\0cd\n\nx", 8), ReadOk, "ab"},
    };
    TempDir dir;
    CZelmarDoc doc;
    FakeView view(doc);
    for (const ReadCase& c : cases) {
        std::string text = "left over";
        EXPECT_EQ(view.ReadSolutionText(dir.Write("f", c.content), text), c.outcome) << c.content;
        EXPECT_EQ(text, c.text) << c.content;
    }
    std::string text = "left over";
    EXPECT_EQ(view.ReadSolutionText(dir.Path("missing"), text), ReadNoFile);
    EXPECT_EQ(text, "");
}

TEST(ReadSolutionText, KeepsAtMostTheLimitButJudgesTheWholeFile) {
    TempDir dir;
    CZelmarDoc doc;
    FakeView view(doc);
    std::string big(100000, 'x');
    std::string text;
    bool cut = false;
    EXPECT_EQ(view.ReadSolutionText(dir.Write("f", big + "\n\ny"), text, 10, &cut), ReadEmptyLine);
    EXPECT_EQ(text, "xxxxxxxxxx");
    EXPECT_TRUE(cut);
    EXPECT_EQ(view.ReadSolutionText(dir.Write("f", "short"), text, 10, &cut), ReadOk);
    EXPECT_EQ(text, "short");
    EXPECT_FALSE(cut);
}

}  // namespace
