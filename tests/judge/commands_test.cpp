// The settings report and the selective test's run: what the judge does for
// the front ends' commands (the window's prompts and dialogs are tests/ui's).
#include <gtest/gtest.h>

#include "engine/limits.h"
#include "engine/texts.h"
#include "judge/judge.h"
#include "judge/reports.h"
#include "support/fake_view.h"
#include "support/task_entry.h"

using engine::Prompt;
using engine::TaskDocument;
using engine::Text;

namespace {

// The settings report is compared as exact text, and the selective test is run once with numbers
// the task does not have and once with a valid one. The report's first line holds the test count
// and the time limit, with 2000 ms written as 2, and the tests' lines follow the two file names.
// RunSelectiveTest hands back an outcome and leaves its trace in the document: lastTest is the
// number to propose next, and selectedTest is 0 again afterwards.
TEST(SettingsReport, ListsTheSettings) {
    TaskDocument doc;
    doc.task.testCount = 2;
    doc.task.timeLimitMs = 2000;
    doc.task.inputName = "a.in";
    doc.task.outputName = "a.out";
    Entry(doc.task, 0).input = "t/1.in", Entry(doc.task, 0).answer = "t/1.ans",
                    Entry(doc.task, 0).points = 5;
    Entry(doc.task, 1).input = "t/2.in", Entry(doc.task, 1).answer = "t/2.ans",
                    Entry(doc.task, 1).points = 10;
    EXPECT_EQ(judge::BuildSettingsReport(doc),
              "2 2\na.in\na.out\nt/1.in t/1.ans 5\nt/2.in t/2.ans 10\n");
    doc.task.testCount = 0;
    EXPECT_EQ(judge::BuildSettingsReport(doc), "0 2\na.in\na.out\n");
}

TEST(SelectiveTest, RefusesANumberOutsideTheTask) {
    TaskDocument doc;
    doc.task.testCount = 5;
    doc.lastTest = 4;
    FakeView view(doc);
    // With five tests, 0 and 6 are the nearest numbers outside the range.
    for (int number : {0, 6, -1, engine::MAX_TESTS + 1}) {
        // Set again in each round, because the refusal before it has already moved lastTest to 1
        // and the check below would pass by itself.
        doc.lastTest = 4;
        judge::SelectiveRun run = view.Judge().RunSelectiveTest(number);
        EXPECT_EQ(run.outcome, judge::SelectiveOutcome::BadNumber) << number;
        EXPECT_EQ(doc.lastTest, 1) << "the next proposal";
        EXPECT_EQ(doc.selectedTest, 0);
    }
    EXPECT_TRUE(view.messages.empty()) << "what to say is the front end's";
    EXPECT_FALSE(view.Driver().RunBegan());
    EXPECT_EQ(judge::BadTestNumberMessage(), std::string(Text("Неправильный номер теста")));
    EXPECT_EQ(judge::TestStoppedMessage(12), Text("Тест 12 остановлен, результата нет"));
}

TEST(SelectiveTest, ShowsBothFilesEvenWhenTheRunIsRefused) {
    TaskDocument doc;  // parameters never accepted: the run refuses to start
    doc.task.testCount = 5;
    FakeView view(doc);
    // 5 is the last valid number, so the number check passes and the refusal comes from the run
    // itself.
    judge::SelectiveRun run = view.Judge().RunSelectiveTest(5);
    EXPECT_EQ(run.outcome, judge::SelectiveOutcome::Shown);
    EXPECT_EQ(view.messages,
              std::vector<std::string>{Text("Задайте программу и\nпараметры тестирования")});
    EXPECT_EQ(view.prompts, std::vector<Prompt>{Prompt::NoParameters});
    // The test has no file names set, and still both texts hold one line feed rather than nothing.
    EXPECT_EQ(run.contestant, "\n");
    EXPECT_EQ(run.jury, "\n");
    EXPECT_EQ(run.facts.record, nullptr) << "its run did not begin";
    // The number is remembered although its run was refused, unlike a bad number, which resets the
    // proposal to 1.
    EXPECT_EQ(doc.lastTest, 5);
    EXPECT_EQ(doc.selectedTest, 0);
}

}  // namespace
