// Runs of a real task from the window: the parameters dialog, the run of all
// tests with its prompts, the report and the strip painted while it goes on,
// and the selective test with its two dialogs.
#include <unistd.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "engine/message_box.h"
#include "engine/protocol_format.h"
#include "engine/verdicts.h"
#include "spinning_task.h"
#include "support/contestant_program.h"
#include "support/process_checks.h"
#include "ui/frame_pacer.h"
#include "ui/progress_strip.h"
#include "ui/qt_text.h"
#include "ui/report_view.h"
#include "ui/side_by_side_dialog.h"
#include "ui/text_area.h"
#include "ui_fixture.h"

using engine::BoxAnswer;
using engine::DecodeProtocol;
using engine::EncodeProtocol;
using engine::kBoxOk;
using engine::Prompt;
using engine::VerdictMessage;

class RunTest : public QObject {
    Q_OBJECT
  private slots:
    void wholeRunWithItsPromptsAnswered();
    void reportAndStripArePaintedDuringTheRun();
    void aLongReportScrollsByWholeLines();
    void eachReportPaintsWhatItAdds();
    void theReportGrowsALineATestHoweverFastTheTests();
    void theLineJudgedLastIsInViewAndPaintedWhileTheNextTestRuns();
    void aReportPacedByFramesStaysWhereScrolledByHand();
    void theWheelScrollsTheReportDuringARun();
    void aStopKeyEndsTheRunAndOtherInputIsDropped_data();
    void aStopKeyEndsTheRunAndOtherInputIsDropped();
    void theWindowIsPaintedWhileAProgramRuns();
    void runsLeaveNoChildOfTheWindow();
    void protocolsOfRunsReadBackWithEitherFirstLine();
    void selectiveTestShowsBothTextsAndRemembersTheNumber();
    void selectiveTestRefusesANumberOutsideTheTask_data();
    void selectiveTestRefusesANumberOutsideTheTask();
    void aStoppedSelectiveTestShowsNoResult();
    void aSandboxThatCannotBeMadeSaysItsStep();
};

// Counts the paint events a widget gets, and those that paint more than half
// of it.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    int paints = 0;
    int largePaints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        ++paints;
        long long area = 0;
        for (const QRect& part : static_cast<QPaintEvent*>(event)->region())
            area += static_cast<long long>(part.width()) * part.height();
        if (2 * area > static_cast<long long>(m_widget->width()) * m_widget->height())
            ++largePaints;
        return false;
    }

  private:
    QWidget* m_widget;
};

static QString Verdict(int code) { return ui::FromCp1251(VerdictMessage(code)); }

void RunTest::wholeRunWithItsPromptsAnswered() {
    UiFixture fx;
    fx.WriteTask({{"5\n", "5\n"}, {"7\n", "8\n"}, {"  9\r\n\r\n", "9\n"}});
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    QCOMPARE(fx.doc.task.testCount, 3);
    QCOMPARE(fx.doc.programPath, fx.Contestant().toStdString());

    fx.prompts.yesNoAnswers[Prompt::SaveWindowText].push_back(BoxAnswer::Yes);
    fx.prompts.fileAnswers.push_back(fx.Path("run.res"));
    ChooseMenuItem(*frame, "actionTestAll");

    QCOMPARE(fx.prompts.MessageTexts(), QStringList{QStringLiteral("Сохранить содержимое окна?")});
    const QString report = frame->View()->TextControl()->toPlainText();
    const QStringList lines = report.split('\n');
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QStringLiteral("Программа contestant, задача task.prm"));
    QVERIFY2(lines[1].contains(Verdict(0)), qPrintable(report));
    QVERIFY2(lines[2].contains(Verdict(1)), qPrintable(report));
    QVERIFY2(lines[3].contains(Verdict(0)), qPrintable(report));
    QVERIFY2(lines[4].endsWith(" 20"), qPrintable(report));
    QCOMPARE(fx.doc.results[1].points, 0);
    QCOMPARE(fx.doc.results[2].points, 10);
    // The saved protocol holds exactly the window's text.
    std::string saved;
    QCOMPARE(DecodeProtocol(fx.ReadFile("run.res").toStdString(), saved),
             platform::FileError::None);
    QCOMPARE(saved, frame->View()->GetText());
    QVERIFY(!QFile::exists(fx.Path("task.out")));
    QCOMPARE(frame->View()->ProgressPosition(), 0);
    QCOMPARE(fx.prompts.unanswered, 0);
}

