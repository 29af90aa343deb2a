// The task's checker: run after each test on the input, the output and the
// answer, its exit code mapped to a verdict, its first line kept as the
// comment; a checker that fails in any way is verdict 13, never an Ok.
#include "judge/checker.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/run_fixture.h"
#include "engine/verdicts.h"
#include "judge/reports.h"
#include "support/contestant_program.h"

namespace {

class Checker : public RunFixture {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        doc.task.timeLimitMs = 1000;
        // Together with the 1000 ms time limit this gives the checker 1000 ms, the figure in the
        // message of the "hang" case below.
        view.Driver().SetCheckerMinMs(500);
    }
    // The path is kept as given. A relative one is looked up from the tester's folder, as
    // AMissingCheckerRefusesTheRun shows.
    void Use(const std::string& checker) { doc.task.options.checker = checker; }
};

// The task "two numbers with the sum of the input": any pair is right.
TEST_F(Checker, ItsExitCodeGivesTheVerdictAndPoints) {
    doc.task.timeLimitMs =
        10000;  // the programs echo at once: no time limit in question, even loaded
    // The jury's answer is the pair "0 5", whose sum is 5. Two numbers with that sum are accepted,
    // and the sum alone earns half: 0.5 of 10 points is 5.
    struct Case {
        const char* output;  // what the contestant writes
        int verdict;
        int points;  // of 10
        const char* comment;
    } cases[] = {
        {"2 3", engine::kVerdictOk, 10, "ok the sum is 5"},
        {"4 1\n", engine::kVerdictOk, 10, "ok the sum is 5"},
        {"1 1", engine::kVerdictWrong, 0, "wrong answer the pair's sum is 2"},
        {"five", engine::kVerdictPresentation, 0, "wrong output format expected an integer, sum 5"},
        {"5", engine::kVerdictPartial, 5, "points 0.5 the sum alone: 5"},
        {"7", engine::kVerdictWrong, 0, "wrong answer one number, not the sum 5"},
    };
    Use(SumCheckerPath());
    for (const Case& c : cases) {
        // Back to no tests, so that AddTest fills slot 0 again and index 0 below belongs to the
        // current case.
        doc.task.testCount = 0;
        // The arguments are the input, the answer, the points and the group. The input also serves
        // as the contestant program's command: "echo 2 3" makes it write "2 3".
        AddTest(std::string("echo ") + c.output, "0 5\n", 10, 0);
        view.Driver().OnTestAll();
        EXPECT_EQ(view.Driver().RunRecords()[0].verdict, c.verdict) << c.output;
        EXPECT_EQ(doc.results[0].points, c.points) << c.output;
        EXPECT_TRUE(view.Driver().RunRecords()[0].checked);
        EXPECT_EQ(view.Driver().RunRecords()[0].comment, c.comment) << c.output;
    }
}

TEST_F(Checker, AJuryAnswerThatTheCheckerRefusesIsItsFailure) {
    Use(SumCheckerPath());
    // The contestant's "2 3" is right, as in the test above. What differs is the answer file, a
    // single number where the checker wants a pair, so the blame goes to the checker and not to
    // the contestant.
    AddTest("echo 2 3", "5\n", 10, 0);
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, engine::kVerdictCheckerFailed);
    EXPECT_EQ(doc.results[0].points, 0);
}

// A checker that fails, dies, hangs or answers outside testlib's codes.
TEST_F(Checker, EveryOtherEndIsVerdict13) {
    // Exit code 7 promises "points" and a share from 0 to 1. A share of 1.5, the word "half" or no
    // share at all breaks that promise, so the run counts as a checker failure and the line stays
    // as the comment. A crash leaves no line, hence the empty comment.
    struct Case {
        const char* answer;  // the script checker's command
        const char* comment;
    } cases[] = {
        {"exit 3 FAIL no answer", "FAIL no answer"},
        {"exit 4 dirt", "dirt"},
        {"exit 7 points 1.5 too many", "points 1.5 too many"},
        {"exit 7 points half", "points half"},
        {"exit 7 no share at all", "no share at all"},
        {"crash", ""},
        {"hang", "Программа проверки не уложилась в 1000 мс"},
    };
    Use(ScriptCheckerPath());
    for (const Case& c : cases) {
        doc.task.testCount = 0;
        AddTest("echo 5", c.answer, 10, 0);
        view.Driver().OnTestAll();
        EXPECT_EQ(view.Driver().RunRecords()[0].verdict, engine::kVerdictCheckerFailed) << c.answer;
        EXPECT_EQ(doc.results[0].points, 0) << c.answer;
        EXPECT_EQ(view.Driver().RunRecords()[0].comment, Cp(c.comment)) << c.answer;
    }
}

