// The main window: menu, accelerators, text area, close prompt and the
// document commands, driven through the real widgets.
#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolBar>
#include <QtTest>

#include "engine/message_box.h"
#include "engine/protocol_format.h"
#include "ui/physical_keys.h"
#include "ui/progress_strip.h"
#include "ui/report_view.h"
#include "ui/tester_app.h"
#include "ui/text_area.h"
#include "ui_fixture.h"

using engine::BoxAnswer;
using engine::EncodeProtocol;
using engine::kBoxError;
using engine::kBoxOk;
using engine::kBoxWarning;
using engine::kBoxYesNo;
using engine::Prompt;

using ui::MainWindow;

// Drives the main window through its real widgets and checks what ends up in the text area, in the
// document and in files. Each test builds its own UiFixture, whose prompts object stands between
// the window and the user: answers and dialog scripts are queued before the action that uses them
// up, and the messages, file requests and events it records are compared afterwards. The view and
// the document hold separate texts, and several tests pin down which command copies one into the
// other. Text passes through SetText and GetText as cp1251 bytes and comes back with CR LF line
// ends.
class FrameTest : public QObject {
    Q_OBJECT
  private slots:
    void menuRightAfterStart();
    void aFileNamedAtStartIsOpenedAsTheDocument();
    void itemsNeedingParametersEnableAfterCompleteOk();
    void ctrlDRunsAllTests();
    void f10OpensTheMenuBar();
    // Qt Test runs a slot ending in _data first, then the test of the same name once for each row
    // it added. The two names must stay paired when one is renamed.
    void letterKeysAreKnownByTheirKeycodes_data();
    void letterKeysAreKnownByTheirKeycodes();
    void editingKeysDoNothingInTheTextArea_data();
    void editingKeysDoNothingInTheTextArea();
    void typingStillReachesTheTextArea();
    void modifiedFlagFollowsTextNotFont();
    void textLineEnds_data();
    void textLineEnds();
    void textReplacedByOneThatGrowsFromIt_data();
    void textReplacedByOneThatGrowsFromIt();
    void scrollTextMovesWholeShownLines_data();
    void scrollTextMovesWholeShownLines();
    void layoutGivesTheStripFifteenPixels_data();
    void layoutGivesTheStripFifteenPixels();
    void stripShowsThePartOfTheRangeDone_data();
    void stripShowsThePartOfTheRangeDone();
    void closingRightAfterStartAsksNothing();
    void closingAfterProtocolReadAsksToSave();
    void protocolWriteAndReadBack();
    void protocolWriteRefusesTextOutsideCp1251();
    void badProtocolFileIsReportedAndChangesNothing();
    void saveBeforeAnyProtocolWritesEmptyTextAndOpenDoesNotShowIt();
    void helpAndAboutBoxes();
};

// The menu as a list "Menu|Item|enabled", separators as "Menu|-".
static QStringList MenuShape(MainWindow& frame) {
    QStringList shape;
    for (QAction* top : frame.menuBar()->actions()) {
        // An action on the bar is taken to carry a menu, so a plain command placed directly on the
        // bar would crash here. A separator shows neither text nor state, only its place in the
        // order.
        for (QAction* item : top->menu()->actions()) {
            shape << top->text() + "|" +
                         (item->isSeparator()
                              ? QStringLiteral("-")
                              : item->text() + (item->isEnabled() ? "|on" : "|off"));
        }
    }
    return shape;
}

void FrameTest::menuRightAfterStart() {
    UiFixture fx;
    auto frame = fx.MakeFrame();
    QCOMPARE(frame->windowTitle(), QStringLiteral("Тестирование программ"));
    // The state is a set of flags, so the maximized bit is tested by itself and other bits do not
    // matter.
    QVERIFY(frame->windowState() & Qt::WindowMaximized);
    QVERIFY(frame->findChildren<QToolBar*>().isEmpty());
    QVERIFY(frame->findChildren<QStatusBar*>().isEmpty());
    QCOMPARE(frame->centralWidget(), frame->View());
    // Order counts as well as wording and state, and the blanks inside a label are part of it. The
    // letter after "Ctrl+" is what the D key types on a Russian layout; ctrlDRunsAllTests presses
    // that key. Two of the grey items come on later, as
    // itemsNeedingParametersEnableAfterCompleteOk shows.
    const QStringList expected = {
        "Файл|Открыть исходник|off",
        "Файл|Запись протокола|on",
        "Файл|Чтение протокола|on",
        "Файл|-",
        "Файл|Выход|on",
        "Настройка|Параметры ...|on",
        "Настройка|Показать настройки|off",
        "Настройка|Показать результаты|on",
        "Настройка|Шрифт|on",
        "Тестирование|Тестировать &все          Ctrl+В|on",
        "Тестирование|Выборочно...|off",
        "Помощь|О программе|on",
        "Помощь|Помощь|on",
    };
    QCOMPARE(MenuShape(*frame), expected);
    QStringList names;
    for (QAction* top : frame->menuBar()->actions())
        for (QAction* item : top->menu()->actions())
            if (!item->isSeparator()) names << item->objectName();
    // The other tests find menu items by these object names, so renaming one breaks them too. The
    // separator is skipped: 13 lines of shape, 12 names.
    const QStringList expectedNames = {
        "actionOpenSource", "actionWriteProtocol", "actionReadProtocol", "actionExit",
        "actionParameters", "actionShowSettings",  "actionShowResults",  "actionFont",
        "actionTestAll",    "actionSelectiveTest", "actionAbout",        "actionHelp",
    };
    QCOMPARE(names, expectedNames);
}