// Each run's sandbox host ends with the run, reaped with all it left to the
// window: a window that stays open collects no zombie run after run.
// "Чтение протокола" shows a run's protocol as the run showed it, headed by
// the program and the task, and a protocol of an older tester, headed by the
// program alone, as it was written.
void RunTest::protocolsOfRunsReadBackWithEitherFirstLine() {
    UiFixture fx;
    fx.WriteTask({{"5\n", "5\n"}, {"7\n", "8\n"}});
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    fx.prompts.yesNoAnswers[Prompt::SaveWindowText].push_back(BoxAnswer::Yes);
    fx.prompts.fileAnswers.push_back(fx.Path("run.res"));
    ChooseMenuItem(*frame, "actionTestAll");
    const QString shown = frame->View()->TextControl()->toPlainText();
    QVERIFY2(shown.startsWith(QStringLiteral("Программа contestant, задача task.prm\n  1  10  ")),
             qPrintable(shown));
    const QString old = QStringLiteral("task-max\n  1   4  Ok!   \n  2   0  ") + Verdict(1) +
                        QStringLiteral("\nСумма баллов = 4");
    std::string oldBytes;
    QVERIFY(ui::ToCp1251(QString(old).replace('\n', QStringLiteral("\r\n")), oldBytes));
    fx.WriteFile(QStringLiteral("old.res"), QByteArray::fromStdString(EncodeProtocol(oldBytes)));

    for (const auto& [file, text] :
         {std::pair{QStringLiteral("run.res"), shown}, std::pair{QStringLiteral("old.res"), old}}) {
        auto reader = fx.MakeFrame();
        fx.prompts.fileAnswers.push_back(fx.Path(file));
        ChooseMenuItem(*reader, "actionReadProtocol");
        QCOMPARE(reader->View()->TextControl()->toPlainText(), text);
    }
    QCOMPARE(fx.prompts.unanswered, 0);
}

void RunTest::runsLeaveNoChildOfTheWindow() {
    UiFixture fx;
    fx.WriteTask({{"1\n", "1\n"}, {"2\n", "2\n"}});
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    QVERIFY(fx.doc.RunsSandboxed());
    for (int run = 1; run <= 2; ++run) {
        fx.prompts.yesNoAnswers[Prompt::SaveWindowText].push_back(BoxAnswer::No);
        frame->View()->OnTestAll();
        const std::vector<std::string> children = OwnChildren();
        QVERIFY2(children.empty(),
                 qPrintable(QStringLiteral("after run %1: %2")
                                .arg(run)
                                .arg(QString::fromStdString(children.empty() ? "" : children[0]))));
    }
    QCOMPARE(fx.prompts.unanswered, 0);
}

// A task of tests that each take ms milliseconds or more. Some frames long,
// they let the run paint every report and every step of the strip: a frame
// kept for its end is painted while the next test's program runs.
static void WriteSlowTask(const UiFixture& fx, int count, int ms) {
    std::vector<std::pair<QByteArray, QByteArray>> tests;
    for (int k = 1; k <= count; ++k) tests.emplace_back(QByteArray(), QByteArray::number(k));
    fx.WriteTask(tests);
    for (int k = 1; k <= count; ++k)
        fx.WriteFile("t" + QString::number(k) + ".in",
                     "sleep-before-output " + QByteArray::number(ms) + " " + QByteArray::number(k));
}

void RunTest::reportAndStripArePaintedDuringTheRun() {
    UiFixture fx;
    WriteSlowTask(fx, 4, 3 * ui::FramePacer::kFrameMs);
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    QCoreApplication::processEvents();
    PaintCounter strip(frame->View()->ProgressControl());
    PaintCounter text(frame->View()->TextControl()->viewport());
    fx.prompts.yesNoAnswers[Prompt::SaveWindowText].push_back(BoxAnswer::No);
    // No message loop runs during the call (the prompts are answered without
    // one), so every paint counted was made by the run itself.
    frame->View()->OnTestAll();
    QCOMPARE(fx.prompts.MessageTexts(), QStringList{QStringLiteral("Сохранить содержимое окна?")});
    QVERIFY2(strip.paints >= 4, qPrintable(QString::number(strip.paints)));
    QVERIFY2(text.paints >= 4, qPrintable(QString::number(text.paints)));
}

