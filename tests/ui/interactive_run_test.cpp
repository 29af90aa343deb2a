// An interactive task from the window: the run of all tests judges by the
// interactor's word, and the selective test shows the conversation, what the
// program asked beside what the interactor answered.
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "engine/verdicts.h"
#include "ui/qt_text.h"
#include "ui/report_view.h"
#include "ui/side_by_side_dialog.h"
#include "ui/text_area.h"
#include "ui_fixture.h"

class InteractiveRunTest : public QObject {
    Q_OBJECT
  private slots:
    void theRunJudgesByTheInteractor();
    void theSelectiveTestShowsTheConversation();
    void escStopsAConversationThatFloods();
};

static QString Verdict(int code) { return ui::FromCp1251(engine::VerdictMessage(code)); }

static QString Guesser(const UiFixture& fx) { return fx.Path(QStringLiteral("guess_right")); }

// Two games of guessing: 123456789 within 40 questions, 7 within 3 (too few
// for a binary search over 1..10^9).
static void WriteGuessTask(const UiFixture& fx) {
    fx.WriteFile(QStringLiteral("t1.in"), "123456789 40\n");
    fx.WriteFile(QStringLiteral("t1.ans"), "123456789\n");
    fx.WriteFile(QStringLiteral("t2.in"), "7 3\n");
    fx.WriteFile(QStringLiteral("t2.ans"), "7\n");
    fx.WriteFile(QStringLiteral("task.prm"),
                 QByteArray("2 1\ntask.in\ntask.out\nt1.in t1.ans 10 0\nt2.in t2.ans 10 0\n") +
                     "interactor " TARNWELL_INTERACTIVE_DIR "/guess_interactor\n");
    QVERIFY(QFile::copy(QStringLiteral(TARNWELL_INTERACTIVE_DIR "/guess_right"), Guesser(fx)));
}

void InteractiveRunTest::theRunJudgesByTheInteractor() {
    UiFixture fx;
    WriteGuessTask(fx);
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, Guesser(fx));
    fx.prompts.yesNoAnswers[engine::Prompt::SaveWindowText].push_back(engine::BoxAnswer::No);
    ChooseMenuItem(*frame, "actionTestAll");
    const QString report = frame->View()->TextControl()->toPlainText();
    const QStringList lines = report.split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[1].contains(Verdict(engine::kVerdictOk)), qPrintable(report));
    QVERIFY2(lines[2].contains(Verdict(engine::kVerdictWrong)), qPrintable(report));
    QVERIFY2(lines[3].endsWith(" 10"), qPrintable(report));
    QCOMPARE(fx.prompts.unanswered, 0);
}

void InteractiveRunTest::theSelectiveTestShowsTheConversation() {
    UiFixture fx;
    WriteGuessTask(fx);
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, Guesser(fx));
    QString asked, answered, rightTitle, caption;
    fx.prompts.dialogScripts.push_back([&](QDialog& ask) {
        ask.findChild<QLineEdit*>(QStringLiteral("box1001"))->setText(QStringLiteral("1"));
        ask.accept();
    });
    fx.prompts.dialogScripts.push_back([&](QDialog& shown) {
        auto& panes = static_cast<ui::SideBySideDialog&>(shown);
        asked = panes.ContestantPane()->toPlainText();
        answered = panes.JuryPane()->toPlainText();
        rightTitle = shown.findChild<QLabel*>(QStringLiteral("juryTitle"))->text();
        caption = shown.windowTitle();
    });
    ChooseMenuItem(*frame, "actionSelectiveTest");
    // The right pane holds the interactor's side of the conversation, and the
    // caption gives the test's verdict.
    QCOMPARE(rightTitle, QStringLiteral("Ответы интерактора"));
    QVERIFY2(caption.contains(QStringLiteral("— Результат: Ok!")), qPrintable(caption));
    QVERIFY2(asked.startsWith(QStringLiteral("? 500000000\n? 250000000\n")), qPrintable(asked));
    QVERIFY2(answered.startsWith(QStringLiteral("<\n<\n")), qPrintable(answered));
    QVERIFY2(answered.trimmed().endsWith(QStringLiteral("=")), qPrintable(answered));
    QCOMPARE(fx.prompts.unanswered, 0);
}

// An interactor that floods the program, which reads and never answers:
// both run on for the whole time limit, and the window still hears Esc.
void InteractiveRunTest::escStopsAConversationThatFloods() {
    UiFixture fx;
    WriteGuessTask(fx);
    fx.WriteFile(QStringLiteral("task.prm"),
                 QByteArray("1 60\ntask.in\ntask.out\nt1.in t1.ans 10 0\n") +
                     "interactor " TARNWELL_INTERACTIVE_DIR "/interactor_flood\n");
    const QString silent = fx.Path(QStringLiteral("guess_silent"));
    QVERIFY(QFile::copy(QStringLiteral(TARNWELL_INTERACTIVE_DIR "/guess_silent"), silent));
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, silent);
    fx.prompts.yesNoAnswers[engine::Prompt::SaveWindowText].push_back(engine::BoxAnswer::No);
    int looks = 0;
    auto* timer = new QTimer(frame.get());
    QObject::connect(timer, &QTimer::timeout, timer, [&] {
        if (++looks < 20) return;  // 100 ms into the flood
        timer->stop();
        QTest::keyClick(frame->View()->TextControl()->viewport(), Qt::Key_Escape);
    });
    timer->start(5);
    ChooseMenuItem(*frame, "actionTestAll");
    QVERIFY(looks >= 20);
    QVERIFY(frame->View()->Driver().RunStopped());
    QCOMPARE(fx.prompts.unanswered, 0);
}

QTEST_MAIN(InteractiveRunTest)
#include "interactive_run_test.moc"
