// The score of a run under each group policy and the groups a group needs,
// and the report's and the verdicts' side of partial tests.
#include "judge/group_score.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/texts.h"
#include "engine/verdicts.h"
#include "judge/reports.h"
#include "support/fake_view.h"
#include "support/task_entry.h"

using engine::GroupPolicy;
using judge::GroupReason;
using judge::RunScore;

namespace {

// Six tests: 1 and 2 (10 points each) in group 1, 3 and 4 (20 each) in
// group 2, 5 (5) in group 0, 6 (7) in group 3.
class GroupScoreTest : public ::testing::Test {
  protected:
    // Builds a task whose tests are worth 72 points together: 20 in group 1, 40 in group 2, 5 in
    // group 0 and 7 in group 3. The sums expected below are this total less what a case loses.
    void SetUp() override {
        doc.programName = "p";
        doc.task.testCount = 6;
        const int points[] = {10, 10, 20, 20, 5, 7}, groups[] = {1, 1, 2, 2, 0, 3};
        for (int k = 0; k < 6; ++k) {
            Entry(doc.task, k).points = points[k];
            Entry(doc.task, k).group = groups[k];
            // Results carry test numbers from 1, while the arrays are indexed from 0.
            doc.results[k].number = static_cast<uint16_t>(k + 1);
        }
    }
    // Each test's outcome: "ok", "wa", "tl" (a run that voids its group) or
    // a number: the points a checker gave.
    RunScore Score(const std::vector<std::string>& outcomes) {
        // Only the view is renewed. The document stays, so a policy or needs set earlier in a test
        // hold for its later calls of Score too.
        view = std::make_unique<FakeView>(doc);  // records and group marks as before a run
        for (size_t k = 0; k < outcomes.size(); ++k) {
            const std::string& o = outcomes[k];
            int index = static_cast<int>(k);
            doc.results[k].points = 0;  // as the driver sets it before a test
            if (o == "ok") {
                view->Driver().SetVerdict(engine::kVerdictOk, index);
            } else if (o == "wa") {
                view->Driver().SetVerdict(engine::kVerdictWrong, index);
            } else if (o == "tl") {
                view->Driver().SetVerdict(engine::kVerdictTimeLimit, index);
                // The verdict alone does not void the group; the mark that GroupFailed returns is
                // made by this separate call.
                view->Driver().VoidGroup(index);
            } else {
                // The judgement starts as Ok with a number of points, and SetJudgement works out
                // from the points whether it ends as Ok, partial or wrong.
                engine::Judgement judged = engine::Judgement::Of(engine::kVerdictOk);
                judged.points = std::stoi(o);
                view->Driver().SetJudgement(judged, index);
            }
        }
        // The score draws on three sources: the document for points, groups and rules, the
        // driver's records for the verdicts, and its marks for voided groups.
        return judge::ScoreRun(doc, view->Driver().RunRecords(), view->Driver().GroupFailed(), 6);
    }
    // Adds bits to the set of groups that g needs, bit h standing for group h. Needs(2, {1, 3})
    // sets 2 + 8 = 10. Earlier needs are kept, and naming a group twice changes nothing.
    void Needs(int g, std::initializer_list<int> groups) {
        for (int h : groups)
            doc.task.options.scoring.needs[g] =
                static_cast<engine::GroupSet>(doc.task.options.scoring.needs[g] | (1u << h));
    }

