// The parameters dialog: its handlers and the exchange between its fields and
// its controls, driven through the real controls.
#include "ui/params_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "engine/message_box.h"
#include "ui/dialog_int.h"
#include "ui/qt_text.h"
#include "ui/report_view.h"
#include "ui/text_area.h"
#include "ui/ui_prompts.h"
#include "ui/up_down.h"
#include "ui_fixture.h"

using engine::kBoxOk;
using engine::kBoxWarning;
using engine::ProgramKind;
using engine::Prompt;

// The tests that open the dialog queue their chooser answers and a script first and only then give
// the command. The script works the controls while the dialog is open and copies what it sees into
// locals, which are checked once the command has returned. A slot ending in _data feeds its rows
// to the slot of the same name without the ending.
class ParamsDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void integerBoxRule_data();
    void integerBoxRule();
    void badNumberKeepsTheDialogOpen();
    void choosingAProgramFillsItsBoxAndRereadsTheSettings();
    void kindButtons();
    void spinnerStartsAtOneWhateverTheBoxHeld();
    void noSettingsFileSelectsNothing();
    void f2OpensTheChooserBeforeTheDialog();
    void choosersTakeANameThatDoesNotExist();
    void choosingInTheListReadsThatFile();
    void textTypedIntoTheListChoosesNothing_data();
    void textTypedIntoTheListChoosesNothing();
    void aRefusedSettingsFileIsNamedAndChangesNothing_data();
    void aRefusedSettingsFileIsNamedAndChangesNothing();
    void theDialogOpensOnTheFileInForce();
    void aBrokenFileFirstInTheListIsPassedOver_data();
    void aBrokenFileFirstInTheListIsPassedOver();
    void cancelLeavesTheTaskInForce();
};

// Looks a control up by its object name, such as box1007 or button1. Name and type must both
// match, since findChild gives null otherwise and the callers use the result at once.
template <typename T>
static T* Control(QDialog& dialog, const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

// On the refused rows the value column is only a filler: integerBoxRule looks at it just for
// accepted text. The last three rows stand at the two ends of a 32-bit int and one step past the
// upper end.
void ParamsDialogTest::integerBoxRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("blanks and tabs") << " \t7\t " << true << 7;
    QTest::newRow("signed") << "-15" << true << -15;
    QTest::newRow("plus") << "+3" << true << 3;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("zeros") << "007" << true << 7;
    QTest::newRow("minus zero") << "-0" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("trailing letter") << "12a" << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // 2147483648 does not fit an int, so the number is written as a long long, negated, and cast
    // back. The cast also gives the cell the int type its column was declared with, which Qt Test
    // insists on.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("too large") << "2147483648" << false << 0;
}

void ParamsDialogTest::integerBoxRule() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, value);
    // A marker that no row uses as its value. A refusal must leave the output alone: for "12a" the
    // parser returns false and got is still 12345, while for "007" it becomes 7.
    int got = 12345;
    QCOMPARE(ui::ParseDialogInt(text, got), accepted);
    QCOMPARE(got, accepted ? value : 12345);
}

// Empties the box of the test count and presses OK. A program is chosen first, so that the number
// is what stands in the way of OK.
void ParamsDialogTest::badNumberKeepsTheDialogOpen() {
    UiFixture fx;
    fx.WriteTask({{"1\n", "1\n"}});
    auto frame = fx.MakeFrame();
    bool openAfterOk = false;
    bool focused = false;
    fx.prompts.fileAnswers.push_back(fx.Contestant());
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        Control<QPushButton>(dialog, "button1002")->click();
        Control<QLineEdit>(dialog, "box1009")->setText(QString());
        Control<QPushButton>(dialog, "button1")->click();
        // click() runs the handlers before it returns, so an accepted dialog would already be
        // hidden here. Both facts have to be taken inside the script, before the Cancel below
        // closes the dialog.
        openAfterOk = dialog.isVisible();
        focused = dialog.focusWidget() == Control<QLineEdit>(dialog, "box1009");
        Control<QPushButton>(dialog, "button1011")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QVERIFY(openAfterOk);
    QVERIFY(focused);
    QCOMPARE(fx.prompts.MessageTexts(), QStringList{QStringLiteral("Enter an integer.")});
    QCOMPARE(fx.prompts.messages[0].type, kBoxWarning);
    QCOMPARE(fx.prompts.messages[0].prompt, Prompt::BadInteger);
    QVERIFY(!fx.doc.paramsReady);  // cancelled: the document is unchanged
    QCOMPARE(ui::FromCp1251(fx.doc.programPath), QStringLiteral("Файл не задан"));
}

