// The settings report and the selective test's decisions.
#include <gtest/gtest.h>

#include "engine/texts.h"
#include "support/fake_view.h"
#include "support/task_entry.h"

using engine::BoxAnswer;
using engine::Prompt;
using engine::TaskDocument;
using engine::Text;

namespace {

TEST(SettingsReport, ListsTheSettingsAndOffersToSaveAModifiedText) {
    TaskDocument doc;
    doc.task.testCount = 2;
    doc.task.timeLimitMs = 2000;
    doc.task.inputName = "a.in";
    doc.task.outputName = "a.out";
    Entry(doc.task, 0).input = "t/1.in", Entry(doc.task, 0).answer = "t/1.ans",
                    Entry(doc.task, 0).points = 5;
    Entry(doc.task, 1).input = "t/2.in", Entry(doc.task, 1).answer = "t/2.ans",
                    Entry(doc.task, 1).points = 10;
    FakeView view(doc);

    view.Judge().OnShowSettings();
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.text_, "2 2\na.in\na.out\nt/1.in t/1.ans 5\nt/2.in t/2.ans 10\n");

    view.answers[Prompt::SaveProtocol] = {BoxAnswer::Yes};
    view.Judge().OnShowSettings();  // the text was modified by the report itself
    EXPECT_EQ(view.messages, std::vector<std::string>{Text("Сохранить протокол?")});
    EXPECT_EQ(view.prompts, std::vector<Prompt>{Prompt::SaveProtocol});
    EXPECT_EQ(view.protocolWrites, 1);

    doc.task.testCount = 0;
    view.ClearTextModified();
    view.Judge().OnShowSettings();
    EXPECT_EQ(view.text_, "0 2\na.in\na.out\n");
}

TEST(SelectiveTest, RefusesANumberOutsideTheTask) {
    TaskDocument doc;
    doc.task.testCount = 5;
    doc.m_lastTest = 4;
    FakeView view(doc);
    for (int number : {0, 6}) {
        view.testNumbers = {number};
        view.Judge().OnSelectiveTest();
        EXPECT_EQ(view.messages.back(), Text("Неправильный номер теста"));
        EXPECT_EQ(view.prompts.back(), Prompt::BadTestNumber);
        EXPECT_EQ(doc.m_lastTest, 1);
    }
    EXPECT_EQ(view.proposed, (std::vector<int>{4, 1}));
    EXPECT_EQ(view.sideBySideShown, 0);

    view.Judge().OnSelectiveTest();  // cancelled: nothing changes
    EXPECT_EQ(view.messages.size(), 2u);
}

TEST(SelectiveTest, ShowsBothFilesEvenWhenTheRunIsRefused) {
    TaskDocument doc;  // parameters never accepted: the run refuses to start
    doc.task.testCount = 5;
    FakeView view(doc);
    view.testNumbers = {5};
    view.Judge().OnSelectiveTest();
    EXPECT_EQ(view.messages,
              std::vector<std::string>{Text("Задайте программу и\nпараметры тестирования")});
    EXPECT_EQ(view.prompts, std::vector<Prompt>{Prompt::NoParameters});
    EXPECT_EQ(view.shownContestant, "\n");
    EXPECT_EQ(view.shownJury, "\n");
    EXPECT_EQ(doc.m_lastTest, 5);
    EXPECT_EQ(doc.m_selectedTest, 0);
}

}  // namespace