    // Must stand before the view, which is built on it: members are made in this order and
    // destroyed in the reverse one, so the view never outlives its document.
    engine::TaskDocument doc;
    std::unique_ptr<FakeView> view = std::make_unique<FakeView>(doc);
};

// Covers the total and groups 1 and 2, with a reason and test number for group 1 alone. A row that
// leaves the last two out expects group 1 to have no reason and test 0.
struct Expect {
    long long sum;
    long long group1, group2;
    GroupReason reason1 = GroupReason::None;
    // Counted from 1, so the second test is 2; 0 means that no test is to blame.
    int test1 = 0;
};

void Check(const RunScore& score, const Expect& e, const std::string& label) {
    EXPECT_EQ(score.sum, e.sum) << label;
    EXPECT_EQ(score.groups[1].earned, e.group1) << label;
    EXPECT_EQ(score.groups[2].earned, e.group2) << label;
    EXPECT_EQ(score.groups[1].reason, e.reason1) << label;
    EXPECT_EQ(score.groups[1].test, e.test1) << label;
}

// Classic adds up the tests, so a wrong answer costs its own 10 points (62), but a time-out costs
// the group's 20 (52). Complete gives a group everything or nothing, while group 0's wrong test
// loses just its own 5: 72 - 20 - 5 = 47. Min takes the smallest share of a group times its worth:
// 5 of 10 gives half of 20, 5 of 20 gives a quarter of 40, and with the 12 points outside these
// groups the sum is 32.
TEST_F(GroupScoreTest, EachPolicyScoresAGroupByItsRule) {
    struct Case {
        const char* label;
        GroupPolicy policy;
        // One outcome for each of the six tests, in test order.
        std::vector<std::string> outcomes;
        Expect expect;
    } cases[] = {
        {"classic, all Ok",
         GroupPolicy::Classic,
         {"ok", "ok", "ok", "ok", "ok", "ok"},
         {72, 20, 40}},
        {"classic: a wrong answer voids nothing",
         GroupPolicy::Classic,
         {"ok", "wa", "ok", "ok", "ok", "ok"},
         {62, 10, 40}},
        {"classic: a time-out voids its group",
         GroupPolicy::Classic,
         {"ok", "tl", "ok", "ok", "ok", "ok"},
         {52, 0, 40, GroupReason::Voided, 2}},
        {"classic: a partial test keeps its points",
         GroupPolicy::Classic,
         {"ok", "4", "ok", "ok", "ok", "ok"},
         {66, 14, 40}},
        {"complete, all Ok",
         GroupPolicy::Complete,
         {"ok", "ok", "ok", "ok", "ok", "ok"},
         {72, 20, 40}},
        {"complete: a wrong answer takes the group",
         GroupPolicy::Complete,
         {"ok", "wa", "ok", "ok", "wa", "ok"},
         {47, 0, 40, GroupReason::Incomplete, 2}},
        {"complete: a partial test is not Ok",
         GroupPolicy::Complete,
         {"9", "ok", "ok", "ok", "ok", "ok"},
         {52, 0, 40, GroupReason::Incomplete, 1}},
        {"complete: the first test that is not Ok is named",
         GroupPolicy::Complete,
         {"ok", "tl", "ok", "ok", "ok", "ok"},
         {52, 0, 40, GroupReason::Incomplete, 2}},
        {"min: the smallest share of the group",
         GroupPolicy::Min,
         {"ok", "5", "5", "ok", "ok", "ok"},
         {32, 10, 10}},
        {"min: one test without points",
         GroupPolicy::Min,
         {"wa", "ok", "ok", "ok", "ok", "ok"},
         {52, 0, 40, GroupReason::NoShare, 1}},
        {"min: rounds to the nearest point",
         GroupPolicy::Min,
         {"ok", "ok", "ok", "7", "ok", "ok"},
         {46, 20, 14}},
    };
    for (const Case& c : cases) {
        // The framework calls SetUp once for the whole test, so the loop calls it again to give
        // each case the starting task.
        SetUp();
        doc.task.options.scoring.groups = c.policy;
        Check(Score(c.outcomes), c.expect, c.label);
    }
}

TEST_F(GroupScoreTest, AGroupScoresOnlyWhenTheGroupsItNeedsScoredInFull) {
    // The needs form a chain, 3 on 2 and 2 on 1, so a loss in group 1 has to reach group 3 through
    // group 2.
    Needs(2, {1});
    Needs(3, {2});
    RunScore all = Score({"ok", "ok", "ok", "ok", "ok", "ok"});
    EXPECT_EQ(all.sum, 72);
    EXPECT_TRUE(all.groups[3].full);

    // Group 1 earns its Ok test, but group 2 needs it whole, and group 3
    // needs group 2, which therefore is not whole either.
    RunScore broken = Score({"ok", "wa", "ok", "ok", "ok", "ok"});
    // Being whole and earning points are separate: under the classic policy group 1 keeps 10
    // points and has no reason against it, yet it is not whole for the groups that need it.
    EXPECT_EQ(broken.groups[1].earned, 10);
    EXPECT_EQ(broken.groups[1].reason, GroupReason::None);
    EXPECT_EQ(broken.groups[2].earned, 0);
    EXPECT_EQ(broken.groups[2].reason, GroupReason::Needs);
    EXPECT_EQ(broken.groups[2].needs, 1);
    EXPECT_EQ(broken.groups[3].earned, 0);
    // Names the group directly needed, 2, and not group 1, where the trouble began.
    EXPECT_EQ(broken.groups[3].needs, 2);
    // What is left is group 1's 10 and group 0's 5.
    EXPECT_EQ(broken.sum, 15);

    // A partial test leaves its group not whole.
    RunScore partial = Score({"ok", "ok", "ok", "19", "ok", "ok"});
    // 20 + 19: the group keeps its partial points, but one missing point is enough to block group
    // 3.
    EXPECT_EQ(partial.groups[2].earned, 39);
    EXPECT_EQ(partial.groups[3].earned, 0);
    EXPECT_EQ(partial.groups[3].needs, 2);
}

TEST_F(GroupScoreTest, NeedsAndAPolicyTogether) {
    doc.task.options.scoring.groups = GroupPolicy::Complete;
    // Group 2 needs a group with a higher number, so going through the groups once in number order
    // would not settle it: group 3 has to be known first.
    Needs(2, {1, 3});
    RunScore score = Score({"ok", "ok", "ok", "ok", "wa", "wa"});
    EXPECT_EQ(score.groups[1].earned, 20);
    EXPECT_EQ(score.groups[3].reason, GroupReason::Incomplete);
    EXPECT_EQ(score.groups[2].earned, 0);
    // Group 1 is whole, so the blame falls on 3, although 1 comes first among the needs.
    EXPECT_EQ(score.groups[2].needs, 3) << "the group it needs that failed";
    EXPECT_EQ(score.sum, 20) << "group 0's wrong test earns nothing";
}

TEST_F(GroupScoreTest, WithoutRecordsAnOkTestIsOneWithTheOkMessageAndAllItsPoints) {
    doc.task.options.scoring.groups = GroupPolicy::Complete;
    // Called for what it leaves in doc.results; the score it returns is not used. Test 4 gets 12
    // of its 20 points and is therefore partial.
    Score({"ok", "ok", "ok", "12", "ok", "ok"});
    // No group is marked as voided, so group 2 can be lost only through its results.
    bool noMarks[engine::MAX_GROUPS] = {};
    // Group 2 falls to the partial test, which leaves 20 + 5 + 7.
    EXPECT_EQ(judge::ScoreSum(doc, noMarks, 6), 32);
}

// Group 1 is lost to a partial test, group 2 to a wrong one and group 3 to its need of group 2, so
// the report has to give both kinds of reason. Only group 0's 5 points remain in the sum.
TEST_F(GroupScoreTest, TheReportSaysWhyAGroupOfTheNewRulesScoredNothing) {
    doc.task.options.scoring.groups = GroupPolicy::Complete;
    Needs(3, {2});
    Score({"ok", "6", "ok", "wa", "ok", "ok"});
    // Has to be the view that Score just made, since its driver holds the records of this run.
    view->Judge().ShowResults(6);
    const std::string text = view->text_;
    // The test's own line still shows the 6 points it got, although its group counts for nothing.
    EXPECT_NE(text.find(engine::Text("  2   6  Частичное решение\n")), std::string::npos) << text;
    EXPECT_NE(text.find(engine::Text("Группа 1 не засчитана: тест 2 не пройден полностью\n"
                                     "Группа 2 не засчитана: тест 4 не пройден полностью\n"
                                     "Группа 3 не засчитана: группа 2 не пройдена полностью\n"
                                     "Сумма баллов = 5")),
              std::string::npos)
        << text;
}

TEST_F(GroupScoreTest, AClassicTasksReportStaysAsItWas) {
    Score({"ok", "tl", "ok", "ok", "ok", "ok"});
    view->Judge().ShowResults(6);
    // Compares everything from the last test's line to the end of the text, so a line about the
    // voided group 1 between that line and the sum would fail the check.
    EXPECT_EQ(view->text_.substr(view->text_.find("  6")),
              "  6   7  Ok!   \n" + std::string(engine::Text("Сумма баллов = 52")));
}

// SetJudgement is given Ok every time and corrects the verdict by the points: the full 10 or more
// is Ok and is cut to 10, 1 to 9 is partial, and 0 is wrong.
TEST_F(GroupScoreTest, ACheckersPointsMakeTheVerdict) {
    struct Case {
        int points;  // of 10
        int verdict, earned;
    } cases[] = {{10, engine::kVerdictOk, 10},
                 {12, engine::kVerdictOk, 10},
                 {9, engine::kVerdictPartial, 9},
                 {1, engine::kVerdictPartial, 1},
                 {0, engine::kVerdictWrong, 0}};
    for (const Case& c : cases) {
        engine::Judgement judged = engine::Judgement::Of(engine::kVerdictOk);
        judged.points = c.points;
        // Clears what the case before left, so that the points checked below come from this
        // judgement.
        doc.results[0].points = 0;
        view->Driver().SetJudgement(judged, 0);
        EXPECT_EQ(view->Driver().RunRecords()[0].verdict, c.verdict) << c.points;
        EXPECT_EQ(doc.results[0].points, c.earned) << c.points;
        // The message must follow the corrected verdict and not the Ok that was passed in.
        EXPECT_STREQ(doc.results[0].message, engine::VerdictMessage(c.verdict)) << c.points;
    }
}

}  // namespace