// Choosing a program also rereads the settings file, so whatever was typed into the boxes before
// is replaced by the file's values, and OK then stores program, folder and tests in the document.
void ParamsDialogTest::choosingAProgramFillsItsBoxAndRereadsTheSettings() {
    UiFixture fx;
    fx.WriteTask({{"1\n", "1\n"}, {"2\n", "2\n"}}, 7);
    auto frame = fx.MakeFrame();
    QString programBox;
    QString inputBox;
    QString countBox;
    QString timeBox;
    fx.prompts.fileAnswers.push_back(fx.Contestant());
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        // Both typed values have to disappear when the program is chosen: typed.in turns back into
        // task.in, and 99 into 2, the number of tests written above.
        Control<QLineEdit>(dialog, "box1005")->setText(QStringLiteral("typed.in"));
        Control<QLineEdit>(dialog, "box1009")->setText(QStringLiteral("99"));
        Control<QPushButton>(dialog, "button1002")->click();
        programBox = Control<QLineEdit>(dialog, "box1001")->text();
        inputBox = Control<QLineEdit>(dialog, "box1005")->text();
        countBox = Control<QLineEdit>(dialog, "box1009")->text();
        timeBox = Control<QLineEdit>(dialog, "box1007")->text();
        Control<QPushButton>(dialog, "button1")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QCOMPARE(fx.prompts.fileRequests.size(), 1);
    QCOMPARE(fx.prompts.fileRequests[0].initialName, QStringLiteral("*.exe"));
    QCOMPARE(programBox, fx.Contestant());
    QCOMPARE(inputBox, QStringLiteral("task.in"));
    QCOMPARE(countBox, QStringLiteral("2"));
    QCOMPARE(timeBox, QStringLiteral("7"));
    QCOMPARE(fx.doc.programName, std::string("contestant"));
    // The work folder is kept with its closing slash, hence the one added to the fixture's path.
    QCOMPARE(std::string(fx.doc.workFolder), (fx.Path(QString()) + "/").toStdString());
    // Tests are counted from zero, so Test(1) is the second one.
    QCOMPARE(fx.doc.task.Test(1).input, std::string("t2.in"));
    QVERIFY(fx.doc.paramsReady);
}

// Follows the program box, the interpreter box and the interpreter's chooser button while the kind
// is switched. Switching clears the program but leaves the interpreter's path, and the button is
// enabled only while radio1013 is selected.
void ParamsDialogTest::kindButtons() {
    UiFixture fx;
    fx.WriteTask({{"1\n", "1\n"}});
    auto frame = fx.MakeFrame();
    // Written straight into the document, before the dialog opens: the first entry of seen shows
    // that the dialog takes its starting values from there.
    fx.doc.programPath = "/bin/prog";
    fx.doc.interpreterPath = "/usr/bin/python3";
    QStringList seen;
    // One entry reads program|interpreter|on or off, the last part telling whether button1029 can
    // be pressed.
    auto state = [&](QDialog& dialog) {
        seen << Control<QLineEdit>(dialog, "box1001")->text() + "|" +
                    Control<QLineEdit>(dialog, "box1028")->text() + "|" +
                    (Control<QPushButton>(dialog, "button1029")->isEnabled() ? "on" : "off");
    };
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        state(dialog);
        Control<QRadioButton>(dialog, "radio1013")->click();
        state(dialog);
        Control<QRadioButton>(dialog, "radio1012")->click();
        state(dialog);
        auto* dlg = static_cast<ui::ParamsDialog*>(&dialog);
        // The program box is already empty after the first switch. Giving it a new path here makes
        // the last entry meaningful: its empty first part shows that the switch cleared /bin/again
        // too.
        dlg->programPath = "/bin/again";
        dlg->ShowMembers();
        Control<QRadioButton>(dialog, "radio1013")->click();  // already selected before
        Control<QRadioButton>(dialog, "radio1013")->click();
        state(dialog);
        Control<QPushButton>(dialog, "button1")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QCOMPARE(seen, (QStringList{"/bin/prog|/usr/bin/python3|off", "|/usr/bin/python3|on",
                                "|/usr/bin/python3|off", "|/usr/bin/python3|on"}));
    // OK right after the program was cleared stores nothing but the switch.
    QVERIFY(!fx.doc.paramsReady);
    // The cleared box did not reach the document, which still has the path it was given before the
    // dialog opened.
    QCOMPARE(fx.doc.programPath, std::string("/bin/prog"));
    QCOMPARE(fx.doc.programKind, ProgramKind::Executable);
}