void FrameTest::aFileNamedAtStartIsOpenedAsTheDocument() {
    UiFixture fx;
    fx.WriteFile(QStringLiteral("named.res"), QByteArray::fromStdString(EncodeProtocol("kept")));
    {
        // The inner block ends this application object before the second one below is built.
        ui::TesterApp app(fx.prompts);
        QVERIFY(app.InitInstance({fx.Path(QStringLiteral("named.res"))}));
        QCOMPARE(app.Document().protocolText, std::string("kept"));
        // Opening a document fills protocolText and nothing the user sees: the area stays empty
        // and the title does not take the file's name.
        QCOMPARE(app.MainFrame()->View()->TextControl()->toPlainText(), QString());
        QCOMPARE(app.MainFrame()->windowTitle(), QStringLiteral("Тестирование программ"));
    }
    ui::TesterApp app(fx.prompts);
    QVERIFY(!app.InitInstance({fx.Path(QStringLiteral("missing.res"))}));
    // Both applications share the same prompts, so a count of one also proves that opening
    // named.res above raised no message.
    QCOMPARE(fx.prompts.messages.size(), 1);
    QVERIFY(fx.prompts.messages[0].text.contains(QStringLiteral("missing.res")));
}

void FrameTest::itemsNeedingParametersEnableAfterCompleteOk() {
    UiFixture fx;
    fx.WriteTask({{"1\n", "1\n"}});
    auto frame = fx.MakeFrame();
    // OK right after start names no program: the box shows "Файл не задан".
    fx.prompts.dialogScripts.push_back([](QDialog& dialog) { dialog.accept(); });
    // The dialog opens during this call, and the script queued above runs on it; queued
    // afterwards, the script would come too late.
    ChooseMenuItem(*frame, "actionParameters");
    QVERIFY(!fx.doc.paramsReady);
    QVERIFY(!MenuItemEnabled(*frame, "actionShowSettings"));
    // OK without a program ("Интерпретируемая" empties it) leaves both grey.
    fx.prompts.dialogScripts.push_back([](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>(QStringLiteral("radio1013"))->click();
        dialog.accept();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QVERIFY(!fx.doc.paramsReady);
    QVERIFY(!MenuItemEnabled(*frame, "actionShowSettings"));
    QVERIFY(!MenuItemEnabled(*frame, "actionSelectiveTest"));

    fx.AcceptParameters(*frame, fx.Contestant());
    QVERIFY(MenuItemEnabled(*frame, "actionShowSettings"));
    QVERIFY(MenuItemEnabled(*frame, "actionSelectiveTest"));
    // A later incomplete OK ("Интерпретируемая" empties the program) keeps them.
    fx.prompts.dialogScripts.push_back([](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>(QStringLiteral("radio1013"))->click();
        dialog.accept();
    });
    ChooseMenuItem(*frame, "actionParameters");
    // Here the flag and the menu part ways: paramsReady falls back to false while both items stay
    // on. Their state therefore cannot be worked out from paramsReady; one complete OK turns them
    // on for good as far as this dialog goes.
    QVERIFY(!fx.doc.paramsReady);
    QVERIFY(MenuItemEnabled(*frame, "actionShowSettings"));
    QVERIFY(MenuItemEnabled(*frame, "actionSelectiveTest"));
    QCOMPARE(fx.prompts.unanswered, 0);
}

void FrameTest::ctrlDRunsAllTests() {
    UiFixture fx;
    auto frame = fx.MakeFrame();
    ui::TextArea* area = frame->View()->TextControl();
    area->setFocus();
    // The key goes to the focused text area and not to the frame, so the test also shows that the
    // area lets the accelerator through.
    QTest::keyClick(area, Qt::Key_D, Qt::ControlModifier);
    // Without parameters the run refuses with its message: the key reached it.
    QCOMPARE(fx.prompts.MessageTexts(),
             QStringList{QStringLiteral("Задайте программу и\nпараметры тестирования")});
    // Neither the key press nor the refused run leaves anything in the area.
    QCOMPARE(area->toPlainText(), QString());
}

void FrameTest::f10OpensTheMenuBar() {
    UiFixture fx;
    auto frame = fx.MakeFrame();
    ui::TextArea* area = frame->View()->TextControl();
    area->setFocus();
    QTest::keyClick(area, Qt::Key_F10);
    QMenu* file = frame->menuBar()->actions().first()->menu();
    // The popup may appear only after events have been processed, so the comparison is retried for
    // a while instead of being made once.
    QTRY_COMPARE(QApplication::activePopupWidget(), file);
    QCOMPARE(frame->menuBar()->activeAction()->text(), QStringLiteral("Файл"));
    // The keys now work the menu: Right goes on to the next one.
    QTest::keyClick(file, Qt::Key_Right);
    QTRY_COMPARE(frame->menuBar()->activeAction()->text(), QStringLiteral("Настройка"));
    // After Right the open popup is no longer the first menu, so it is asked for again. Escape
    // closes it; a popup left open would keep taking the keyboard.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QVERIFY(fx.prompts.events.isEmpty());
}

void FrameTest::letterKeysAreKnownByTheirKeycodes_data() {
    QTest::addColumn<int>("keycode");
    QTest::addColumn<int>("letter");
    // The rows probe three runs of keys: 24 to 33 are the ten from Q to P, 38 to 46 the nine from
    // A to L, 52 to 58 the seven from Z to M, 26 letters in all. Codes just outside, such as 23,
    // 34, 47 and 59, must give Key_unknown, which catches a run that is one too long.
    QTest::newRow("Tab, before the first row") << 23 << int(Qt::Key_unknown);
    QTest::newRow("Q, first of the upper row") << 24 << int(Qt::Key_Q);
    QTest::newRow("P, last of it") << 33 << int(Qt::Key_P);
    QTest::newRow("[ after it") << 34 << int(Qt::Key_unknown);
    QTest::newRow("A") << 38 << int(Qt::Key_A);
    // The code tells the key's place and not the character typed: 40 is two after A at 38, so it
    // is D even when the layout makes it a Cyrillic letter.
    QTest::newRow("D, В on a Russian layout") << 40 << int(Qt::Key_D);
    QTest::newRow("L") << 46 << int(Qt::Key_L);
    QTest::newRow("; after it") << 47 << int(Qt::Key_unknown);
    QTest::newRow("Z") << 52 << int(Qt::Key_Z);
    QTest::newRow("M") << 58 << int(Qt::Key_M);
    QTest::newRow(", after it") << 59 << int(Qt::Key_unknown);
    QTest::newRow("none") << 0 << int(Qt::Key_unknown);
}

void FrameTest::letterKeysAreKnownByTheirKeycodes() {
    QFETCH(int, keycode);
    QFETCH(int, letter);
    QCOMPARE(int(ui::LatinLetterOfKey(static_cast<quint32>(keycode))), letter);
}

void FrameTest::editingKeysDoNothingInTheTextArea_data() {
    // Key and modifiers travel as int, a type the test columns know without registration, and are
    // cast back when the key is clicked.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier);
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier);
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier);
    QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << int(Qt::AltModifier);
    QTest::newRow("Ctrl+L") << int(Qt::Key_L) << int(Qt::ControlModifier);
    QTest::newRow("F6") << int(Qt::Key_F6) << int(Qt::NoModifier);
    QTest::newRow("Shift+F6") << int(Qt::Key_F6) << int(Qt::ShiftModifier);
}