// A report that grows by a test paints its new line, not the whole area again:
// of 40 reports, each some frames after the last, only the first paints most
// of the area.
void RunTest::eachReportPaintsWhatItAdds() {
    UiFixture fx;
    WriteSlowTask(fx, 40, 3 * ui::FramePacer::kFrameMs);
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    QCoreApplication::processEvents();
    PaintCounter text(frame->View()->TextControl()->viewport());
    fx.prompts.yesNoAnswers[Prompt::SaveWindowText].push_back(BoxAnswer::No);
    frame->View()->OnTestAll();
    QVERIFY2(text.paints >= 40, qPrintable(QString::number(text.paints)));
    QCOMPARE(text.largePaints, 1);
}

// However fast the tests, the report's text grows test by test: each test
// adds its own line to the area as it is judged, none waits for the next.
void RunTest::theReportGrowsALineATestHoweverFastTheTests() {
    UiFixture fx;
    std::vector<std::pair<QByteArray, QByteArray>> tests;
    for (int k = 1; k <= 60; ++k) tests.emplace_back(QByteArray::number(k), QByteArray::number(k));
    fx.WriteTask(tests);
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    QTextDocument* report = frame->View()->TextControl()->document();
    QList<int> lines;  // the count of whole lines after each change
    QObject::connect(report, &QTextDocument::contentsChanged, report,
                     [&] { lines << report->toPlainText().count('\n'); });
    fx.prompts.yesNoAnswers[Prompt::SaveWindowText].push_back(BoxAnswer::No);
    frame->View()->OnTestAll();
    QList<int> each;  // the first line and one line a test; the sum comes with the last
    for (int k = 1; k <= 60; ++k) each << 1 + k;
    QCOMPARE(lines, each);
    QVERIFY(report->toPlainText().endsWith(QStringLiteral("Сумма баллов = 600")));
}

// A report longer than the area follows its newest line by whole lines: at
// the end of the run its last line, the sum, is in view and the top line is
// not cut.
void RunTest::aLongReportScrollsByWholeLines() {
    UiFixture fx;
    std::vector<std::pair<QByteArray, QByteArray>> tests;
    for (int k = 1; k <= 100; ++k) tests.emplace_back(QByteArray::number(k), QByteArray::number(k));
    fx.WriteTask(tests);
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    fx.prompts.yesNoAnswers[Prompt::SaveWindowText].push_back(BoxAnswer::No);
    ChooseMenuItem(*frame, "actionTestAll");
    QCoreApplication::processEvents();
    ui::TextArea* area = frame->View()->TextControl();
    QVERIFY(area->toPlainText().endsWith(QStringLiteral("Сумма баллов = 1000")));
    QTextCursor top = area->cursorForPosition(QPoint(0, 1));
    top.movePosition(QTextCursor::StartOfLine);
    QCOMPARE(area->cursorRect(top).top(), 0);
    QVERIFY2(top.block().blockNumber() > 2, qPrintable(top.block().text()));
    QTextCursor sum(area->document());
    sum.movePosition(QTextCursor::End);
    QCOMPARE(sum.block().text(), QStringLiteral("Сумма баллов = 1000"));
    QVERIFY(area->cursorRect(sum).bottom() < area->viewport()->height());
    QCOMPARE(fx.prompts.unanswered, 0);
}

void RunTest::aStopKeyEndsTheRunAndOtherInputIsDropped_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("keysym");  // what the X server names the key
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << 0xFF1B;
    QTest::newRow("Ctrl+Break") << int(Qt::Key_Pause) << int(Qt::ControlModifier) << 0xFF6B;
    QTest::newRow("Ctrl+Break unnamed")
        << int(Qt::Key_unknown) << int(Qt::ControlModifier) << 0xFF6B;
}