TEST_F(Checker, PointsFollowTestlibsShare) {
    // The share is multiplied by the test's 7 points and rounded, and the verdict follows the
    // rounded number: 7 is Ok, 0 is wrong, anything between is partial. So 0.1 gives 0.7, rounded
    // to 1, while 0.01 gives 0.07, rounded to 0.
    struct Case {
        const char* answer;
        int verdict, points;  // of 7
    } cases[] = {
        {"exit 7 points 1", engine::kVerdictOk, 7},
        {"exit 7 points 0.5", engine::kVerdictPartial, 4},  // 3.5 rounds up
        {"exit 7 points 0.1000000000 close", engine::kVerdictPartial, 1},
        {"exit 7 points 0.01", engine::kVerdictWrong, 0},  // nothing left once rounded
        {"exit 7 points 0", engine::kVerdictWrong, 0},
    };
    Use(ScriptCheckerPath());
    for (const Case& c : cases) {
        doc.task.testCount = 0;
        AddTest("echo 5", c.answer, 7, 0);
        view.Driver().OnTestAll();
        EXPECT_EQ(view.Driver().RunRecords()[0].verdict, c.verdict) << c.answer;
        EXPECT_EQ(doc.results[0].points, c.points) << c.answer;
    }
}

TEST_F(Checker, ItGetsFullPathsAndTheJurysOwnInput) {
    Use(ScriptCheckerPath());
    // The "args" command makes the script checker print what it was called with. The comment keeps
    // the first line alone, so the check below reaches the input path and not the later arguments.
    AddTest("echo 5", "args", 1, 0);
    view.Driver().OnTestAll();
    ASSERT_EQ(view.Driver().RunRecords()[0].verdict, engine::kVerdictOk);
    EXPECT_EQ(view.Driver().RunRecords()[0].comment, doc.task.Test(0).input)
        << "the first line: the test input itself, not its copy in the work folder";
}

TEST_F(Checker, ACommentOnStandardOutputOrInUtf8) {
    Use(ScriptCheckerPath());
    // Two tests in one run: the first has its comment on standard output, the second has a comment
    // that is not ASCII.
    AddTest("echo 5", "stdout fine", 1, 0);
    AddTest("echo 5", "exit 1 ответ неверен", 1, 0);
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[0].comment, "fine");
    EXPECT_EQ(view.Driver().RunRecords()[1].comment, Cp("ответ неверен"));
    EXPECT_EQ(view.Driver().RunRecords()[1].verdict, engine::kVerdictWrong);
}

TEST_F(Checker, NoOutputIsJudgedBeforeTheChecker) {
    Use(ScriptCheckerPath());
    // The checker would accept this test if asked, so a verdict other than Ok shows that the
    // missing output was settled first.
    AddTest("no-output", "exit 0 ok", 1, 0);
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, engine::kVerdictNoOutput);
    EXPECT_FALSE(view.Driver().RunRecords()[0].checked);
}

TEST_F(Checker, AMissingCheckerRefusesTheRun) {
    Use("no/such/check");
    AddTest("echo 5", "5", 1, 0);
    view.Driver().OnTestAll();
    // The refusal comes before the run begins. The view receives a prompt and its message, both at
    // index 0.
    EXPECT_FALSE(view.Driver().RunBegan());
    ASSERT_EQ(view.prompts.size(), 1u);
    EXPECT_EQ(view.prompts[0], engine::Prompt::NoChecker);
    EXPECT_NE(view.messages[0].find(dir.Folder() + "no/such/check"), std::string::npos)
        << "named relative to the tester's current directory: " << view.messages[0];
}

TEST_F(Checker, TheSelectiveTestShowsItsComment) {
    Use(SumCheckerPath());
    AddTest("echo 5", "2 3", 10, 0);
    // Tests are numbered from 1 here, while doc.task.Test and RunRecords count from 0.
    judge::SelectiveRun run = view.Judge().RunSelectiveTest(1);
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(view.Judge().SelectedRecord(), nullptr);
    std::string summary = judge::RunSummary(*view.Judge().SelectedRecord());
    EXPECT_NE(summary.find(Cp("\nПроверка: points 0.5 the sum alone: 5")), std::string::npos)
        << summary;
    EXPECT_EQ(run.contestant, "5\n");
    // Compared by address: the facts point to the judge's own record, not to a copy of it.
    EXPECT_EQ(run.facts.record, view.Judge().SelectedRecord());
}

TEST(CheckerComment, FirstLineWithoutItsEndCut) {
    // Both characters of the "\r\n" go, and so does the second line.
    EXPECT_EQ(judge::CheckerComment("ok 3 numbers\r\nsecond\n"), "ok 3 numbers");
    EXPECT_EQ(judge::CheckerComment(""), "");
    // A line of 2000 characters is cut to kCommentSize, so a talkative checker cannot make the
    // record grow without bound.
    EXPECT_EQ(judge::CheckerComment(std::string(2000, 'a')).size(), judge::kCommentSize);
    EXPECT_EQ(judge::CheckerComment("\xe2\xf5\xee\xe4"), "\xe2\xf5\xee\xe4")
        << "bytes that are not UTF-8 are taken for code page 1251";
}

}  // namespace
