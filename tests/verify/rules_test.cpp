// The verifier's rules in the test process: a cell judged against the task's
// limit, the tags of both formats, the time multipliers, what a source
// declares, the advice, and the words of the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/scoring_options.h"
#include "engine/task_settings.h"
#include "verify/cell.h"
#include "verify/options.h"
#include "verify/report.h"
#include "verify/score.h"
#include "verify/tag_rules.h"
#include "verify/time_advice.h"
#include "verify/verification.h"
#include "verify/words.h"

using verify::Cell;
using verify::CheckTag;
using verify::Rules;
using verify::Solution;

namespace {

// Cells of verdict codes "0 1 9": each as the run under the margin gave it,
// 10 ms of CPU time.
std::vector<Cell> Cells(const std::string& verdicts) {
    std::vector<Cell> cells;
    std::istringstream in(verdicts);
    // Extraction fails at the end of the string or at the first word that isn't a number, and that
    // ends the loop. Write the codes as integers with spaces between them: "0 1 9" gives three
    // cells.
    for (int code = 0; in >> code;) {
        console::TestEntry test;
        test.verdict = code;
        test.cpuMs = test.wallMs = 10;
        // 10 ms is far under the limit of 1000 ms, so judging changes no verdict and the tag rules
        // see the codes just as the row wrote them.
        cells.push_back(verify::JudgeAtLimit(test, 1000));
    }
    return cells;
}

// With expected left empty the tag alone decides. A list stands for verdicts declared in the
// solution's source, which the Kattis rows use to override the folder.
Solution Tagged(const std::string& tag, std::vector<std::string> expected = {}) {
    Solution solution;
    solution.name = "s";
    solution.tag = tag;
    solution.expected = std::move(expected);
    return solution;
}

// The limit is 1000 ms in each row. CPU time decides: 1001 ms turns verdict 0 into 9 and sets
// pastLimit. wallPastLimit is for the clock alone, so the row with 1001 ms of CPU and 1100 ms of
// wall time leaves it false, while 100 ms of CPU and 1500 ms of wall time sets it and keeps
// verdict 0. A run that already ended with 9 or 13 keeps its verdict and is not marked as past the
// limit.
TEST(VerifyRules, ACellIsJudgedByTheTasksLimit) {
    const struct {
        int verdict;
        long long cpu, wall;
        int judged;
        bool past, wallPast;
    } cases[] = {
        {0, 900, 950, 0, false, false},   {0, 1001, 1100, 9, true, false},
        {1, 1500, 1500, 9, true, false},  // slow and wrong: out of time first
        {9, 2500, 2500, 9, false, false}, {13, 5000, 5000, 13, false, false},
        {0, 100, 1500, 0, false, true},  // waited, not worked: said, not judged
        {9, 3, 2600, 9, false, true},    // out of time by the clock alone: said too
        {0, -1, 1200, 9, true, false},   // CPU time unknown: the wall time counts
        {15, -1, 0, 15, false, false},
    };
    for (const auto& c : cases) {
        console::TestEntry test;
        test.verdict = c.verdict;
        test.cpuMs = c.cpu;
        test.wallMs = c.wall;
        // Points other than zero, so that losing them can be seen below.
        test.points = 5;
        Cell cell = verify::JudgeAtLimit(test, 1000);
        EXPECT_EQ(cell.verdict, c.judged) << c.verdict << " " << c.cpu << " " << c.wall;
        // The verdict of the run itself stays beside the judged one, so a cell turned into 9 still
        // tells what the program did under the wider margin.
        EXPECT_EQ(cell.runVerdict, c.verdict);
        EXPECT_EQ(cell.pastLimit, c.past) << c.verdict << " " << c.cpu;
        EXPECT_EQ(cell.wallPastLimit, c.wallPast) << c.verdict << " " << c.cpu;
        // Points go only when the task's limit changed the outcome. A run that ended with 9 keeps
        // whatever the entry carried, here 5.
        EXPECT_EQ(cell.points, c.past ? 0 : 5);
        // The time shown: CPU time; for a run ended for its time, the longer clock.
        long long cpu = c.cpu >= 0 ? c.cpu : c.wall;
        // Traced: CPU 3 and wall 2600 with verdict 9 show 2600; CPU 100 and wall 1500 with verdict
        // 0 show 100; CPU -1 and wall 1200 show 1200, since the wall time stands in for the
        // unknown CPU time.
        EXPECT_EQ(cell.timeMs, c.verdict == 9 ? std::max(cpu, c.wall) : cpu) << c.verdict;
    }
}

// The last column is the number of the test to blame, counted from 1. It is 0 on a match, and also
// when no single test is at fault because the verdict the tag needs never came up: "0 0 0" for
// wrong-answer. Otherwise it is the first test whose verdict the tag does not allow: in "0 1 9"
// the 1 is fine for wrong-answer and the 9 in test 3 is not.
TEST(VerifyRules, PolygonTags) {
    const struct {
        const char* tag;
        const char* verdicts;
        bool matches;
        int test;
    } cases[] = {
        {"main", "0 0 0", true, 0},
        {"main", "0 1 0", false, 2},
        {"accepted", "0 0 9", false, 3},
        {"main", "15 15", false, 1},
        {"wrong-answer", "0 1 1", true, 0},
        {"wrong-answer", "5 0", true, 0},   // an empty output is a wrong answer
        {"wrong-answer", "16 0", true, 0},  // so are some of the points
        {"wrong-answer", "0 1 9", false, 3},
        {"wrong-answer", "0 14", false, 2},
        {"wrong-answer", "0 0 0", false, 0},
        {"presentation-error", "0 14", true, 0},
        {"time-limit-exceeded", "9 0", true, 0},
        {"time-limit-exceeded", "1 9", false, 1},
        {"memory-limit-exceeded", "11 0", true, 0},
        {"memory-limit-exceeded", "9 0", false, 1},
        {"time-limit-exceeded-or-accepted", "0 0", true, 0},
        {"time-limit-exceeded-or-accepted", "9 9", true, 0},
        {"time-limit-exceeded-or-accepted", "0 1", false, 2},
        {"time-limit-exceeded-or-memory-limit-exceeded", "9 11", true, 0},
        {"time-limit-exceeded-or-memory-limit-exceeded", "0 0", false, 0},
        {"time-limit-exceeded-or-memory-limit-exceeded", "11 1", false, 2},
        {"rejected", "0 99", true, 0},
        {"rejected", "15 15", true, 0},
        {"rejected", "0 0", false, 0},
        {"failed", "0 13", true, 0},
        {"failed", "0 1", false, 0},
        {"accepted", "0 13", false, 2},  // the checker failed: the package's fault
        {"wrong-answer", "1 13", false, 2},
    };
    for (const auto& c : cases) {
        std::vector<Cell> cells = Cells(c.verdicts);
        // CheckTag marks the offending cell in the vector it is given, so the cells need a name
        // here and are read again below.
        verify::TagCheck check = CheckTag(Tagged(c.tag), cells, 0, 0, Rules{});
        EXPECT_EQ(check.matches, c.matches) << c.tag << " " << c.verdicts << ": " << check.reason;
        EXPECT_EQ(check.test, c.test) << c.tag << " " << c.verdicts << ": " << check.reason;
        // The reason is filled exactly when the check fails; an empty one means a match.
        EXPECT_EQ(check.reason.empty(), c.matches) << c.tag << " " << c.verdicts;
        if (c.test > 0) {
            // Test numbers start at 1 and cells at 0, hence the subtraction. A 0 would index
            // before the first cell, which the condition above prevents.
            EXPECT_TRUE(cells[c.test - 1].breaksTag) << c.tag << " " << c.verdicts;
        }
    }
}

// Order matters here, unlike under the Polygon tags: "0 1 9" fits wrong_answer because the 1 comes
// first, and "0 9 1" fails at test 2. A declared list takes the place of the folder's own verdict,
// so accepted with AC and TLE lets a 9 through, and wrong_answer with TLE alone refuses a 1. In
// the scoring rows the score counts too: partially_accepted fits 50 and refuses 0.
TEST(VerifyRules, KattisFoldersTakeTheFirstFailingTestsVerdict) {
    const struct {
        const char* folder;
        std::vector<std::string> declared;
        const char* verdicts;
        bool scoring;
        long long score;
        bool matches;
        int test;
    } cases[] = {
        {"accepted", {}, "0 0", false, 0, true, 0},
        {"accepted", {}, "0 1", false, 0, false, 2},
        {"wrong_answer", {}, "0 1 9", false, 0, true, 0},
        {"wrong_answer", {}, "0 9 1", false, 0, false, 2},
        {"wrong_answer", {}, "0 14", false, 0, true, 0},  // no presentation error in Kattis
        {"run_time_error", {}, "99 1", false, 0, true, 0},
        {"run_time_error", {}, "11", false, 0, true, 0},  // memory: a run-time error
        {"run_time_error", {}, "1 99", false, 0, false, 1},
        {"time_limit_exceeded", {}, "0 9", false, 0, true, 0},
        {"rejected", {}, "1", false, 0, true, 0},
        {"rejected", {}, "0", false, 0, false, 0},
        {"brute_force", {}, "0 9", false, 0, true, 0},
        {"accepted", {"AC", "TLE"}, "0 9", false, 0, true, 0},  // declared in the source
        {"wrong_answer", {"TLE"}, "1", false, 0, false, 1},
        {"accepted", {}, "0 0", true, 100, true, 0},
        {"partially_accepted", {}, "0 1", true, 50, true, 0},
        {"partially_accepted", {}, "1 1", true, 0, false, 1},
        {"wrong_answer", {}, "0 1", true, 50, true, 0},
        {"accepted", {}, "0 15", false, 0, false, 2},
    };
    // One Rules serves all rows; only the scoring flag changes between them, so it has to be set
    // again on each pass.
    Rules rules;
    rules.layout = packages::Layout::Kattis;
    rules.timeLimitToTle = 2;
    rules.acToTimeLimit = 2;
    for (const auto& c : cases) {
        rules.scoring = c.scoring;
        std::vector<Cell> cells = Cells(c.verdicts);
        verify::TagCheck check = CheckTag(Tagged(c.folder, c.declared), cells, c.score, 100, rules);
        EXPECT_EQ(check.matches, c.matches)
            << c.folder << " " << c.verdicts << ": " << check.reason;
        EXPECT_EQ(check.test, c.test) << c.folder << " " << c.verdicts << ": " << check.reason;
    }
}

// The multipliers: a TLE submission must be out of time at time_limit_to_tle
// times the limit, an accepted one within the limit over ac_to_time_limit.
TEST(VerifyRules, KattisTimeMultipliers) {
    // With these numbers a TLE solution must reach 2 × 1000 = 2000 ms, and an accepted one must
    // stay within 1000 / 5 = 200 ms. So 1200 ms is too fast for the first, 2100 ms is enough, 150
    // ms passes for the second and 300 ms does not.
    Rules rules;
    rules.layout = packages::Layout::Kattis;
    rules.limitMs = 1000;
    rules.timeLimitToTle = 2;
    rules.acToTimeLimit = 5;
    const struct {
        const char* folder;
        int runVerdict;
        long long cpu;
        bool stated;
        bool matches;
    } cases[] = {
        {"time_limit_exceeded", 0, 1200, true, false},  // 1.2 times the limit
        {"time_limit_exceeded", 0, 2100, true, true},
        {"time_limit_exceeded", 9, 2600, true, true},  // out of time under the margin
        {"accepted", 0, 150, true, true},
        {"accepted", 0, 300, true, false},  // 5 × 300 ms is past the limit
        {"accepted", 0, 300, false, true},  // the import set the limit by the rule
    };
    for (const auto& c : cases) {
        // The last two rows differ in this flag alone: the same 300 ms fails against a stated
        // limit and passes when the limit was not stated.
        rules.limitStated = c.stated;
        console::TestEntry fast, slow;
        // A quick accepted test goes first, so a mismatch has to be traced to test 2, the slow
        // one, and not just to the start of the row.
        fast.verdict = 0;
        fast.cpuMs = fast.wallMs = 10;
        slow.verdict = c.runVerdict;
        slow.cpuMs = slow.wallMs = c.cpu;
        // Both cells are judged at the same 1000 ms as rules.limitMs. The run of 1200 ms is
        // therefore already a 9 here, and the tag still fails: the multiplier asks for more than
        // the judged verdict.
        std::vector<Cell> cells = {verify::JudgeAtLimit(fast, 1000),
                                   verify::JudgeAtLimit(slow, 1000)};
        verify::TagCheck check = CheckTag(Tagged(c.folder), cells, 0, 0, rules);
        EXPECT_EQ(check.matches, c.matches) << c.folder << " " << c.cpu << ": " << check.reason;
        if (!c.matches) {
            EXPECT_EQ(check.test, 2) << c.folder << " " << c.cpu;
        }
    }
}

// Several spellings map to the short codes, whatever the comment style around them. The list ends
// with its line, so the "x" on the next one is not read, and a closing comment mark adds nothing.
// A score may be a range, with or without brackets, or one number, which becomes both ends: 75
// gives 75 to 75.
TEST(VerifyRules, WhatASourceDeclares) {
    const struct {
        const char* source;
        std::vector<std::string> expected;
        bool range;
        double low, high;
    } cases[] = {
        {"// @EXPECTED_RESULTS@: WRONG_ANSWER, TIME_LIMIT_EXCEEDED\n", {"WA", "TLE"}, false, 0, 0},
        {"# @EXPECTED_RESULTS@: CORRECT,TIMELIMIT,RUN-ERROR\nx", {"AC", "TLE", "RTE"}, false, 0, 0},
        {"/* @EXPECTED_RESULTS@: NO-OUTPUT */", {"WA"}, false, 0, 0},
        {"// @EXPECTED_SCORE@: 20-40\n", {}, true, 20, 40},
        {"// @EXPECTED_SCORE@: [12.5, 30]\n", {}, true, 12.5, 30},
        {"// @EXPECTED_SCORE@: 75\n", {}, true, 75, 75},
        {"int main() {}\n", {}, false, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh Solution for each row, because ReadExpectations fills it in place; the rows that
        // declare nothing check that the list stays empty and the range unset with both ends 0.
        Solution solution;
        verify::ReadExpectations(c.source, solution);
        EXPECT_EQ(solution.expected, c.expected) << c.source;
        EXPECT_EQ(solution.scoreRange, c.range) << c.source;
        EXPECT_DOUBLE_EQ(solution.scoreLow, c.low) << c.source;
        EXPECT_DOUBLE_EQ(solution.scoreHigh, c.high) << c.source;
    }
}

// One accepted solution (slowest test acMs) and one TLE solution (its
// slowest test tleMs) under a limit of limitMs.
TEST(VerifyRules, TheTimeLimitAdvice) {
    // The advised limit is acMs times ac, rounded up to a step of 100: 201 × 2 = 402 gives 500.
    // The limit is too tight below that product (600 × 2 = 1200 against 1000) and too loose when
    // limitMs times tle exceeds tleMs (1000 × 2 = 2000 against 1500). There is no room when even
    // the advised limit is too high for the TLE solution: 800 × 2 = 1600 against 1000.
    const struct {
        long long acMs, tleMs, limitMs;
        double ac, tle;
        verify::LimitFit fit;
        long long advisedMs;
    } cases[] = {
        {200, 3000, 1000, 2, 1, verify::LimitFit::Fine, 400},
        {600, 3000, 1000, 2, 1, verify::LimitFit::TooTight, 1200},
        {200, 1500, 1000, 2, 2, verify::LimitFit::TooLoose, 400},
        {800, 1000, 1000, 2, 1, verify::LimitFit::NoRoom, 1600},
        {201, 9000, 1000, 2, 1, verify::LimitFit::Fine, 500},  // rounded up to the step
    };
    for (const auto& c : cases) {
        Rules rules;
        rules.limitMs = c.limitMs;
        rules.acToTimeLimit = c.ac;
        rules.timeLimitToTle = c.tle;
        // Solutions and rows are matched by position, so this order must stay that of the rows
        // built below.
        std::vector<Solution> solutions = {Tagged("main"), Tagged("time-limit-exceeded"),
                                           Tagged("wrong-answer")};
        // One row is one solution's results, here for a single test, judged at the limit of the
        // case.
        auto row = [&](int verdict, long long ms) {
            console::TestEntry test;
            test.verdict = verdict;
            test.cpuMs = test.wallMs = ms;
            return std::vector<Cell>{verify::JudgeAtLimit(test, c.limitMs)};
        };
        // The wrong answer's time counts for neither side.
        std::vector<std::vector<Cell>> rows = {row(0, c.acMs), row(9, c.tleMs), row(1, 50)};
        verify::TimeAdvice advice = verify::AdviseTimeLimit(solutions, rows, rules, 100);
        EXPECT_EQ(advice.fit, c.fit) << c.acMs << " " << c.tleMs << ": " << advice.text;
        EXPECT_EQ(advice.advisedMs, c.advisedMs) << c.acMs;
        EXPECT_EQ(advice.slowestAcceptedMs, c.acMs);
        EXPECT_EQ(advice.fastestTleMs, c.tleMs);
        // These are indexes into solutions: 0 is the one tagged main, 1 the one tagged
        // time-limit-exceeded. The wrong answer, at index 2, was the quickest at 50 ms and must
        // not show up.
        EXPECT_EQ(advice.tests.at(0).slowestAccepted, 0);
        EXPECT_EQ(advice.tests.at(0).fastestTle, 1);
    }
}

// Solutions run under more than the task's limit, so that a slow one can finish and show its real
// verdict and time. The margin is at least two and a half limits, which is why multipliers 1 and 2
// both give 2500; a multiplier of 3 needs more and gives 3500. Fractions round to the nearest: 333
// × 2.5 = 832.5 becomes 833.
TEST(VerifyRules, TheLimitTheSolutionsRunUnder) {
    EXPECT_EQ(verify::RunLimitMs(1000, 1), 2500);
    EXPECT_EQ(verify::RunLimitMs(1000, 2), 2500);
    EXPECT_EQ(verify::RunLimitMs(1000, 3), 3500);
    EXPECT_EQ(verify::RunLimitMs(333, 1.5), 833);
}

// The noun's form follows the last digit, except that 11 to 14 take the plural of 5: 21 is like 1,
// yet 11 and 111 are like 5.
TEST(VerifyRules, RussianWords) {
    const struct {
        long long n;
        const char* text;
    } cases[] = {{1, "1 тест"},       {2, "2 теста"},    {4, "4 теста"},  {5, "5 тестов"},
                 {11, "11 тестов"},   {12, "12 тестов"}, {21, "21 тест"}, {22, "22 теста"},
                 {111, "111 тестов"}, {101, "101 тест"}, {0, "0 тестов"}};
    for (const auto& c : cases) EXPECT_EQ(verify::CountOf(c.n, "тест", "теста", "тестов"), c.text);
    // Milliseconds become seconds with a decimal comma and no trailing zeros: 1250 gives 1,25 and
    // 2000 gives a bare 2.
    EXPECT_EQ(verify::Seconds(1250), "1,25 с");
    EXPECT_EQ(verify::Seconds(2000), "2 с");
    EXPECT_EQ(verify::Seconds(5), "0,005 с");
    EXPECT_EQ(verify::Seconds(10500), "10,5 с");
    // A fraction takes "раза" whatever its digits, as 1.5 does; whole numbers go by the last
    // digit, so 22 takes "раза" while 21 and 12 take "раз".
    const struct {
        double value;
        const char* text;
    } times[] = {{1.2, "в 1,2 раза"}, {2, "в 2 раза"},   {5, "в 5 раз"},   {1.5, "в 1,5 раза"},
                 {21, "в 21 раз"},    {22, "в 22 раза"}, {12, "в 12 раз"}, {1, "в 1 раз"}};
    for (const auto& t : times) EXPECT_EQ(verify::TimesText(t.value), t.text) << t.value;
}

}  // namespace

namespace {

// Tests 1-2 in group 1, 3-4 in group 2 (which needs group 1), 5 in none;
// each worth 10 and earned in the run, every group full.
TEST(VerifyRules, AScoreUnderTheTasksLimit) {
    engine::TaskSettings settings;
    settings.testCount = 5;
    // The last two values are the points and the group, with 0 for a test that belongs to none.
    for (int group : {1, 1, 2, 2, 0}) settings.tests.push_back({"", "", 10, group});
    // ASSERT, because the rows rest on this dependency: without it "x----" would lose only group 1
    // and score 30, not 10.
    ASSERT_EQ(engine::ParseNeeds("2:1", settings.options.scoring.needs), "");
    std::vector<console::GroupEntry> groups(2);
    // Group numbers start at 1 and the vector at 0. The comma keeps both assignments inside the
    // loop.
    for (int g : {1, 2}) groups[g - 1].group = g, groups[g - 1].points = 20;
    const struct {
        const char* past;  // the tests judged out of time only under the task's limit
        long long score;
    } cases[] = {
        {"-----", 50}, {"----x", 40},  // a test of no group loses its own points
        {"---x-", 30},                 // its group's: group 2
        {"x----", 10},                 // group 1, and group 2 that needs it
        {"x---x", 0},
    };
    for (const auto& c : cases) {
        std::vector<Cell> cells(5);
        // The string has one character for each test, and x marks it past the limit. Nothing else
        // in the cells is set, so the score can only move because of that flag.
        for (size_t k = 0; k < cells.size(); ++k) cells[k].pastLimit = c.past[k] == 'x';
        // The score starts from the 50 earned in the run and losses are taken off: "---x-" costs
        // all 20 of group 2, although test 3 held, and "x---x" costs 20 + 20 + 10.
        EXPECT_EQ(verify::ScoreAtLimit(50, groups, cells, {10, 10, 10, 10, 10}, settings), c.score)
            << c.past;
    }
}

}  // namespace

namespace {

// Errors name the long form of an option even when the short one was typed, as -j and -o show.
// Exactly one package is required: none and two give the same message.
TEST(VerifyRules, TheCommandLine) {
    const struct {
        std::vector<std::string> args;
        const char* error;  // "": read
    } cases[] = {
        {{"--bogus", "pkg"}, "неизвестный параметр «--bogus»"},
        {{"-j", "0", "pkg"}, "--jobs принимает число от 1 до 1024, а не «0»"},
        {{}, "нужен один ПАКЕТ"},
        {{"a", "b"}, "нужен один ПАКЕТ"},
        {{"-o", "", "pkg"}, "--out не может быть пустым"},
        {{"-j", "3", "--into", "kept", "--no-sandbox", "-o", "out", "pkg"}, ""},
    };
    for (const auto& c : cases) {
        // The first word stands for the program's name, as in a real argv, and is not taken for
        // the package.
        std::vector<std::string> words = {"tarnwell-verify"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // argv points into the strings of words, so words must not grow or change after this loop.
        for (std::string& word : words) argv.push_back(word.data());
        verify::Options options;
        std::string error;
        bool read =
            verify::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
        EXPECT_EQ(read, *c.error == '\0') << words.size() << ": " << error;
        EXPECT_EQ(error, c.error);
        // One row is read without error, and the values below are that row's own. Another valid
        // row would need its expected options in the table.
        if (read) {
            EXPECT_EQ(options.jobs, 3);
            EXPECT_EQ(options.into, "kept");
            EXPECT_FALSE(options.sandbox);
            EXPECT_EQ(options.out, "out");
            EXPECT_EQ(options.package, "pkg");
        }
    }
}

}  // namespace