// The stop key ends the spinning program with its child, and the run as "No"
// at a missing test does: the report so far stays, the save prompt follows.
// Keys before it (a second run, the parameters, typing) do nothing.
void RunTest::aStopKeyEndsTheRunAndOtherInputIsDropped() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, keysym);
    UiFixture fx;
    auto frame = SpinningTask(fx);
    ui::TextArea* area = frame->View()->TextControl();
    QStringList ids;
    WhileSpinning(frame.get(), fx, [&] {
        ids = RunningIds(fx);
        QTest::keyClick(area, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(area, Qt::Key_F2);
        QTest::keyClicks(area, "typed");
        QKeyEvent stop(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), 0, keysym, 0);
        QCoreApplication::sendEvent(area, &stop);
        return true;
    });
    ChooseMenuItem(*frame, "actionTestAll");

    QVERIFY(frame->View()->Driver().RunStopped());
    QCOMPARE(fx.prompts.events, QStringList{QStringLiteral("message:Сохранить содержимое окна?")});
    QCOMPARE(area->toPlainText(),
             QStringLiteral("Программа contestant, задача task.prm\n  1  10  Ok!   \n"
                            "Тестирование остановлено на тесте 2, баллы за пройденные тесты: 10"));
    QCOMPARE(ids.size(), 2);
    for (const QString& id : ids) QVERIFY2(!QFile::exists("/proc/" + id), qPrintable(id));
    QCOMPARE(frame->View()->ProgressPosition(), 0);
}

// The view's side of a run's reports, faster than frames: the newest line
// comes into view with the frame that paints it; scrolled up by hand between
// reports, the report stays there, and scrolled back to its end it follows
// again.
void RunTest::aReportPacedByFramesStaysWhereScrolledByHand() {
    UiFixture fx;
    auto frame = fx.MakeFrame();
    ui::ReportView* view = frame->View();
    QScrollBar& bar = *view->TextControl()->verticalScrollBar();
    std::string text = "prog\n";
    int next = 1;
    auto grow = [&](int lines) {
        for (int k = 0; k < lines; ++k, ++next) {
            text += std::to_string(next) + "  10  Ok!\n";
            view->SetText(text);
            view->ShowNewestLine();
            view->RepaintText();
        }
        QTest::qWait(3 * ui::FramePacer::kFrameMs);  // the frame that paints the last
    };
    grow(100);
    QVERIFY(bar.maximum() > 0);
    QCOMPARE(bar.value(), bar.maximum());

    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    const int handPlace = bar.value();
    QVERIFY(handPlace < bar.maximum());
    grow(10);
    QCOMPARE(bar.value(), handPlace);

    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    grow(5);
    QCOMPARE(bar.value(), bar.maximum());
}

// What the viewport painted since the text last changed, in its own
// coordinates: a scroll moves what was painted with the text, as the
// window's copy of the pixels moves.
class PaintedSinceChange : public QObject {
  public:
    explicit PaintedSinceChange(ui::TextArea* area) {
        area->viewport()->installEventFilter(this);
        connect(area->document(), &QTextDocument::contentsChanged, this,
                [this] { region = QRegion(); });
        QScrollBar* bar = area->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
            region.translate(0, m_value - value);
            m_value = value;
        });
        m_value = bar->value();
    }
    QRegion region;

  private:
    int m_value = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Tests faster than a frame share their paints, yet the line judged last
// waits for no later test: while the next test's program runs, the line is
// in view at the report's end, and painted since the text last changed.
void RunTest::theLineJudgedLastIsInViewAndPaintedWhileTheNextTestRuns() {
    UiFixture fx;
    auto frame = SpinningTask(fx, 100);
    ui::TextArea* area = frame->View()->TextControl();
    PaintedSinceChange painted(area);
    QString lastLine;
    bool shown = false;
    int looks = 0;
    WhileSpinning(frame.get(), fx, [&] {
        QTextCursor last(area->document());
        last.movePosition(QTextCursor::End);
        last.movePosition(QTextCursor::PreviousBlock);  // the text ends with a line end
        lastLine = last.block().text();
        const QRect caret = area->cursorRect(last);
        shown =
            area->viewport()->rect().contains(caret) && (QRegion(caret) - painted.region).isEmpty();
        if (!shown && ++looks < 100) return false;
        QTest::keyClick(area->viewport(), Qt::Key_Escape);
        return true;
    });
    ChooseMenuItem(*frame, "actionTestAll");
    QCOMPARE(lastLine, QStringLiteral("100  10  Ok!   "));
    QVERIFY(shown);
    QVERIFY(frame->View()->Driver().RunStopped());
    QVERIFY(area->verticalScrollBar()->value() > 0);
}

