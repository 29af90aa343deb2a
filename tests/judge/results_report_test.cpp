// The results report and the score rule.
#include <gtest/gtest.h>

#include "engine/texts.h"
#include "engine/verdicts.h"
#include "judge/reports.h"
#include "support/fake_view.h"
#include "support/task_entry.h"

using engine::MAX_GROUPS;
using engine::TaskDocument;
using engine::Text;
using engine::VerdictMessage;
using judge::ScoreSum;

namespace {

class ResultsReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        doc.programName = "a.out";
        doc.task.testCount = 3;
        int points[] = {7, 10, 300}, groups[] = {2, 2, 0};
        for (int i = 0; i < 3; ++i) {
            Entry(doc.task, i).points = points[i];
            Entry(doc.task, i).group = groups[i];
            doc.results[i].number = static_cast<uint8_t>(i + 1);
        }
    }
    std::string Cp(const char* utf8) { return Text(utf8); }

    TaskDocument doc;
    FakeView view{doc};
};

TEST_F(ResultsReportTest, GrowsTestByTestAndEndsWithTheSum) {
    view.Driver().SetVerdict(0, 0);
    view.Judge().ShowResults(1);
    EXPECT_EQ(view.text_, "a.out\n  1   7  Ok!   \n");
    view.Driver().SetVerdict(3, 1);
    view.Driver().SetVerdict(0, 2);
    view.Judge().ShowResults(3);
    EXPECT_EQ(view.text_, "a.out\n  1   7  Ok!   \n  2   0  " +
                              Cp("Нет выходного файла участника\nили неправильное имя файла") +
                              "\n  3 300  Ok!   \n" + Cp("Сумма баллов = 307"));
    EXPECT_EQ(view.repaints, 2);
    EXPECT_TRUE(view.scrolls.empty());
}

// The first line names the program and the task: the settings file in
// force without its folder, however it was named. Before any file (the
// document's placeholder) it is the program's name alone, as it always was.
TEST(ResultsReportHeader, NamesTheProgramAndTheSettingsFile) {
    struct {
        const char* settings;  // null: the document as made, no settings file yet
        const char* program;
        const char* header;
    } cases[] = {
        {"/home/jury/tasks/max.prm", "task-max", "Программа task-max, задача max.prm"},
        {"max.prm", "task-max", "Программа task-max, задача max.prm"},
        {"../задачи/ребус.prm", "реш.py", "Программа реш.py, задача ребус.prm"},
        {nullptr, "a.out", "a.out"},
        {"sum.prm", "", "Задача sum.prm"},
    };
    for (const auto& c : cases) {
        TaskDocument doc;
        if (c.settings != nullptr) doc.settingsPath = Text(c.settings);
        doc.programName = Text(c.program);
        doc.task.testCount = 1;
        doc.results[0].number = 1;
        doc.results[0].message = VerdictMessage(0);
        bool groupFailed[MAX_GROUPS] = {};
        EXPECT_EQ(judge::BuildResultsReport(doc, groupFailed, 1),
                  Text(c.header) + std::string("\n  1   0  Ok!   \n") + Text("Сумма баллов = 0"))
            << c.header;
    }
}

// The number and points columns widen with the task's largest number, so a
// test of 1 000 or points of 1 000 never run into their neighbour.
TEST(ResultsReportColumns, WidenWithTheLargestNumberOfTheTask) {
    struct {
        int tests;
        int points;  // of every test
        const char* third;
    } cases[] = {
        {3, 999, "  3 999  Ok!   \n"},       {3, 1000, "  3 1000  Ok!   \n"},
        {999, 5, "  3   5  Ok!   \n"},       {1000, 5, "   3   5  Ok!   \n"},
        {1000, 1000, "   3 1000  Ok!   \n"},
    };
    for (const auto& c : cases) {
        TaskDocument doc;
        doc.programName = "p";
        doc.task.testCount = c.tests;
        for (int i = 0; i < c.tests; ++i) Entry(doc.task, i).points = c.points;
        FakeView view{doc};
        for (int i = 0; i < 3; ++i) {
            doc.results[i].number = static_cast<uint16_t>(i + 1);
            view.Driver().SetVerdict(0, i);
        }
        view.Judge().ShowResults(3);
        const std::string& text = view.text_;
        const size_t third = text.find('\n', text.find('\n', text.find('\n') + 1) + 1) + 1;
        EXPECT_EQ(text.substr(third, std::string(c.third).size()), c.third)
            << c.tests << " tests of " << c.points;
    }
}