// The spinner counts by a position of its own and does not read the box. From the file's 9, a step
// up shows 1 and not 10, a step down stays at 1, the lowest value, and two Up keys go through 2 to
// 3.
void ParamsDialogTest::spinnerStartsAtOneWhateverTheBoxHeld() {
    UiFixture fx;
    fx.WriteTask({{"1\n", "1\n"}}, 9);
    auto frame = fx.MakeFrame();
    QStringList shown;
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        auto* box = Control<QLineEdit>(dialog, "box1007");
        shown << box->text();
        Control<ui::UpDown>(dialog, "spin1008")->Step(+1);
        shown << box->text();
        Control<ui::UpDown>(dialog, "spin1008")->Step(-1);
        shown << box->text();
        box->setFocus();
        // The keys go to the edit box, not to the spinner, yet they carry on from the spinner's
        // position: 1, then 2, then 3.
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Up);
        shown << box->text();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QCOMPARE(shown, (QStringList{"9", "1", "1", "3"}));
}

void ParamsDialogTest::noSettingsFileSelectsNothing() {
    UiFixture fx;
    auto frame = fx.MakeFrame();
    // Starts at -1, which no count can be, so a script that did not run cannot pass for an empty
    // list.
    int listed = -1;
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        listed = Control<QComboBox>(dialog, "list1023")->count();
        Control<QPushButton>(dialog, "button1011")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QCOMPARE(listed, 0);
    // lastChoice counts the files of the list from one: other tests here find 1 for the first file
    // and 2 for the second. So 0 stands for no file chosen.
    QCOMPARE(frame->View()->Parameters().lastChoice, 0);
    QCOMPARE(fx.prompts.MessageTexts(),
             QStringList{QStringLiteral("Нет файла с настройками\n") + fx.Path(QString()) + "/"});
}

// F2 asks for the program before the dialog appears, and a cancelled chooser does not keep the
// dialog from opening. The order is read from the recorded events, where the chooser must come
// first.
void ParamsDialogTest::f2OpensTheChooserBeforeTheDialog() {
    UiFixture fx;
    fx.WriteTask({{"1\n", "1\n"}});
    auto frame = fx.MakeFrame();
    // A text the dialog would not show, so that a script that did not run is told from one that
    // found the box empty.
    QString programBox = QStringLiteral("unset");
    fx.prompts.fileAnswers.push_back(QString());  // the chooser is cancelled
    fx.prompts.dialogScripts.push_back(
        [&](QDialog& dialog) { programBox = Control<QLineEdit>(dialog, "box1001")->text(); });
    QTest::keyClick(frame->View()->TextControl(), Qt::Key_F2);
    QCOMPARE(fx.prompts.events, (QStringList{"open:*.exe", "dialog:Параметры тестирования"}));
    QCOMPARE(programBox, QStringLiteral("Файл не задан"));  // a new document's
    // The menu command opens no chooser.
    fx.prompts.dialogScripts.push_back([](QDialog&) {});
    ChooseMenuItem(*frame, "actionParameters");
    // Still the single request that F2 made, so the menu command has added none.
    QCOMPARE(fx.prompts.fileRequests.size(), 1);
}

// The real open dialog of a request, given name and OK until it closes. A
// dialog that refuses the name shows a box of its own, which is closed, and
// is then cancelled, so the answer is empty.
static QString RealOpenDialogAnswer(const ui::FileRequest& request, const QString& name) {
    // Declared before the timer, as tries is, so both outlive it: locals go in reverse order, and
    // the timer's handler refers to them.
    bool refused = false;
    int tries = 0;
    QTimer timer;
    // OpenFile does not return until its dialog closes, so the dialog has to be worked from inside
    // its own event loop. The timer does that: at each tick it takes the topmost modal window,
    // either the file dialog or the box that a refusal has put over it.
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            refused = true;
            box->close();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // After a refusal the next tick cancels the dialog. The count is a way out if the
            // dialog neither closes nor complains: 500 ticks of 10 ms are about five seconds,
            // after which it is cancelled and the test fails on an empty answer instead of
            // hanging.
            if (refused || ++tries > 500) return dialog->reject();
            // Typed into its name box, as the user does (selectFile leaves a
            // box that has the keyboard alone).
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // fileNameEdit is the object name in Qt's own file dialog. Without such a box no name
            // can be given, so the dialog is cancelled rather than left open.
            if (box == nullptr) return dialog->reject();
            box->setText(name);
            // As its OK button does; queued, since a refusal opens a box of its own.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    timer.start(10);
    // The real prompts, not the fixture's, which only record a request and hand back a queued
    // answer.
    ui::QtPrompts prompts;
    return prompts.OpenFile(nullptr, request);
}