// During a run the report scrolls by hand: a notch of the wheel over it
// moves it up, and it stays there when the run ends; a click into the text
// is dropped with the rest of the user's input.
void RunTest::theWheelScrollsTheReportDuringARun() {
    UiFixture fx;
    auto frame = SpinningTask(fx, 100);
    ui::TextArea* area = frame->View()->TextControl();
    QScrollBar& bar = *area->verticalScrollBar();
    int followed = -1;
    int scrolled = -1;
    int caret = -1;
    int looks = 0;
    WhileSpinning(frame.get(), fx, [&] {
        if (followed < 0) {
            if (bar.maximum() == 0 || bar.value() != bar.maximum()) return ++looks >= 100;
            followed = bar.value();
            const QPoint at = area->viewport()->rect().center();
            QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(area->viewport(), &wheel);
            QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, at);
            return false;
        }
        scrolled = bar.value();
        caret = area->textCursor().position();
        QTest::keyClick(area->viewport(), Qt::Key_Escape);
        return true;
    });
    ChooseMenuItem(*frame, "actionTestAll");
    QVERIFY(frame->View()->Driver().RunStopped());
    QVERIFY2(followed > 0, "the report did not follow its newest line");
    QCOMPARE(scrolled, followed - 3 * bar.singleStep());  // a notch: three lines
    QCOMPARE(caret, 0);
    QCOMPARE(bar.value(), scrolled);
}

// While the program runs, what needs painting is painted: here a part of the
// text area marked for it, as the window system marks an uncovered part.
void RunTest::theWindowIsPaintedWhileAProgramRuns() {
    UiFixture fx;
    auto frame = SpinningTask(fx);
    QWidget* viewport = frame->View()->TextControl()->viewport();
    PaintCounter painted(viewport);
    int before = -1;
    bool repainted = false;
    int looks = 0;
    WhileSpinning(frame.get(), fx, [&] {
        if (before < 0) {
            before = painted.paints;
            viewport->update(0, 0, 50, 50);
            return false;
        }
        repainted = painted.paints > before;
        if (!repainted && ++looks < 100) return false;
        QTest::keyClick(viewport, Qt::Key_Escape);
        return true;
    });
    ChooseMenuItem(*frame, "actionTestAll");
    QVERIFY(repainted);
    QVERIFY(frame->View()->Driver().RunStopped());
}