namespace {

// A Kattis min group of 36 points spread over 40 tests, as the import spreads
// it: 36 tests worth 1 and 4 worth 0. Every test counts for the group; a
// checker's number counts as it gave it: a share, or with absolute points
// a score on the group's scale (the group's score is its least test's).
TEST(MinGroup, EveryTestCountsWhateverItsPoints) {
    // The rows rely on the split at index 36: tests 0 to 35 are worth 1 and tests 36 to 39 are
    // worth 0.
    constexpr int kTests = 40;
    struct Case {
        const char* label;
        int test;             // the 0-based test that does not earn all, -1: none
        const char* outcome;  // "wa", or "points V": a checker's number
        engine::PointsMode mode;
        long long earned;
    } cases[] = {
        {"all Ok", -1, "", engine::PointsMode::Share, 36},
        {"a test worth 1 wrong", 0, "wa", engine::PointsMode::Share, 0},
        {"a test worth 0 wrong", 39, "wa", engine::PointsMode::Share, 0},
        {"a share on a test worth 0", 38, "0.5", engine::PointsMode::Share, 18},
        {"a share on a test worth 1", 3, "0.25", engine::PointsMode::Share, 9},
        {"a score of the group's scale", 39, "20", engine::PointsMode::Absolute, 20},
        {"a score above the group's worth", 2, "50", engine::PointsMode::Absolute, 36},
        {"a score below one point", 5, "0.5", engine::PointsMode::Absolute,
         1},  // rounded at the end
        {"a score of 0", 39, "0", engine::PointsMode::Absolute, 0},
    };
    for (const Case& c : cases) {
        engine::TaskDocument doc;
        doc.task.testCount = kTests;
        doc.task.options.scoring.groups = GroupPolicy::Min;
        doc.task.options.scoring.points = c.mode;
        for (int k = 0; k < kTests; ++k) {
            // The group is worth 36 in total, the number that a share is multiplied by and that an
            // absolute score is cut to.
            Entry(doc.task, k).points = k < 36 ? 1 : 0;
            Entry(doc.task, k).group = 1;
        }
        FakeView view(doc);
        for (int k = 0; k < kTests; ++k) {
            if (k != c.test) {
                view.Driver().SetVerdict(engine::kVerdictOk, k);
            } else if (std::string(c.outcome) == "wa") {
                view.Driver().SetVerdict(engine::kVerdictWrong, k);
            } else {
                engine::Judgement judged = engine::Judgement::Of(engine::kVerdictOk);
                // Keeps the fraction that the whole points lose. A share of 0.5 on a test worth 0
                // gives 0 points, but the value still makes the group 0.5 * 36 = 18.
                judged.value = std::stod(c.outcome);
                // A share is rounded to the nearest point of the test, and an absolute score is
                // cut to the test's worth. A score of 20 on a test worth 0 becomes 0 points here,
                // so the 20 expected for the group can come only from the value.
                judged.points =
                    c.mode == engine::PointsMode::Share
                        ? static_cast<int>(judged.value * doc.task.Test(k).points + 0.5)
                        : std::min(static_cast<int>(judged.value), doc.task.Test(k).points);
                judged.checked = true;
                view.Driver().SetJudgement(judged, k);
            }
        }
        RunScore score =
            judge::ScoreRun(doc, view.Driver().RunRecords(), view.Driver().GroupFailed(), kTests);
        EXPECT_EQ(score.groups[1].earned, c.earned) << c.label;
        // The tests are all in group 1, so the sum has to equal what the group earned.
        EXPECT_EQ(score.sum, c.earned) << c.label;
    }
}

// Without the run's records (a report rebuilt from the results alone) a
// failing test worth 0 still fails its min group.
TEST(MinGroup, WithoutRecordsAFailingTestWorthNothingCounts) {
    engine::TaskDocument doc;
    doc.task.testCount = 3;
    doc.task.options.scoring.groups = GroupPolicy::Min;
    // The last test is worth nothing, so its points are 0 whether it passes or fails, and only its
    // message can tell the two apart.
    const int points[] = {1, 1, 0};
    for (int k = 0; k < 3; ++k) {
        Entry(doc.task, k).points = points[k];
        Entry(doc.task, k).group = 1;
        doc.results[k].message = engine::VerdictMessage(k == 2 ? 1 : 0);
        doc.results[k].points = k == 2 ? 0 : 1;
    }
    bool failed[engine::MAX_GROUPS] = {};
    // The null stands for the missing records, which makes ScoreRun judge by messages and points.
    EXPECT_EQ(judge::ScoreRun(doc, nullptr, failed, 3).sum, 0);
    // Only the message changes, and the sum goes from 0 to 1 + 1 + 0 = 2.
    doc.results[2].message = engine::VerdictMessage(0);
    EXPECT_EQ(judge::ScoreRun(doc, nullptr, failed, 3).sum, 2);
}

}  // namespace