TEST_F(ResultsReportTest, AFailedRunVoidsItsGroupButNotGroupZero) {
    for (int i = 0; i < 3; ++i) view.Driver().SetVerdict(0, i);
    struct {
        int failedGroup;
        long long sum;
    } cases[] = {{-1, 317}, {2, 300}, {0, 317}};
    for (auto& c : cases) {
        bool marks[MAX_GROUPS] = {};
        if (c.failedGroup >= 0) marks[c.failedGroup] = true;
        EXPECT_EQ(ScoreSum(doc, marks, 3), c.sum) << c.failedGroup;
    }
}

TEST_F(ResultsReportTest, GroupsOutsideTheTableCountAsNoGroup) {
    Entry(doc.task, 0).group = 12;
    Entry(doc.task, 1).group = -3;
    for (int i = 0; i < 3; ++i) view.Driver().SetVerdict(0, i);
    bool marks[MAX_GROUPS] = {true, true, true, true, true, true, true, true, true, true};
    EXPECT_EQ(ScoreSum(doc, marks, 3), 317);
}

TEST_F(ResultsReportTest, ARecordWithoutVerdictPrintsAHarmlessLine) {
    view.Judge().ShowResults(2);
    EXPECT_EQ(view.text_, "a.out\n  1   0  " + Cp("Тест не проводился") + "\n  2   0  " +
                              Cp("Тест не проводился") + "\n");
}

TEST_F(ResultsReportTest, EachNewLineIsBroughtIntoView) {
    doc.task.testCount = 40;
    view.Judge().ShowResults(35);
    view.Judge().ShowResults(36);
    EXPECT_EQ(view.newestLineShown, 2);
    EXPECT_TRUE(view.scrolls.empty()) << "no scroll counted from the report's top";
}

TEST(Verdicts, MessagesAndPoints) {
    struct {
        int code;
        const char* message;
    } cases[] = {{0, "Ok!   "},
                 {1, "Решение не совпадает!  "},
                 {2, "Нет решения жюри или ошибка в имени файла "},
                 {4, "Файл с решением жюри пуст "},
                 {5, "Выходной файл участника пуст "},
                 {6, "Не совпадает количество символов "},
                 {7, "Неправильное имя или нет входного файла данных"},
                 {8, "Пустые строки в выходном файле"},
                 {9, "Превышен лимит времени"},
                 {10, "Не создана копия тестового файла"},
                 {11, "Превышен лимит памяти"},
                 {12, "Превышен размер выходного файла"},
                 {13, "Ошибка программы проверки"},
                 {14, "Неправильный формат вывода"},
                 {15, "Ошибка компиляции"},
                 {16, "Частичное решение"},
                 {17, "Run-time Error"},
                 {20, "Не запущен процесс"},
                 {19, "Run-time Error"},
                 {21, "Run-time Error"},
                 {99, "Run-time Error"},
                 {-1, "Run-time Error"}};
    for (auto& c : cases) EXPECT_STREQ(VerdictMessage(c.code), Text(c.message)) << c.code;

    TaskDocument doc;
    FakeView view(doc);
    Entry(doc.task, 0).points = 300;
    view.Driver().SetVerdict(0, 0);
    EXPECT_EQ(doc.results[0].points, 300);
    doc.results[0].points = 0;
    view.Driver().SetVerdict(1, 0);
    EXPECT_EQ(doc.results[0].points, 0);
    EXPECT_STREQ(doc.results[0].message, Text("Решение не совпадает!  "));
}

// A checker's points replace the test's own only with verdict 0, and fewer
// than the test's make it partial; the new verdicts stand in the report and
// its protocol like the old ones.
TEST_F(ResultsReportTest, CheckerPointsAndTheNewVerdictsInTheReport) {
    engine::Judgement partial = engine::Judgement::Of(0);
    partial.points = 4;
    view.Driver().SetJudgement(partial, 0);
    engine::Judgement refused = engine::Judgement::Of(14);
    refused.points = 9;  // not given for a verdict other than 0
    view.Driver().SetJudgement(refused, 1);
    view.Driver().SetVerdict(11, 2);
    view.Judge().ShowResults(3);
    EXPECT_EQ(view.text_,
              Cp("a.out\n  1   4  Частичное решение\n  2   0  Неправильный формат вывода\n"
                 "  3   0  Превышен лимит памяти\nСумма баллов = 4"));
}

}  // namespace