void RunTest::selectiveTestShowsBothTextsAndRemembersTheNumber() {
    UiFixture fx;
    fx.WriteTask({{"1\n", "1\n"}, {"  a b\r\nc\r\n\r\n", "a b\nd\n"}, {"3\n", "3\n"}});
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    frame->View()->SetText("left alone");
    QString proposed;
    QString contestant;
    QString jury;
    int marked = -2;
    QString markedText;
    fx.prompts.dialogScripts.push_back([&](QDialog& ask) {
        auto* box = ask.findChild<QLineEdit*>(QStringLiteral("box1001"));
        proposed = box->text();
        box->setText(QStringLiteral("2"));
        ask.accept();
    });
    fx.prompts.dialogScripts.push_back([&](QDialog& shown) {
        auto& panes = static_cast<ui::SideBySideDialog&>(shown);
        contestant = panes.ContestantPane()->toPlainText();
        jury = panes.JuryPane()->toPlainText();
        marked = panes.MarkedLine();
        const auto marks = panes.JuryPane()->extraSelections();
        if (!marks.isEmpty()) markedText = marks[0].cursor.block().text();
    });
    ChooseMenuItem(*frame, "actionSelectiveTest");
    QCOMPARE(proposed, QStringLiteral("1"));  // no test was run yet
    QCOMPARE(contestant, QStringLiteral("a b\nc\n"));
    QCOMPARE(jury, QStringLiteral("a b\nd\n"));
    QCOMPARE(marked, 1);
    QCOMPARE(markedText, QStringLiteral("d"));
    QVERIFY(QFile::exists(fx.Path("task.out")));
    QCOMPARE(frame->View()->TextControl()->toPlainText(), QStringLiteral("left alone"));

    fx.prompts.dialogScripts.push_back([&](QDialog& ask) {
        proposed = ask.findChild<QLineEdit*>(QStringLiteral("box1001"))->text();
    });
    ChooseMenuItem(*frame, "actionSelectiveTest");
    QCOMPARE(proposed, QStringLiteral("2"));
    // The test's number is not the settings file's place in the list: the
    // parameters dialog still shows the file in force.
    QString listed;
    fx.prompts.dialogScripts.push_back([&](QDialog& params) {
        listed = params.findChild<QComboBox*>(QStringLiteral("list1023"))->currentText();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QCOMPARE(listed, QStringLiteral("task.prm"));
    QCOMPARE(fx.doc.lastChoice, 1);
    QCOMPARE(fx.prompts.unanswered, 0);
}

void RunTest::selectiveTestRefusesANumberOutsideTheTask_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("above the count") << QStringLiteral("4");
    QTest::newRow("zero") << QStringLiteral("0");
}

void RunTest::selectiveTestRefusesANumberOutsideTheTask() {
    QFETCH(QString, typed);
    UiFixture fx;
    fx.WriteTask({{"1\n", "1\n"}, {"2\n", "2\n"}, {"3\n", "3\n"}});
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    fx.prompts.dialogScripts.push_back([&](QDialog& ask) {
        ask.findChild<QLineEdit*>(QStringLiteral("box1001"))->setText(typed);
        ask.accept();
    });
    ChooseMenuItem(*frame, "actionSelectiveTest");
    QCOMPARE(fx.prompts.MessageTexts(), QStringList{QStringLiteral("Неправильный номер теста")});
    QCOMPARE(fx.prompts.messages[0].type, kBoxOk);
    QCOMPARE(fx.prompts.messages[0].prompt, Prompt::BadTestNumber);
    QCOMPARE(fx.doc.lastTest, 1);
    QVERIFY(!QFile::exists(fx.Path("task.in")));
    QCOMPARE(fx.prompts.events.filter(QStringLiteral("dialog:")).size(), 2);  // params, number
}

// Esc during the selective test ends its program; the user is told that the
// test was stopped, and no side-by-side dialog shows a result it does not have.
void RunTest::aStoppedSelectiveTestShowsNoResult() {
    UiFixture fx;
    auto frame = SpinningTask(fx);
    frame->View()->SetText("left alone");
    fx.prompts.dialogScripts.push_back([](QDialog& ask) {
        ask.findChild<QLineEdit*>(QStringLiteral("box1001"))->setText(QStringLiteral("2"));
        ask.accept();
    });
    QStringList ids;
    WhileSpinning(frame.get(), fx, [&] {
        ids = RunningIds(fx);
        QTest::keyClick(frame->View()->TextControl(), Qt::Key_Escape);
        return true;
    });
    ChooseMenuItem(*frame, "actionSelectiveTest");
    QVERIFY(frame->View()->Driver().RunStopped());
    QCOMPARE(fx.prompts.events,
             QStringList({QStringLiteral("dialog:Выборочный тест"),
                          QStringLiteral("message:Тест 2 остановлен, результата нет")}));
    QCOMPARE(fx.prompts.messages.last().prompt, Prompt::TestStopped);
    QCOMPARE(frame->View()->TextControl()->toPlainText(), QStringLiteral("left alone"));
    QCOMPARE(fx.doc.lastTest, 2);
    QCOMPARE(fx.doc.selectedTest, 0);
    QCOMPARE(ids.size(), 2);
    for (const QString& id : ids) QVERIFY2(!QFile::exists("/proc/" + id), qPrintable(id));
}

// The box cannot take the program: it lies behind a folder whose owner the
// run's user namespace does not map, which root outside may enter and the
// box's root may not. The window's box says the step, with the program's
// path, and no test runs.
void RunTest::aSandboxThatCannotBeMadeSaysItsStep() {
    if (geteuid() != 0) QSKIP("root enters the folder, the box does not");
    UiFixture fx;
    fx.WriteTask({{"1\n", "1\n"}});
    const QString program = fx.Path(QStringLiteral("private/contestant"));
    std::filesystem::create_directories(fx.Path(QStringLiteral("private")).toStdString());
    CopyContestant(program.toStdString());
    const std::string folder = fx.Path(QStringLiteral("private")).toStdString();
    QCOMPARE(chown(folder.c_str(), 12345, 12345), 0);
    QCOMPARE(chmod(folder.c_str(), 0700), 0);
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, program);
    ChooseMenuItem(*frame, "actionTestAll");
    QCOMPARE(fx.prompts.messages.size(), 1);
    QCOMPARE(fx.prompts.messages[0].prompt, Prompt::NoSandbox);
    const QString said = fx.prompts.messages[0].text;
    QVERIFY2(said.contains(QStringLiteral("Не удалось создать песочницу:\nоткрытие ") + program +
                           QStringLiteral(": отказано в доступе")),
             qPrintable(said));
    QVERIFY(!QFile::exists(fx.Path(QStringLiteral("Logfile.txt"))));
}

QTEST_MAIN(RunTest)
#include "run_test.moc"