void FrameTest::editingKeysDoNothingInTheTextArea() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    UiFixture fx;
    auto frame = fx.MakeFrame();
    ui::TextArea* area = frame->View()->TextControl();
    frame->View()->SetText("abc def");
    // Ctrl+Z would undo this typing, Ctrl+X and Shift+Delete cut the selection.
    area->setFocus();
    // SetText leaves the caret at the start, so without this move the typing would give "ghabc
    // def" and not the "abc defgh" expected below.
    area->moveCursor(QTextCursor::End);
    QTest::keyClicks(area, "gh");
    area->selectAll();
    // With everything selected and a known clipboard, a key that worked would show: a paste would
    // replace the text with "clip", a copy would put "abc defgh" on the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("clip"));

    QTest::keyClick(area, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(area->toPlainText(), QStringLiteral("abc defgh"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("clip"));
    // No key in the rows may set off a command that prompts, either.
    QVERIFY(fx.prompts.events.isEmpty());
}

void FrameTest::typingStillReachesTheTextArea() {
    UiFixture fx;
    auto frame = fx.MakeFrame();
    ui::TextArea* area = frame->View()->TextControl();
    area->setFocus();
    QVERIFY(!frame->View()->IsTextModified());
    QTest::keyClicks(area, "12");
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClicks(area, "3");
    // Return typed by hand comes out of GetText as CR LF, just like line ends passed in through
    // SetText.
    QCOMPARE(frame->View()->GetText(), std::string("12\r\n3"));
    QVERIFY(frame->View()->IsTextModified());
}

void FrameTest::modifiedFlagFollowsTextNotFont() {
    UiFixture fx;
    auto frame = fx.MakeFrame();
    ui::ReportView* view = frame->View();
    QVERIFY(!view->IsTextModified());
    view->SetText("same");
    QVERIFY(view->IsTextModified());
    view->ClearTextModified();
    QFont bigger = view->TextControl()->font();
    // The size is set in pixels because pixelSize() gives -1 for a font whose size was set in
    // points, and the check below reads it back in pixels.
    bigger.setPixelSize(31);
    fx.prompts.fontAnswers.push_back(bigger);
    ChooseMenuItem(*frame, "actionFont");
    QCOMPARE(view->TextControl()->font().pixelSize(), 31);
    QVERIFY(!view->IsTextModified());
    // Setting the text already shown still raises the flag: it records that text was set, not that
    // it differs.
    view->SetText("same");
    QVERIFY(view->IsTextModified());
}

void FrameTest::textLineEnds_data() {
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<QByteArray>("got");
    QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
    // A CR LF pair counts as one line end. If CR and LF were converted one by one, the two line
    // ends here would come back as four.
    QTest::newRow("CR LF") << QByteArray("a\r\n\r\nb") << QByteArray("a\r\n\r\nb");
    // The length 5 is given because the constructor would otherwise stop at the zero byte and the
    // row would test plain "ab".
    QTest::newRow("zero byte ends the text") << QByteArray("ab\0cd", 5) << QByteArray("ab");
    // The byte A0 is a non-breaking space, which Qt's toPlainText turns into an ordinary one.
    // GetText has to return it unchanged, so it cannot rely on that call alone.
    QTest::newRow("cp1251 letters") << QByteArray("\xCE\xEA \xA0.") << QByteArray("\xCE\xEA \xA0.");
}

void FrameTest::textLineEnds() {
    QFETCH(QByteArray, set);
    QFETCH(QByteArray, got);
    UiFixture fx;
    auto frame = fx.MakeFrame();
    frame->View()->SetText(set.toStdString());
    QCOMPARE(QByteArray::fromStdString(frame->View()->GetText()), got);
}

void FrameTest::textReplacedByOneThatGrowsFromIt_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("a report grown by a line") << QByteArray("prog\n  1  10  Ok!   \n")
                                              << QByteArray("prog\n  1  10  Ok!   \n  2   0  x\n");
    QTest::newRow("the same text") << QByteArray("prog\nline") << QByteArray("prog\nline");
    QTest::newRow("a line ended") << QByteArray("a") << QByteArray("a\nb");
    // The reverse of growing: the new text is the beginning of the shown one, so there is
    // something to remove and nothing to append.
    QTest::newRow("a shorter text") << QByteArray("a\nb\nc") << QByteArray("a\nb");
    // Non-breaking and plain blanks look alike; the new text's blank counts.
    QTest::newRow("a blank for a non-breaking one") << QByteArray("a\xA0") << QByteArray("a b");
}