// The program and interpreter choosers do not insist that the named file
// exists, as a program about to be built does not yet.
void ParamsDialogTest::choosersTakeANameThatDoesNotExist() {
    // Works in two steps: the dialog's two chooser buttons are pressed with both answers
    // cancelled, just to record their requests, and then each recorded request is played through
    // the real open dialog with the name of a missing file.
    UiFixture fx;
    fx.WriteTask({{"1\n", "1\n"}});
    auto frame = fx.MakeFrame();
    fx.prompts.fileAnswers = {QString(), QString()};  // both cancelled
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        // The interpreter's button is disabled until this kind is selected, and click() on a
        // disabled button does nothing, so only one request would be recorded.
        Control<QRadioButton>(dialog, "radio1013")->click();
        Control<QPushButton>(dialog, "button1029")->click();
        Control<QPushButton>(dialog, "button1002")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QCOMPARE(fx.prompts.events.filter(QStringLiteral("open:")).size(), 2);
    const QString missing = fx.Path(QStringLiteral("not-built-yet"));
    for (const ui::FileRequest& request : fx.prompts.fileRequests)
        QCOMPARE(RealOpenDialogAnswer(request, missing), missing);
    // A document to open must exist.
    ui::FileRequest protocol{QStringLiteral("Open"), QStringLiteral("*.res"), QString()};
    // The counterpart that gives the loop above its weight: the same missing name in a request for
    // a document is refused, so the real dialog does check names unless the request lets it off.
    QCOMPARE(RealOpenDialogAnswer(protocol, missing), QString());
}

void ParamsDialogTest::choosingInTheListReadsThatFile() {
    UiFixture fx;
    // The settings format used throughout: the number of tests and the time limit in seconds, the
    // input and the output name of the task, then a line for each test with input file, answer
    // file, points and group. Here that is one test, 2 seconds, 5 points, group 0.
    fx.WriteFile(QStringLiteral("a.prm"), "1 2\na.in\na.out\nta.in ta.ans 5 0\n");
    fx.WriteFile(QStringLiteral("b.prm"),
                 "2 3\nb.in\nb.out\ntb1.in tb1.ans 6 0\ntb2.in tb2.ans 7 0\n");
    auto frame = fx.MakeFrame();
    QStringList shown;
    fx.prompts.fileAnswers.push_back(fx.Contestant());
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        Control<QPushButton>(dialog, "button1002")->click();
        auto* list = Control<QComboBox>(dialog, "list1023");
        shown << list->currentText() << Control<QLineEdit>(dialog, "box1005")->text();
        Control<QLineEdit>(dialog, "box1005")->setText(QStringLiteral("typed.in"));
        list->setFocus();
        // A key press takes the user's way: QComboBox emits activated for it, which a call of
        // setCurrentIndex does not do.
        QTest::keyClick(list, Qt::Key_Down);
        shown << list->currentText();
        // In this order the boxes hold the input name, the output name, the seconds and the number
        // of tests, so b.prm gives b.in, b.out, 3 and 2. The typed.in from above must be gone.
        for (const char* box : {"box1005", "box1010", "box1007", "box1009"})
            shown << Control<QLineEdit>(dialog, box)->text();
        Control<QPushButton>(dialog, "button1")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QCOMPARE(shown, (QStringList{"a.prm", "a.in", "b.prm", "b.in", "b.out", "3", "2"}));
    QCOMPARE(fx.doc.lastChoice, 2);
    QCOMPARE(fx.doc.task.Test(1).input, std::string("tb2.in"));
    QCOMPARE(fx.doc.task.Test(1).points, 7);
}

