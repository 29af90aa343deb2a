// The options of how points are earned, and time limits with a fraction,
// through the one settings reader of every front end.
#include "engine/scoring_options.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/task_document.h"
#include "engine/texts.h"
#include "engine/time_limit.h"
#include "judge/reports.h"
#include "support/recording_params.h"
#include "support/temp_dir.h"

using engine::CheckerStyle;
using engine::GroupPolicy;
using engine::PointsMode;
using engine::ScoringOptions;
using engine::Text;
using engine::TokenCompare;

namespace {

// A refusal names the file on its first line; what is wrong follows.
std::string WhatIsWrong(const std::string& message) {
    // Searching with rfind from position 0 matches only at the very start, so a message without
    // the file prefix comes back whole and the caller's comparison shows it as it is.
    if (message.rfind(Text("Файл с настройками "), 0) != 0) return message;
    // Only the first line break is cut at. The explanation of a bad value has a break of its own,
    // as in "groups: all" followed by "(classic, complete или min)", and that second line must
    // stay for the comparison.
    size_t line = message.find('\n');
    return line == std::string::npos ? message : message.substr(line + 1);
}

// Tests of groups 0, 1, 2 and 3.
const std::string kFourTests =
    "4 1\na.in\na.out\n1.in 1.ans 5 0\n2.in 2.ans 10 1\n3.in 3.ans 10 2\n4.in 4.ans 10 3\n";

class Reader : public RecordingParams {
  public:
    // Messages are cleared first, so that after the call they hold this read alone. Each call
    // writes the same task.prm, so in one folder a new text replaces the one before.
    bool Read(const TempDir& dir, const std::string& content) {
        messages.clear();
        settingsPath = dir.Write("task.prm", content);
        return ReadSettingsFile();
    }
};

// Builds the expected set with bit g standing for group g: {1, 2} gives binary 110, that is 6. The
// shift yields an unsigned int, hence the cast back to GroupSet.
engine::GroupSet Groups(std::initializer_list<int> groups) {
    engine::GroupSet set = 0;
    for (int g : groups) set = static_cast<engine::GroupSet>(set | (1u << g));
    return set;
}

// Each tail goes the whole way: file, inForce, document, report. The report column is not a copy
// of the tail, since the report has its own order: "needs 3:2+1,2:1" comes out as "needs
// 2:1,3:1+2".
TEST(ScoringOptions, EachOptionIsReadAndWrittenBackInTheSettingsReport) {
    struct Case {
        const char* tail;
        void (*check)(const ScoringOptions&);
        const char* report;  // what the settings report lists
    } cases[] = {
        {"", [](const ScoringOptions& s) { EXPECT_EQ(s.groups, GroupPolicy::Classic); }, ""},
        {"groups complete",
         [](const ScoringOptions& s) { EXPECT_EQ(s.groups, GroupPolicy::Complete); },
         "groups complete\n"},
        {"groups min", [](const ScoringOptions& s) { EXPECT_EQ(s.groups, GroupPolicy::Min); },
         "groups min\n"},
        {"groups classic",
         [](const ScoringOptions& s) { EXPECT_EQ(s.groups, GroupPolicy::Classic); },
         "groups classic\n"},
        {"needs 2:1",
         [](const ScoringOptions& s) {
             // The group before the colon is the index and the groups after it are the set, so 2:1
             // fills needs[2] and leaves needs[1] empty. Swapping the two would turn every
             // dependency round.
             EXPECT_EQ(s.needs[2], Groups({1}));
             EXPECT_EQ(s.needs[1], 0);
         },
         "needs 2:1\n"},
        {"needs 3:2+1,2:1",
         [](const ScoringOptions& s) {
             // The order inside a list carries no meaning: 2+1 gives the same bits as 1+2.
             EXPECT_EQ(s.needs[3], Groups({1, 2}));
             EXPECT_EQ(s.needs[2], Groups({1}));
         },
         "needs 2:1,3:1+2\n"},
        {"points absolute",
         [](const ScoringOptions& s) { EXPECT_EQ(s.points, PointsMode::Absolute); },
         "points absolute\n"},
        {"points share", [](const ScoringOptions& s) { EXPECT_EQ(s.points, PointsMode::Share); },
         "points share\n"},
        {"points percent",
         [](const ScoringOptions& s) { EXPECT_EQ(s.points, PointsMode::Percent); },
         "points percent\n"},
        {"checker_style kattis",
         [](const ScoringOptions& s) { EXPECT_EQ(s.checkerStyle, CheckerStyle::Kattis); },
         "checker_style kattis\n"},
        {"compare tokens",
         [](const ScoringOptions& s) { EXPECT_EQ(s.compare, TokenCompare::Tokens); },
         "compare tokens\n"},
        {"compare tokens-nocase tolerance_abs 1e-6",
         [](const ScoringOptions& s) {
             EXPECT_EQ(s.compare, TokenCompare::TokensNoCase);
             EXPECT_DOUBLE_EQ(s.toleranceAbs, 1e-6);
             // A tolerance that was not given is negative. Zero cannot serve as that mark, because
             // "tolerance_abs 0" is a value of its own and has to appear in the report, as the
             // next case shows.
             EXPECT_LT(s.toleranceRel, 0);
         },
         "compare tokens-nocase\ntolerance_abs 1e-6\n"},
        {"tolerance_rel 0.001 compare tokens tolerance_abs 0",
         [](const ScoringOptions& s) {
             // Here a tolerance stands before "compare tokens". That is accepted, so whether a
             // tolerance has its compare mode can be judged only once all options are read.
             EXPECT_DOUBLE_EQ(s.toleranceRel, 0.001);
             EXPECT_DOUBLE_EQ(s.toleranceAbs, 0);
         },
         "compare tokens\ntolerance_abs 0\ntolerance_rel 0.001\n"},
        {"compare lines",
         [](const ScoringOptions& s) { EXPECT_EQ(s.compare, TokenCompare::Lines); },
         "compare lines\n"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        Reader reader;
        // The streamed text is evaluated only when the assertion fails, so messages[0] is not
        // touched after a good read, when the list may be empty.
        ASSERT_TRUE(reader.Read(dir, kFourTests + c.tail)) << c.tail << ": " << reader.messages[0];
        c.check(reader.inForce.options.scoring);
        // Reading has filled inForce; the file's values are taken over into the dialog before the
        // document is stored from it, so the order of these calls matters.
        reader.TakeFileValues();
        reader.programPath = "/bin/true";
        engine::TaskDocument doc;
        reader.StoreIntoDocument(doc);
        std::string report = judge::BuildSettingsReport(doc);
        // 14 is the length of "4.in 4.ans 10\n", the last test's line, so the comparison covers
        // everything after the tests. With an empty tail nothing at all may follow, and an option
        // reported without being given would fail here.
        EXPECT_EQ(report.substr(report.find("4.in 4.ans 10\n") + 14), c.report) << c.tail;
    }
}

// The rows rely on kFourTests having groups 0 to 3. "needs 2:5" is well formed and fails only
// because no test is in group 5, while "needs 2:0" fails although group 0 has a test, since needs
// takes groups 1 to 9. A number must use up its whole word, so 1e-6x is refused, and inf is
// refused too.
TEST(ScoringOptions, BadValuesAreRefusedNamingTheOption) {
    struct Case {
        const char* tail;
        const char* message;  // the start of the one message, UTF-8
    } cases[] = {
        {"groups all", "Неправильное значение параметра groups: all\n(classic, complete или min)"},
        {"groups Complete", "Неправильное значение параметра groups: Complete"},
        {"needs 2", "Неправильное значение параметра needs: 2\n(группы от 1 до 9 в виде G:H+H"},
        {"needs 2:", "Неправильное значение параметра needs: 2:\n"},
        {"needs 2:1+", "Неправильное значение параметра needs: 2:1+\n"},
        {"needs 2:1,", "Неправильное значение параметра needs: 2:1,\n"},
        {"needs 0:1", "Неправильное значение параметра needs: 0:1\n"},
        {"needs 2:0", "Неправильное значение параметра needs: 2:0\n"},
        {"needs 10:1", "Неправильное значение параметра needs: 10:1\n"},
        {"needs 2:2",
         "Неправильное значение параметра needs: 2:2\n(группа 2 не может зависеть от себя"},
        {"needs 1:2,2:1",
         "Неправильное значение параметра needs: 1:2,2:1\n(группы зависят друг от "
         "друга по кругу"},
        {"needs 1:2,2:3,3:1",
         "Неправильное значение параметра needs: 1:2,2:3,3:1\n(группы зависят"},
        {"needs 2:1,2:3",
         "Неправильное значение параметра needs: 2:1,2:3\n(группа 2 названа перед "
         "двоеточием дважды"},
        {"needs 2:5", "Параметр needs называет группу 5, в которой нет ни одного теста"},
        {"needs 5:1", "Параметр needs называет группу 5, в которой нет ни одного теста"},
        {"points half",
         "Неправильное значение параметра points: half\n(share, absolute или percent)"},
        {"checker_style polygon",
         "Неправильное значение параметра checker_style: polygon\n(testlib или kattis)"},
        {"compare words",
         "Неправильное значение параметра compare: words\n(lines, tokens или tokens-nocase)"},
        {"compare tokens tolerance_abs -1e-6",
         "Неправильное значение параметра tolerance_abs: -1e-6\n(неотрицательное число"},
        {"compare tokens tolerance_rel 1e-6x",
         "Неправильное значение параметра tolerance_rel: 1e-6x"},
        {"compare tokens tolerance_rel inf", "Неправильное значение параметра tolerance_rel: inf"},
        {"compare tokens tolerance_abs 0.1 tolerance_abs 0.2",
         "Параметр tolerance_abs задан дважды"},
        {"tolerance_abs 1e-6",
         "Параметры tolerance_abs и tolerance_rel действуют только вместе с "
         "compare tokens"},
        {"compare lines tolerance_rel 1e-6", "Параметры tolerance_abs и tolerance_rel"},
        {"groups", "Нет значения параметра groups"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        Reader reader;
        EXPECT_FALSE(reader.Read(dir, kFourTests + c.tail)) << c.tail;
        // Asserted rather than expected, because the next line indexes the list. One fault must
        // also give one message, not a second one for what follows from it.
        ASSERT_EQ(reader.messages.size(), 1u) << c.tail;
        // Only the start is compared, so a row may stop anywhere in the message, as many do inside
        // the bracketed explanation.
        EXPECT_EQ(WhatIsWrong(reader.messages[0]).rfind(Text(c.message), 0), 0u)
            << c.tail << ": " << reader.messages[0];
        // A refused option leaves the defaults behind. This holds even where part of the value was
        // good: "needs 2:1,2:3" has a valid first half, and "needs 2:5" parses, yet needs[2] is
        // still empty afterwards.
        EXPECT_EQ(reader.inForce.options.scoring.groups, GroupPolicy::Classic) << c.tail;
        EXPECT_EQ(reader.inForce.options.scoring.needs[2], 0) << c.tail;
    }
}

// Needs go through every group they name, and a group a task may hold past
// the needs' range (group_count up to 1000) needs nothing and is needed by none.
TEST(ScoringOptions, NeedsAreFollowedThroughAndEndAtTheirRange) {
    // The array starts zeroed, which means that no group needs another. ParseNeeds fills it and
    // returns the problem as text, empty when there is none.
    engine::GroupSet needs[engine::kNeedsGroups] = {};
    ASSERT_EQ(engine::ParseNeeds("3:2,2:1", needs), "");
    // 3 names 2 and 2 names 1, so 3 needs 1 without naming it. The relation has a direction: 1
    // does not need 3.
    EXPECT_TRUE(engine::NeedsGroup(needs, 3, 1));
    EXPECT_FALSE(engine::NeedsGroup(needs, 1, 3));
    // As the first number 500 would index past the array, and as the second it would ask for a bit
    // the set does not have. Both must be answered with no before either is looked at.
    EXPECT_FALSE(engine::NeedsGroup(needs, 500, 1));
    EXPECT_FALSE(engine::NeedsGroup(needs, 3, 500));
}

// A fourth decimal is accepted when it is zero, so 1.5000 passes and is reported as 1.5. Signs,
// leading zeros and a bare point at the end are read too, and the report writes the shortest form.
TEST(TimeLimit, AFractionIsKeptToTheMillisecond) {
    struct Case {
        const char* limit;
        int ms, seconds;  // the limit and the whole seconds the dialog shows
        const char* report;
    } cases[] = {
        {"2", 2000, 2, "2"},        {"1.5", 1500, 2, "1.5"},
        {"0.25", 250, 1, "0.25"},   {"0.001", 1, 1, "0.001"},
        {"+3", 3000, 3, "3"},       {"1.000", 1000, 1, "1"},
        {"1.5000", 1500, 2, "1.5"}, {"002", 2000, 2, "2"},
        {"1.", 1000, 1, "1"},       {"214748", 214748000, 214748, "214748"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        Reader reader;
        ASSERT_TRUE(reader.Read(dir, std::string("1 ") + c.limit + " a.in a.out 1.in 1.ans 5 0"))
            << c.limit;
        EXPECT_EQ(reader.inForce.timeLimitMs, c.ms) << c.limit;
        // Whole seconds are rounded up: 1500 ms shows as 2 and 1 ms as 1. Rounding down would show
        // the valid limit 0.001 as 0.
        EXPECT_EQ(engine::WholeSeconds(reader.inForce.timeLimitMs), c.seconds) << c.limit;
        // The item after the limit proves that its word was used up whole. Had reading stopped at
        // the point in 1.5, the rest would have been taken for the input name.
        EXPECT_EQ(reader.inForce.inputName, "a.in") << c.limit;
        reader.TakeFileValues();
        reader.programPath = "/bin/true";
        engine::TaskDocument doc;
        reader.StoreIntoDocument(doc);
        EXPECT_EQ(doc.TimeLimitMs(), c.ms) << c.limit;
        std::string report = judge::BuildSettingsReport(doc);
        EXPECT_EQ(report.substr(0, report.find('\n')), std::string("1 ") + c.report) << c.limit;
    }
}

// The limits sit just outside the range or the form: 0.0004 is under a millisecond, 1.2345 has a
// fourth decimal that is not zero, 214748.001 is one millisecond too long, and .5 has no digit
// before the point.
TEST(TimeLimit, ZeroNotANumberOrFinerThanAMillisecondIsRefused) {
    const char* limits[] = {"0",   "0.0", "0.0004", "1.2345",     "-1",
                            "abc", ".5",  "214749", "214748.001", "99999999999"};
    TempDir dir;
    for (const char* limit : limits) {
        Reader reader;
        // A value that no row could produce, so that it can be recognised as untouched after the
        // refusal.
        reader.inForce.timeLimitMs = 7000;
        EXPECT_FALSE(reader.Read(dir, std::string("1 ") + limit + " a.in a.out 1.in 1.ans 5 0"))
            << limit;
        ASSERT_EQ(reader.messages.size(), 1u) << limit;
        EXPECT_EQ(WhatIsWrong(reader.messages[0])
                      .rfind(Text("Время тестирования должно быть "
                                  "числом секунд от 0.001 до 214748"),
                             0),
                  0u)
            << limit << ": " << reader.messages[0];
        // The message quotes the word as it stands in the file, not a number converted from it.
        EXPECT_NE(reader.messages[0].find(limit), std::string::npos) << limit;
        EXPECT_EQ(reader.inForce.timeLimitMs, 7000) << limit << ": the old value stays";
    }
}

// The window's dialog shows and takes whole seconds: a limit typed there
// replaces the file's fraction, one left alone or typed back keeps it.
TEST(TimeLimit, TheDialogKeepsTheFractionWhileTheWholeSecondsAgree) {
    engine::TaskDocument doc;
    EXPECT_EQ(doc.TimeLimitMs(), 1000);
    Reader dialog;
    dialog.programPath = "/bin/true";
    dialog.inForce.timeLimitMs = dialog.edited.timeLimitMs = 1500;  // as a file of 1.5 gives
    EXPECT_EQ(dialog.TimeLimitSeconds(), 2);
    const struct {
        int typed;
        long long ms;
        const char* text;
    } cases[] = {{2, 1500, "1.5"}, {3, 3000, "3"}, {2, 1500, "1.5"}, {0, 0, "0"}};
    // The steps share one dialog and build on each other. Typing 3 gives 3000, and typing 2 again
    // brings back 1500, because inForce still holds the file's limit and its whole seconds are 2.
    // The last step shows that StoreIntoDocument passes a typed 0 on without refusing it.
    for (const auto& c : cases) {
        dialog.TypeTimeLimit(c.typed);
        dialog.StoreIntoDocument(doc);
        EXPECT_EQ(doc.TimeLimitMs(), c.ms) << c.typed;
        EXPECT_EQ(doc.TimeLimitText(), c.text) << c.typed;
    }
}

// Zeros are cut only from the end of the fraction. 1050 loses one and gives 1.05, 1005 must keep
// both inner zeros, and the zero of 60 belongs to the whole seconds and stays.
TEST(TimeLimit, TextOfMilliseconds) {
    EXPECT_EQ(engine::TimeLimitText(1500), "1.5");
    EXPECT_EQ(engine::TimeLimitText(1050), "1.05");
    EXPECT_EQ(engine::TimeLimitText(1005), "1.005");
    EXPECT_EQ(engine::TimeLimitText(60000), "60");
    EXPECT_EQ(engine::TimeLimitText(0), "0");
}

}  // namespace