// Whether the new text extends the shown one or not, it ends as the whole
// text, modified, with the caret at its start and shown from its top (at the
// latest when the window's events are processed).
void FrameTest::textReplacedByOneThatGrowsFromIt() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    UiFixture fx;
    auto frame = fx.MakeFrame();
    ui::ReportView* view = frame->View();
    ui::TextArea* area = view->TextControl();
    // The fifty line ends first fill the area with a longer text that the next SetText does not
    // extend, so the starting text arrives by a real replacement.
    view->SetText(std::string(50, '\n') + before.toStdString());
    view->SetText(before.toStdString());
    // Caret and flag are put where SetText must not leave them. Otherwise the checks for position
    // 0 and for the modified state could pass without SetText doing anything.
    area->moveCursor(QTextCursor::End);
    view->ClearTextModified();
    view->SetText(after.toStdString());
    // replace() changes the local variable itself, so it has to come after the SetText that uses
    // it. It suits rows with bare LF only; a CR LF in a row would become CR CR LF.
    QCOMPARE(QByteArray::fromStdString(view->GetText()), after.replace("\n", "\r\n"));
    QVERIFY(view->IsTextModified());
    QCOMPARE(area->textCursor().position(), 0);
    QTRY_COMPARE(area->verticalScrollBar()->value(), 0);
}