// b.prm is exactly the name of the second entry and b the beginning of it, the texts an editable
// list could most easily take for a choice.
void ParamsDialogTest::textTypedIntoTheListChoosesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");  // else the list loses the focus
    QTest::newRow("whole name, Enter") << "b.prm" << true;
    QTest::newRow("whole name, focus leaves") << "b.prm" << false;
    QTest::newRow("beginning of a name, Enter") << "b" << true;
}

// Only a choice in the list reads a settings file; what is typed into the
// list's edit field selects no entry and rereads nothing.
void ParamsDialogTest::textTypedIntoTheListChoosesNothing() {
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    UiFixture fx;
    fx.WriteFile(QStringLiteral("a.prm"), "1 2\na.in\na.out\nt1.in t1.ans 5 0\n");
    fx.WriteFile(QStringLiteral("b.prm"), "1 3\nb.in\nb.out\nt1.in t1.ans 5 0\n");
    auto frame = fx.MakeFrame();
    // currentIndex() gives -1 when nothing is selected, so -2 is left to mean that the script did
    // not run.
    int selected = -2;
    QString inputBox;
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        auto* list = Control<QComboBox>(dialog, "list1023");
        list->setFocus();
        // With the old text selected, the keys replace a.prm instead of being added to it.
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), typed);
        // The two ways in which a line edit finishes its editing: Return, and the loss of the
        // focus. Neither may move the list off entry 0.
        if (enter)
            QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        else
            Control<QLineEdit>(dialog, "box1005")->setFocus();
        selected = list->currentIndex();
        inputBox = Control<QLineEdit>(dialog, "box1005")->text();
        Control<QPushButton>(dialog, "button1011")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QCOMPARE(selected, 0);
    QCOMPARE(inputBox, QStringLiteral("a.in"));
    QCOMPARE(frame->View()->Parameters().lastChoice, 1);
    QVERIFY(fx.prompts.messages.isEmpty());
}

// Each row breaks b.prm at a different place, and the line column says which line of the file the
// message must name, counted from one.
void ParamsDialogTest::aRefusedSettingsFileIsNamedAndChangesNothing_data() {
    QTest::addColumn<QByteArray>("refused");  // b.prm
    QTest::addColumn<QString>("problem");
    QTest::addColumn<int>("line");  // the line the message names
    // The valid memory 64 stands before the misspelled option on purpose of the check at the end
    // of the test: even the part that was read correctly must not reach the task in force.
    QTest::newRow("unknown option")
        << QByteArray("1 3\nb.in\nb.out\nt.in t.ans 5 0\nmemory 64 memroy 32\n")
        << "Неизвестный параметр: memroy (может быть, memory?)" << 5;
    QTest::newRow("no tests") << QByteArray("0 3\nb.in\nb.out\n")
                              << "Количество тестов должно быть числом от 1 до 1000: 0" << 1;
    // The name has 26 letters against a limit of 24, and it stands on the first test line, the
    // fourth of the file.
    QTest::newRow("long name") << QByteArray(
                                      "1 3\nb.in\nb.out\nt.in abcdefghijklmnopqrstuvwxyz 5 0\n")
                               << "Имя длиннее 24 символов:\nabcdefghijklmnopqrstuvwxyz" << 4;
    QTest::newRow("count larger than the list")
        << QByteArray("2 3\nb.in\nb.out\nt.in t.ans 5 0\n")
        << "Первая строка обещает 2 теста, а в файле описано 1 (строка теста: входной файл, ответ "
           "жюри, баллы, группа)"
        << 4;
}

