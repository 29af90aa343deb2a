// Reading settings files into the dialog's buffers.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/message_box.h"
#include "engine/params_engine.h"
#include "engine/texts.h"
#include "support/recording_params.h"
#include "support/temp_dir.h"

using engine::CDlg1Engine;
using engine::kIdOk;
using engine::MAX_TESTS;
using engine::Prompt;
using engine::Text;

namespace {

using Reader = RecordingParams;

struct Expected {
    int count, limit;
    std::string input, output;
    std::vector<std::string> names;  // test input and jury names, in turn
    std::vector<int> numbers;        // points and groups, in turn
};

void Check(const Reader& r, const Expected& e, const std::string& label) {
    EXPECT_EQ(r.m_fileTestCount, e.count) << label;
    EXPECT_EQ(r.m_fileTimeLimit, e.limit) << label;
    EXPECT_STREQ(r.m_fileInputName, e.input.c_str()) << label;
    EXPECT_STREQ(r.m_fileOutputName, e.output.c_str()) << label;
    for (size_t k = 0; k < e.names.size() / 2; ++k) {
        EXPECT_STREQ(r.m_fileTestInput[k], e.names[2 * k].c_str()) << label << " test " << k;
        EXPECT_STREQ(r.m_fileJurySolution[k], e.names[2 * k + 1].c_str()) << label << " test " << k;
        EXPECT_EQ(r.m_fileTestPoints[k], e.numbers[2 * k]) << label << " test " << k;
        EXPECT_EQ(r.m_fileTestGroup[k], e.numbers[2 * k + 1]) << label << " test " << k;
    }
}

struct ReadCase {
    const char* label;
    std::string content;
    Expected expected;
};

TEST(ReadSettingsFile, ItemsWhereverTheLinesBreak) {
    const Expected two{2, 3, "a.in", "a.out", {"1.in", "1.ans", "2.in", "2.ans"}, {5, 1, 10, 2}};
    const ReadCase cases[] = {
        {"conventional", "2 3\na.in\na.out\n1.in 1.ans 5 1\n2.in 2.ans 10 2\n", two},
        {"one line", "2 3 a.in a.out 1.in 1.ans 5 1 2.in 2.ans 10 2", two},
        {"crlf and tabs", "2\t3\r\na.in\r\na.out\r\n1.in\t1.ans 5 1\r\n\v2.in 2.ans\f10 2\r\n",
         two},
        {"extra items ignored", "2 3 a.in a.out 1.in 1.ans 5 1 2.in 2.ans 10 2 junk 7 8", two},
        {"signs",
         "1 +3 a.in a.out 1.in 1.ans +5 -0",
         {1, 3, "a.in", "a.out", {"1.in", "1.ans"}, {5, 0}}},
        {"digits then letters",
         "1 12abc a.out x.in x.ans 4 0",
         {1, 12, "abc", "a.out", {"x.in", "x.ans"}, {4, 0}}},
        {"zero byte ends content",
         std::string("1 2 a b c d 3 4\0 9", 18),
         {1, 2, "a", "b", {"c", "d"}, {3, 4}}},
        {"windows-1251 names",
         "1 1 \xe2\xf5\xee\xe4 b c d 3 4",
         {1, 1, "\xe2\xf5\xee\xe4", "b", {"c", "d"}, {3, 4}}},
    };
    TempDir dir;
    for (const ReadCase& c : cases) {
        Reader r;
        r.m_settingsPath = dir.Write("t.prm", c.content);
        EXPECT_TRUE(r.ReadSettingsFile());
        Check(r, c.expected, c.label);
        EXPECT_TRUE(r.messages.empty()) << c.label;
    }
}

TEST(ReadSettingsFile, AFailedItemFailsEveryLaterOne) {
    TempDir dir;
    Reader r;
    r.m_fileTestPoints[1] = 77;
    r.m_fileTestGroup[1] = 88;
    // Three items per test: the second test's input name is taken for a group.
    r.m_settingsPath = dir.Write("t.prm", "2 1\na.in\na.out\nt1.in t1.ans 5\nt2.in t2.ans 10\n");
    r.ReadSettingsFile();
    Check(r, {2, 1, "a.in", "a.out", {"t1.in", "t1.ans", "", ""}, {5, 0, 77, 88}}, "three items");
    EXPECT_TRUE(r.messages.empty());

    Reader overflow;
    overflow.m_settingsPath = dir.Write("t.prm", "1 2147483648 a b");
    overflow.ReadSettingsFile();
    Check(overflow, {1, 0, "", "", {"", ""}, {0, 0}}, "overflow");
}

TEST(ReadSettingsFile, ShortAndEmptyFilesKeepOldNumbers) {
    TempDir dir;
    Reader r;
    r.m_settingsPath = dir.Write("t.prm", "3 4 a b 1.in 1.ans 5 6");
    r.ReadSettingsFile();
    Check(r, {3, 4, "a", "b", {"1.in", "1.ans", "", "", "", ""}, {5, 6, 0, 0, 0, 0}}, "short");
    r.m_settingsPath = dir.Write("t.prm", " \r\n ");
    r.ReadSettingsFile();
    Check(r, {3, 4, "", "", {"", "", "", ""}, {5, 6, 0, 0}}, "blank");
    for (const char* n : {"0", "-4"}) {
        Reader none;
        none.m_fileTestPoints[0] = 9;
        none.m_settingsPath = dir.Write("t.prm", std::string(n) + " 1 a b x y 1 1");
        none.ReadSettingsFile();
        EXPECT_EQ(none.m_fileTestCount, std::atoi(n));
        EXPECT_STREQ(none.m_fileTestInput[0], "");
        EXPECT_EQ(none.m_fileTestPoints[0], 9);
    }
}

TEST(ReadSettingsFile, AMissingFileIsReportedAndChangesNothing) {
    Reader r;
    r.m_fileTestCount = 4;
    std::strcpy(r.m_fileInputName, "old");
    r.m_settingsPath = "/no/such/file.prm";
    EXPECT_FALSE(r.ReadSettingsFile());
    EXPECT_EQ(r.messages, std::vector<std::string>{std::string(Text("Нет файла с настройками\n")) +
                                                   "/no/such/file.prm"});
    EXPECT_EQ(r.prompts, std::vector<Prompt>{Prompt::NoSettingsFile});
    EXPECT_EQ(r.m_fileTestCount, 4);
    EXPECT_STREQ(r.m_fileInputName, "old");
}

TEST(ReadSettingsFile, StaysInsideItsBuffers) {
    TempDir dir;
    Reader longName;
    std::string name(25, 'n');
    longName.m_settingsPath = dir.Write("t.prm", "1 1 " + name + " b c d 1 1");
    longName.ReadSettingsFile();
    EXPECT_STREQ(longName.m_fileInputName, "");
    EXPECT_STREQ(longName.m_fileOutputName, "");  // reading stopped at the long name
    ASSERT_EQ(longName.messages.size(), 1u);
    EXPECT_NE(longName.messages[0].find(name), std::string::npos);
    EXPECT_EQ(longName.prompts, std::vector<Prompt>{Prompt::LongNameInSettings});

    Reader exact;
    exact.m_settingsPath = dir.Write("t.prm", "0 1 " + std::string(24, 'n') + " b");
    exact.ReadSettingsFile();
    EXPECT_EQ(std::string(exact.m_fileInputName), std::string(24, 'n'));
    EXPECT_STREQ(exact.m_fileOutputName, "b");

    Reader many;
    const int count = MAX_TESTS + 50;
    std::string content = std::to_string(count) + " 1 a b";
    for (int k = 0; k < count; ++k) content += " i" + std::to_string(k) + " j 1 1";
    many.m_settingsPath = dir.Write("t.prm", content);
    many.ReadSettingsFile();
    EXPECT_EQ(many.m_fileTestCount, count);
    EXPECT_EQ(std::string(many.m_fileTestInput[MAX_TESTS - 1]),
              "i" + std::to_string(MAX_TESTS - 1));
}

}  // namespace