// The shown line at the top of the area: its text, and how far its top lies
// above the area's top edge (0 or less: it shows whole).
static QPair<QString, int> TopLine(ui::TextArea* area) {
    // At a line's very top the point belongs to the end of the line above.
    QTextCursor top = area->cursorForPosition(QPoint(0, 1));
    // StartOfLine and EndOfLine work on shown lines, so each piece of a wrapped line is found
    // separately.
    top.movePosition(QTextCursor::StartOfLine);
    QTextCursor line = top;
    line.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    // cursorRect counts from the top of the visible area, so a line that starts 8 pixels above the
    // edge has top -8 and gives 8.
    return {line.selectedText(), -area->cursorRect(top).top()};
}

// Where the text is shown from first is told in lines of the font in use, so
// that the rows hold whatever its height in pixels.
void FrameTest::scrollTextMovesWholeShownLines_data() {
    QTest::addColumn<int>("startLine");   // the line at the top first (0: the text's top)
    QTest::addColumn<bool>("cutInHalf");  // that line shown from its middle
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("top");  // the line at the top after the scroll
    QTest::newRow("from the top") << 0 << false << 2 << "line 2";
    QTest::newRow("from a line cut in half") << 1 << true << 2 << "line 3";
    QTest::newRow("a wrapped line counts its shown lines") << 0 << false << 5 << "wwww";
    QTest::newRow("up from a line") << 12 << false << -3 << "line 9";
    QTest::newRow("up from a line cut in half") << 12 << true << -3 << "line 9";
    QTest::newRow("twice") << 0 << false << 4 << "wwww";
    QTest::newRow("past the end") << 0 << false << 1000 << "";
}

void FrameTest::scrollTextMovesWholeShownLines() {
    QFETCH(int, startLine);
    QFETCH(bool, cutInHalf);
    QFETCH(int, lines);
    QFETCH(QString, top);
    UiFixture fx;
    auto frame = fx.MakeFrame();
    ui::ReportView* view = frame->View();
    ui::TextArea* area = view->TextControl();
    std::string text;
    for (int k = 0; k < 150; ++k) text += "line " + std::to_string(k) + "\n";
    // Line 4 wraps into three shown lines of "wwww...".
    const int perLine =
        area->viewport()->width() / QFontMetrics(area->font()).horizontalAdvance('w');
    text.replace(text.find("line 4"), 6, std::string(3 * perLine - perLine / 2, 'w'));
    view->SetText(text);
    if (startLine > 0) {
        QTextDocument* doc = area->document();
        const QRectF box =
            doc->documentLayout()->blockBoundingRect(doc->findBlockByNumber(startLine));
        // Layout and scroll bar both count in pixels here: a line with top 20 and height 20 is
        // shown from 30 when cut. The start lines used do not wrap, so the middle of the block is
        // the middle of a shown line.
        const qreal shownFrom = cutInHalf ? box.top() + box.height() / 2 : box.top();
        area->verticalScrollBar()->setValue(qRound(shownFrom));
    }
    // The comma keeps both steps under the if and in order: 4 / 2 = 2 lines are scrolled, then
    // lines becomes 2 for the call below. The tag is a char pointer, so comparing it with a
    // QByteArray compares the text and not addresses.
    if (QTest::currentDataTag() == QByteArray("twice")) view->ScrollText(lines / 2), lines /= 2;
    view->ScrollText(lines);
    const QPair<QString, int> shown = TopLine(area);
    QCOMPARE(shown.second, 0);  // the top line shows whole
    // Any text starts with an empty string, so the row past the end would prove nothing here and
    // is judged by its last line instead.
    if (!top.isEmpty()) {
        QVERIFY2(shown.first.startsWith(top), qPrintable(shown.first));
        return;
    }
    // At the end the last line shows too, as far as the scroll bar reaches.
    QTextCursor last(area->document());
    last.movePosition(QTextCursor::End);
    last.movePosition(QTextCursor::PreviousBlock);  // the text ends with a line end
    QCOMPARE(last.block().text(), QStringLiteral("line 149"));
    QVERIFY(area->cursorRect(last).bottom() < area->viewport()->height());
}