// The message names the file in the dialog's own words; the list shows again
// the file in force, the boxes what they showed (a typed time too), and OK
// keeps the file in force with its tests.
void ParamsDialogTest::aRefusedSettingsFileIsNamedAndChangesNothing() {
    QFETCH(QByteArray, refused);
    QFETCH(QString, problem);
    QFETCH(int, line);
    UiFixture fx;
    fx.WriteFile(QStringLiteral("a.prm"),
                 "2 1\na.in\na.out\nta1.in ta1.ans 5 0\nta2.in ta2.ans 6 0\n");
    fx.WriteFile(QStringLiteral("b.prm"), refused);
    auto frame = fx.MakeFrame();
    // Puts a.prm in force first, so that there is something to fall back on when b.prm is refused.
    fx.AcceptParameters(*frame, fx.Contestant());
    QStringList shown;
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        // Typed before the refused choice, to see that falling back to a.prm does not reset the
        // boxes to the file's own 1 second.
        Control<QLineEdit>(dialog, "box1007")->setText(QStringLiteral("9"));
        auto* list = Control<QComboBox>(dialog, "list1023");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        shown << list->currentText();
        for (const char* box : {"box1005", "box1010", "box1007", "box1009"})
            shown << Control<QLineEdit>(dialog, box)->text();
        Control<QPushButton>(dialog, "button1")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QCOMPARE(fx.prompts.MessageTexts(),
             QStringList{"Файл с настройками " + fx.Path(QStringLiteral("b.prm")) + ", строка " +
                         QString::number(line) + ":\n" + problem});
    // The list is back on a.prm after the Down key, and the time box still has the typed 9.
    QCOMPARE(shown, (QStringList{"a.prm", "a.in", "a.out", "9", "2"}));
    QCOMPARE(fx.doc.settingsPath, fx.Path(QStringLiteral("a.prm")).toStdString());
    QCOMPARE(fx.doc.lastChoice, 1);
    // OK took the typed 9 seconds as 9000 ms, while the tests checked below are still those of
    // a.prm.
    QCOMPARE(fx.doc.task.timeLimitMs, 9000LL);
    QCOMPARE(fx.doc.task.Test(1).input, std::string("ta2.in"));
    QCOMPARE(fx.doc.task.Test(0).answer, std::string("ta1.ans"));
    // a.prm sets no memory limit, so the 64 from the row with the misspelled option would show up
    // here if a refused file left anything behind.
    QCOMPARE(fx.doc.task.options.memoryMb, 0);
}

// The dialog selects the settings file in force by its name, whatever a
// selective test ran in between and whatever files joined the list.
void ParamsDialogTest::theDialogOpensOnTheFileInForce() {
    UiFixture fx;
    fx.WriteFile(QStringLiteral("a.prm"), "1 2\na.in\na.out\nta.in ta.ans 5 0\n");
    fx.WriteFile(QStringLiteral("b.prm"),
                 "2 3\nb.in\nb.out\ntb1.in tb1.ans 6 0\ntb2.in tb2.ans 7 0\n");
    auto frame = fx.MakeFrame();
    fx.prompts.fileAnswers.push_back(fx.Contestant());
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        Control<QPushButton>(dialog, "button1002")->click();
        auto* list = Control<QComboBox>(dialog, "list1023");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        Control<QPushButton>(dialog, "button1")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QCOMPARE(fx.doc.lastChoice, 2);
    fx.doc.lastTest = 1;  // as after a selective run of test 1
    // By name 0.prm comes before a.prm. In a list ordered by name b.prm thus moves from second to
    // third place, and the remembered position 2 would now pick a.prm.
    fx.WriteFile(QStringLiteral("0.prm"), "1 1\nz.in\nz.out\ntz.in tz.ans 1 0\n");
    QStringList shown;
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        shown << Control<QComboBox>(dialog, "list1023")->currentText()
              << Control<QLineEdit>(dialog, "box1005")->text();
        Control<QPushButton>(dialog, "button1")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QCOMPARE(shown, (QStringList{"b.prm", "b.in"}));
    QCOMPARE(fx.doc.settingsPath, fx.Path(QStringLiteral("b.prm")).toStdString());
    // OK without any edit has kept both tests of b.prm, the second one included.
    QCOMPARE(fx.doc.task.Test(1).input, std::string("tb2.in"));
}

void ParamsDialogTest::aBrokenFileFirstInTheListIsPassedOver_data() {
    QTest::addColumn<bool>("goodFile");
    QTest::newRow("a good file after it") << true;
    QTest::newRow("no file reads") << false;
}

