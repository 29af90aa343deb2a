// A task with options in the window: the settings report lists them, a run
// with standard streams shows the new verdicts, and the selective test shows
// the run's time, memory and the checker's comment.
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include "engine/message_box.h"
#include "support/contestant_program.h"
#include "ui/report_view.h"
#include "ui/side_by_side_dialog.h"
#include "ui/text_area.h"
#include "ui_fixture.h"

using engine::BoxAnswer;
using engine::Prompt;

class TaskOptionsTest : public QObject {
    Q_OBJECT
  private slots:
    void settingsReportListsTheOptions();
    void settingsReportOffersToSaveAModifiedText();
    void reportShowsTheNewVerdicts();
    void selectiveTestShowsTheCheckersComment();
};

// task.prm of UTF-8 with a Cyrillic test name, and the options tail. The
// first test writes 5 to task.out, or to standard output.
static void WriteTask(UiFixture& fx, const QByteArray& tail, const QByteArray& first = "echo") {
    fx.WriteFile(QStringLiteral("тест1.in"), first + " 5\n");
    fx.WriteFile(QStringLiteral("t2.in"), "alloc 1024 5\n");
    fx.WriteFile(QStringLiteral("t.ans"), "0 5\n");
    fx.WriteFile(QStringLiteral("task.prm"),
                 "2 5\ntask.in\ntask.out\nтест1.in t.ans 10 0\nt2.in t.ans 10 0\n" + tail);
}

void TaskOptionsTest::settingsReportListsTheOptions() {
    UiFixture fx;
    WriteTask(fx, "stdio yes\nmemory 64\n");
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    ChooseMenuItem(*frame, "actionShowSettings");
    QCOMPARE(frame->View()->TextControl()->toPlainText(),
             QStringLiteral("2 5\ntask.in\ntask.out\nтест1.in t.ans 10\nt2.in t.ans 10\n"
                            "memory 64\nstdio yes\n"));
}

// The window's command asks before the report replaces a modified text; the
// answer No keeps no protocol and shows the report.
void TaskOptionsTest::settingsReportOffersToSaveAModifiedText() {
    UiFixture fx;
    WriteTask(fx, "memory 64\n");
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    frame->View()->SetText("typed by the jury");
    QVERIFY(frame->View()->IsTextModified());
    fx.prompts.yesNoAnswers[Prompt::SaveProtocol].push_back(BoxAnswer::No);
    ChooseMenuItem(*frame, "actionShowSettings");
    QCOMPARE(fx.prompts.MessageTexts(), QStringList{QStringLiteral("Сохранить протокол?")});
    QCOMPARE(fx.prompts.messages[0].prompt, Prompt::SaveProtocol);
    QCOMPARE(fx.prompts.unanswered, 0);
    QVERIFY(frame->View()->TextControl()->toPlainText().endsWith(QStringLiteral("memory 64\n")));
}

void TaskOptionsTest::reportShowsTheNewVerdicts() {
    UiFixture fx;
    WriteTask(fx, "memory 64\nchecker check\nstdio yes\n", "stdout");
    QVERIFY(QFile::copy(QString::fromStdString(SumCheckerPath()), fx.Path("check")));
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    fx.prompts.yesNoAnswers[Prompt::SaveWindowText].push_back(BoxAnswer::No);
    ChooseMenuItem(*frame, "actionTestAll");
    QCOMPARE(frame->View()->TextControl()->toPlainText(),
             QStringLiteral("Программа contestant, задача task.prm\n  1   5  Частичное решение\n"
                            "  2   0  Превышен лимит памяти\nСумма баллов = 5"));
    QCOMPARE(fx.prompts.unanswered, 0);
}

void TaskOptionsTest::selectiveTestShowsTheCheckersComment() {
    UiFixture fx;
    WriteTask(fx, "checker check\n");
    QVERIFY(QFile::copy(QString::fromStdString(SumCheckerPath()), fx.Path("check")));
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    QString title;
    fx.prompts.dialogScripts.push_back([](QDialog& ask) {
        ask.findChild<QLineEdit*>(QStringLiteral("box1001"))->setText(QStringLiteral("1"));
        ask.accept();
    });
    fx.prompts.dialogScripts.push_back([&](QDialog& shown) { title = shown.windowTitle(); });
    ChooseMenuItem(*frame, "actionSelectiveTest");
    QVERIFY2(title.startsWith(QStringLiteral(
                 "Итоги выборочного тестирования — Результат: Частичное решение; Время: ")),
             qPrintable(title));
    QVERIFY2(title.contains(QStringLiteral(" КБ; Проверка: points 0.5 the sum alone: 5")),
             qPrintable(title));
}

QTEST_MAIN(TaskOptionsTest)
#include "task_options_test.moc"