void FrameTest::layoutGivesTheStripFifteenPixels_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("textHeight");
    QTest::newRow("100") << 100 << 85;
    // 10 - 15 is negative, so the text height stops at 0, while the strip keeps its 15 pixels and
    // starts at -5, above the view's top edge.
    QTest::newRow("10") << 10 << 0;
}

void FrameTest::layoutGivesTheStripFifteenPixels() {
    QFETCH(int, height);
    QFETCH(int, textHeight);
    UiFixture fx;
    ui::ReportView view(fx.doc, fx.prompts);
    view.show();
    view.resize(300, height);
    // Lets pending resize and layout events run before the geometry is read.
    QCoreApplication::processEvents();
    QCOMPARE(view.TextControl()->geometry(), QRect(0, 0, 300, textHeight));
    QCOMPARE(view.ProgressControl()->geometry(), QRect(0, height - 15, 300, 15));
}

void FrameTest::stripShowsThePartOfTheRangeDone_data() {
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("donePercent");
    QTest::newRow("nothing yet") << 0 << 4 << 0 << 0;
    QTest::newRow("one of four") << 0 << 4 << 1 << 25;
    // The share is counted from the low end: one step from 2 in the range 2 to 3 is all of it, not
    // a third.
    QTest::newRow("a one-test run of test 3") << 2 << 3 << 1 << 100;
    // Steps one and two reach the end at 2; the third goes past it and the strip is empty again.
    QTest::newRow("past the end starts over") << 0 << 2 << 3 << 0;
}

// The strip, as painted: the part done in the highlight colour, the rest in
// the base colour, inside its border.
void FrameTest::stripShowsThePartOfTheRangeDone() {
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, steps);
    QFETCH(int, donePercent);
    UiFixture fx;
    ui::ReportView view(fx.doc, fx.prompts);
    // 402 leaves 400 pixels inside the border, so each percent is exactly 4 pixels wide.
    view.resize(402, 100);
    view.show();
    view.SetProgressRange(uint16_t(low), uint16_t(high));
    view.SetProgressPos(low);
    for (int k = 0; k < steps; ++k) view.StepProgress();
    const QImage shown = view.ProgressControl()->grab().toImage();
    const QColor done = view.palette().color(QPalette::Highlight);
    const QColor rest = view.palette().color(QPalette::Base);
    const int doneEnd = 1 + 400 * donePercent / 100;  // inside the 1-pixel border
    // Samples a row near the middle of the 15 pixel strip, every 7 pixels from 1 to 400. At 25
    // percent doneEnd is 101, so 99 must be highlighted and 106 not; the edge is checked to within
    // 7 pixels.
    for (int x = 1; x < 401; x += 7) QCOMPARE(shown.pixelColor(x, 7), x < doneEnd ? done : rest);
}

void FrameTest::closingRightAfterStartAsksNothing() {
    UiFixture fx;
    auto frame = fx.MakeFrame();
    QVERIFY(frame->close());
    QVERIFY(fx.prompts.events.isEmpty());
}

void FrameTest::closingAfterProtocolReadAsksToSave() {
    UiFixture fx;
    // The first byte of the file is the length of the text, here 2.
    fx.WriteFile(QStringLiteral("old.res"), "\x02ok");
    auto frame = fx.MakeFrame();
    fx.prompts.fileAnswers.push_back(fx.Path("old.res"));
    ChooseMenuItem(*frame, "actionReadProtocol");
    QCOMPARE(frame->View()->TextControl()->toPlainText(), QStringLiteral("ok"));
    fx.prompts.yesNoAnswers[Prompt::SaveWindowText].push_back(BoxAnswer::Yes);
    // Answering Yes leads on to a file dialog, so a single close needs two queued answers.
    fx.prompts.fileAnswers.push_back(fx.Path("closing.res"));
    frame->close();
    QCOMPARE(fx.prompts.messages.size(), 1);
    QCOMPARE(fx.prompts.messages[0].prompt, Prompt::SaveWindowText);
    QCOMPARE(fx.prompts.messages[0].text, QStringLiteral("Сохранить содержимое окна?"));
    QCOMPARE(fx.prompts.messages[0].type, kBoxYesNo);
    QCOMPARE(fx.ReadFile("closing.res"), QByteArray("\x02ok"));
}