// At a fresh start the list's first file does not read: the dialog opens on
// the first that does, and with none that reads OK is refused.
void ParamsDialogTest::aBrokenFileFirstInTheListIsPassedOver() {
    QFETCH(bool, goodFile);
    UiFixture fx;
    // A count of 0 is outside the allowed 1 to 1000, so this file is refused at its first line.
    fx.WriteFile(QStringLiteral("a.prm"), "0 1\na.in\na.out\n");
    if (goodFile) fx.WriteFile(QStringLiteral("b.prm"), "1 3\nb.in\nb.out\ntb.in tb.ans 6 0\n");
    auto frame = fx.MakeFrame();
    QString listed;
    fx.prompts.fileAnswers.push_back(fx.Contestant());
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        // Read before the program is chosen, since that rereads the settings: this is the file the
        // dialog opened on.
        listed = Control<QComboBox>(dialog, "list1023")->currentText();
        // With a program chosen, the settings file is the one thing still lacking when OK is
        // refused.
        Control<QPushButton>(dialog, "button1002")->click();
        Control<QPushButton>(dialog, "button1")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    if (goodFile) {
        QCOMPARE(listed, QStringLiteral("b.prm"));
        QCOMPARE(fx.prompts.MessageTexts(), QStringList());
        QVERIFY(fx.doc.paramsReady);
        QCOMPARE(fx.doc.task.Test(0).input, std::string("tb.in"));
    } else {
        QVERIFY(!fx.prompts.MessageTexts().isEmpty());
        // Just the last message is compared, the one that answers OK; the check does not fix what
        // was said before it.
        QCOMPARE(fx.prompts.MessageTexts().last(),
                 QStringLiteral("Файл с настройками не прочитан: выберите другой"));
        QVERIFY(!fx.doc.paramsReady);
    }
}

// The dialog's edit state and its settings file move on while it is open;
// Cancel hands none of it on, and the next opening starts again from the
// task in force, its time limit's fraction kept while its seconds are left.
void ParamsDialogTest::cancelLeavesTheTaskInForce() {
    UiFixture fx;
    // The limit of 1.5 seconds and the group 1 of the second test are there for the end of the
    // test, which looks for both after a cancelled and an accepted dialog.
    fx.WriteFile(QStringLiteral("a.prm"),
                 "2 1.5\na.in\na.out\nta1.in ta1.ans 5 0\nta2.in ta2.ans 6 1\n");
    fx.WriteFile(QStringLiteral("b.prm"), "1 3\nb.in\nb.out\ntb.in tb.ans 7 0\n");
    auto frame = fx.MakeFrame();
    fx.prompts.fileAnswers.push_back(fx.Contestant());
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        Control<QPushButton>(dialog, "button1002")->click();
        Control<QPushButton>(dialog, "button1")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QCOMPARE(fx.doc.task.timeLimitMs, 1500LL);
    QStringList edited;
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        auto* list = Control<QComboBox>(dialog, "list1023");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        Control<QLineEdit>(dialog, "box1007")->setText(QStringLiteral("7"));
        Control<QLineEdit>(dialog, "box1005")->setText(QStringLiteral("typed.in"));
        // Taken before Cancel: the dialog had really moved to b.prm with its single test, so the
        // unchanged document below is the work of Cancel.
        edited << list->currentText() << Control<QLineEdit>(dialog, "box1009")->text();
        Control<QPushButton>(dialog, "button1011")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    QCOMPARE(edited, (QStringList{"b.prm", "1"}));
    QCOMPARE(fx.doc.settingsPath, fx.Path(QStringLiteral("a.prm")).toStdString());
    QCOMPARE(fx.doc.task.inputName, std::string("a.in"));
    QCOMPARE(fx.doc.task.timeLimitMs, 1500LL);
    QCOMPARE(fx.doc.task.testCount, 2);
    QCOMPARE(fx.doc.task.Test(1).input, std::string("ta2.in"));
    QStringList shown;
    fx.prompts.dialogScripts.push_back([&](QDialog& dialog) {
        shown << Control<QComboBox>(dialog, "list1023")->currentText();
        for (const char* box : {"box1005", "box1007", "box1009"})
            shown << Control<QLineEdit>(dialog, box)->text();
        Control<QPushButton>(dialog, "button1")->click();
    });
    ChooseMenuItem(*frame, "actionParameters");
    // The time box shows whole seconds, so 1.5 appears as 2. The other 2 is the number of tests in
    // a.prm.
    QCOMPARE(shown, (QStringList{"a.prm", "a.in", "2", "2"}));
    // OK with the 2 left as it was keeps 1500 ms; taking the box at its word would have made it
    // 2000.
    QCOMPARE(fx.doc.task.timeLimitMs, 1500LL);
    QCOMPARE(fx.doc.task.Test(1).group, 1);
    QCOMPARE(fx.doc.task.Test(1).answer, std::string("ta2.ans"));
}

// The .moc file has to be included below because the Q_OBJECT class is defined in this source and
// not in a header, so the generated code needs the class before it.
QTEST_MAIN(ParamsDialogTest)
#include "params_dialog_test.moc"