void FrameTest::protocolWriteAndReadBack() {
    UiFixture fx;
    auto frame = fx.MakeFrame();
    fx.doc.programName = "a.exe";
    // 300 letters take the text beyond 255 bytes, more than a single length byte can express.
    const std::string text = "\xD2\xE5\xF1\xF2 1\n" + std::string(300, 'x');
    frame->View()->SetText(text);
    fx.prompts.fileAnswers.push_back(fx.Path("p.res"));
    ChooseMenuItem(*frame, "actionWriteProtocol");
    QCOMPARE(fx.prompts.fileRequests.last().initialName, QStringLiteral("a.exe.res"));
    const std::string stored = "\xD2\xE5\xF1\xF2 1\r\n" + std::string(300, 'x');
    QCOMPARE(fx.ReadFile("p.res"), QByteArray::fromStdString(EncodeProtocol(stored)));
    QVERIFY(frame->View()->IsTextModified());  // writing leaves the flag

    // A second window on the same fixture starts with an empty area, so the text found in it must
    // have come from the file.
    auto next = fx.MakeFrame();
    fx.prompts.fileAnswers.push_back(fx.Path("p.res"));
    ChooseMenuItem(*next, "actionReadProtocol");
    QCOMPARE(fx.prompts.fileRequests.last().initialName, QStringLiteral("*.res"));
    QCOMPARE(next->View()->GetText(), stored);
    QVERIFY(next->View()->IsTextModified());
    // Cancelling the save dialog writes nothing but still captures the text.
    next->View()->SetText("later");
    // A null string stands for a cancelled file dialog. The text is copied into the document
    // before the dialog opens, so cancelling does not bring the earlier protocolText back.
    fx.prompts.fileAnswers.push_back(QString());
    ChooseMenuItem(*next, "actionWriteProtocol");
    QCOMPARE(fx.doc.protocolText, std::string("later"));
    QCOMPARE(fx.prompts.unanswered, 0);
}

void FrameTest::protocolWriteRefusesTextOutsideCp1251() {
    UiFixture fx;
    auto frame = fx.MakeFrame();
    fx.doc.protocolText = "before";
    // Goes straight to the widget, because SetText takes cp1251 bytes and the snowman has none.
    frame->View()->TextControl()->setPlainText(QStringLiteral("snow ☃"));
    ChooseMenuItem(*frame, "actionWriteProtocol");
    QCOMPARE(fx.prompts.messages.size(), 1);
    QVERIFY(fx.prompts.messages[0].text.contains(QStringLiteral("1251")));
    // The text is checked before the dialog opens and before it is captured: no file is asked for,
    // and unlike after a cancel the document keeps its old text.
    QVERIFY(fx.prompts.fileRequests.isEmpty());
    QCOMPARE(fx.doc.protocolText, std::string("before"));
}

void FrameTest::badProtocolFileIsReportedAndChangesNothing() {
    UiFixture fx;
    // The length byte promises five bytes and only two follow. The literal is split because a and
    // b are hex digits and would otherwise be read as part of the escape.
    fx.WriteFile(QStringLiteral("short.res"),
                 "\x05"
                 "ab");
    auto frame = fx.MakeFrame();
    frame->View()->SetText("kept");
    frame->View()->ClearTextModified();
    // One answer for each of the two reads below, used in this order.
    fx.prompts.fileAnswers = {fx.Path("short.res"), fx.Path("missing.res")};
    ChooseMenuItem(*frame, "actionReadProtocol");
    ChooseMenuItem(*frame, "actionReadProtocol");
    QCOMPARE(fx.prompts.messages.size(), 2);
    QCOMPARE(fx.prompts.messages[0].text,
             QStringLiteral("Attempted to access an unnamed file past its end."));
    QCOMPARE(fx.prompts.messages[0].type, kBoxError);
    QCOMPARE(fx.prompts.messages[0].prompt, Prompt::FileProblem);
    QCOMPARE(fx.prompts.messages[1].text, fx.Path("missing.res") + " was not found.");
    QCOMPARE(frame->View()->TextControl()->toPlainText(), QStringLiteral("kept"));
    QVERIFY(!frame->View()->IsTextModified());
}

void FrameTest::saveBeforeAnyProtocolWritesEmptyTextAndOpenDoesNotShowIt() {
    UiFixture fx;
    auto frame = fx.MakeFrame();
    fx.prompts.fileAnswers.push_back(fx.Path("doc.res"));
    QTest::keyClick(frame->View()->TextControl(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fx.prompts.fileRequests.last().title, QStringLiteral("Save As"));
    QCOMPARE(fx.prompts.fileRequests.last().initialName, QStringLiteral("Untitled"));
    QCOMPARE(fx.prompts.fileRequests.last().filter, QStringLiteral("All Files (*.*)"));
    // An empty text is stored as a single zero length byte.
    QCOMPARE(fx.ReadFile("doc.res"), QByteArray(1, '\0'));

    fx.WriteFile(QStringLiteral("other.res"), "\x03xyz");
    frame->View()->SetText("shown");
    fx.prompts.fileAnswers.push_back(fx.Path("other.res"));
    QTest::keyClick(frame->View()->TextControl(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(fx.prompts.fileRequests.last().title, QStringLiteral("Open"));
    QCOMPARE(fx.doc.protocolText, std::string("xyz"));
    // Ctrl+O changes only the document, whereas the menu's protocol read also puts the text into
    // the area.
    QCOMPARE(frame->View()->TextControl()->toPlainText(), QStringLiteral("shown"));
    // Saving and opening both enter the list, newest first.
    QCOMPARE(fx.recent.Files(), (QStringList{fx.Path("other.res"), fx.Path("doc.res")}));
    // The document now has a file: Ctrl+S writes it without asking.
    QTest::keyClick(frame->View()->TextControl(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fx.prompts.fileRequests.size(), 2);
    // Ctrl+S writes protocolText and does not capture the area first; otherwise the file would now
    // hold "shown".
    QCOMPARE(fx.ReadFile("other.res"), QByteArray("\x03xyz"));
    // A file that ends early is the framework's "Unexpected file format.".
    fx.WriteFile(QStringLiteral("bad.res"), "\x09xy");
    fx.prompts.fileAnswers.push_back(fx.Path("bad.res"));
    QTest::keyClick(frame->View()->TextControl(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(fx.prompts.messages.last().text, QStringLiteral("Unexpected file format."));
    // The same kind of short file read through the menu gives an error box with other words, see
    // badProtocolFileIsReportedAndChangesNothing; the two ways of reading report separately.
    QCOMPARE(fx.prompts.messages.last().type, kBoxWarning);
    QCOMPARE(fx.doc.protocolText, std::string("xyz"));

    fx.recent.Save();
    // A fresh list can know the files only from what Save stored, so equality proves the round
    // trip, order included.
    ui::RecentFileList reread;
    reread.Load();
    QCOMPARE(reread.Files(), fx.recent.Files());
}

void FrameTest::helpAndAboutBoxes() {
    UiFixture fx;
    auto frame = fx.MakeFrame();
    QStringList lines;
    QString aboutText;
    fx.prompts.dialogScripts.push_back([&](QDialog& help) {
        // Labels are gathered in number order and missing numbers are skipped. Looking up to 20
        // lets the count of 14 below also notice lines added later.
        for (int i = 1; i <= 20; ++i)
            if (auto* line = help.findChild<QLabel*>(QStringLiteral("line%1").arg(i)))
                lines << line->text();
        QTest::keyClick(&help, Qt::Key_Return);
        // A failing QVERIFY leaves only this lambda; the test is marked failed but goes on to the
        // about box.
        QVERIFY(!help.isVisible());
    });
    fx.prompts.dialogScripts.push_back([&](QDialog& about) {
        aboutText = about.findChild<QLabel*>(QStringLiteral("version"))->text();
    });
    ChooseMenuItem(*frame, "actionHelp");
    ChooseMenuItem(*frame, "actionAbout");
    QCOMPARE(fx.prompts.events, (QStringList{"dialog:О файле настройки", "dialog:О программе"}));
    QCOMPARE(lines.size(), 14);
    QCOMPARE(lines[6],
             QStringLiteral("Файл настройки является текстовым и имеет следующую структуру:"));
    QCOMPARE(
        lines[13],
        QStringLiteral("<Имя вх. тестового файла N> <Имя файла с решением N> <Баллов за тест N>"));
    QCOMPARE(aboutText, QStringLiteral("Version 8.7"));
}

// Supplies main() with an application object and runs the slots. The moc output is included at the
// end because the Q_OBJECT class lives in this source file and must be defined before it.
QTEST_MAIN(FrameTest)
#include "frame_test.moc"
