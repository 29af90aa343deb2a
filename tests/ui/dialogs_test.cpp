// The two dialogs of the selective test on their own.
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTreeView>
#include <QtTest>

#include "engine/message_box.h"
#include "fake_prompts.h"
#include "support/temp_dir.h"
#include "ui/about_dialog.h"
#include "ui/dialog_units.h"
#include "ui/help_dialog.h"
#include "ui/params_dialog.h"
#include "ui/side_by_side_dialog.h"
#include "ui/test_number_dialog.h"
#include "ui/ui_prompts.h"

using engine::kBoxOk;
using engine::kBoxWarning;
using engine::Prompt;

// Slots with a _data partner run once for each row that the partner adds, and fetch the columns by
// name. The prompts are faked where a dialog takes them, so a warning is recorded instead of
// blocking the test.
class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void testNumberBox_data();
    void testNumberBox();
    void firstDifferentLine_data();
    void firstDifferentLine();
    void sideBySidePanes();
    void dialogsUseTheirResourceFontSize();
    void fileDialogListing_data();
    void fileDialogListing();
};

void DialogsTest::testNumberBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<int>("number");
    QTest::newRow("in range") << "5"
                              << "" << 5;
    QTest::newRow("lower end") << "0"
                               << "" << 0;
    // The blanks around the number are part of the case: they are accepted and do not reach the
    // value.
    QTest::newRow("upper end") << " 1000 "
                               << "" << 1000;
    // A refused text leaves the number as it was, so the rows with a message expect the 3 set
    // before typing.
    QTest::newRow("not a number") << "abc"
                                  << "Enter an integer." << 3;
    QTest::newRow("empty") << ""
                           << "Enter an integer." << 3;
    QTest::newRow("above") << "1001"
                           << "Enter an integer between 0 and 1000." << 3;
    QTest::newRow("below") << "-1"
                           << "Enter an integer between 0 and 1000." << 3;
}

void DialogsTest::testNumberBox() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, number);
    FakePrompts prompts;
    ui::TestNumberDialog dialog(prompts);
    // 3 is none of the accepted values 0, 5 and 1000, so a dialog that took nothing over would be
    // noticed.
    dialog.SetNumber(3);
    dialog.show();
    QCOMPARE(dialog.NumberBox()->text(), QStringLiteral("3"));
    dialog.NumberBox()->setText(typed);
    // The Return key, unlike a direct call of accept(), sends the typed text through the dialog's
    // own check.
    QTest::keyClick(dialog.NumberBox(), Qt::Key_Return);
    // A refused number keeps the dialog open for another try. Its result is then still Rejected,
    // which is where a QDialog starts.
    QCOMPARE(dialog.isVisible(), !message.isEmpty());
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog.Number(), number);
    if (message.isEmpty()) {
        QVERIFY(prompts.messages.isEmpty());
    } else {
        QCOMPARE(prompts.MessageTexts(), QStringList{message});
        QCOMPARE(prompts.messages[0].type, kBoxWarning);
        QCOMPARE(prompts.messages[0].prompt, Prompt::BadInteger);
    }
}

void DialogsTest::firstDifferentLine_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("line");
    QTest::newRow("equal") << "1\n2\n"
                           << "1\n2\n"
                           << -1;
    QTest::newRow("second line") << "1\n2\n"
                                 << "1\n3\n"
                                 << 1;
    QTest::newRow("first line") << "x\n"
                                << "y\n"
                                << 0;
    QTest::newRow("one is longer") << "1\n"
                                   << "1\n2\n"
                                   << 1;
    QTest::newRow("both only a line feed") << "\n"
                                           << "\n"
                                           << -1;
}

void DialogsTest::firstDifferentLine() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, line);
    QCOMPARE(ui::FirstDifferentLine(a, b), line);
    // The order of the two texts must not matter, so each row is also run with them swapped.
    QCOMPARE(ui::FirstDifferentLine(b, a), line);
}

void DialogsTest::sideBySidePanes() {
    ui::SideBySideDialog dialog;
    QString longText;
    // Line i holds the number i, so a line's text is also its block number in the pane.
    for (int i = 0; i < 300; ++i) longText += QString::number(i) + "\n";
    QString jury = longText;
    jury.replace(QStringLiteral("\n250\n"), QStringLiteral("\n-250\n"));
    // With these flags only the jury pane gets text added after its own: the contestant pane must
    // equal its text exactly, while the jury pane has to start with its text and mention 1000. The
    // numbers end at 299, so 1000 cannot come from the lines themselves.
    dialog.SetTexts({longText, jury, false, true, 1000});
    dialog.show();
    const int w = dialog.width();
    const int h = dialog.height();
    // The panes share the width in halves below a strip 25 pixels high. The division drops the
    // remainder, so an odd width leaves one pixel column uncovered.
    QCOMPARE(dialog.ContestantPane()->geometry(), QRect(0, 25, w / 2, h - 25));
    QCOMPARE(dialog.JuryPane()->geometry(), QRect(w / 2, 25, w / 2, h - 25));
    QCOMPARE(dialog.ContestantPane()->toPlainText(), longText);
    QVERIFY(dialog.JuryPane()->toPlainText().startsWith(jury));
    QVERIFY(dialog.JuryPane()->toPlainText().contains(QStringLiteral("1000")));
    QCOMPARE(dialog.MarkedLine(), 250);
    for (QTextEdit* pane : {dialog.ContestantPane(), dialog.JuryPane()}) {
        // One selection and the cursor on the same block in both panes: the mark is set in each,
        // not only in the text that differs from the jury's.
        QCOMPARE(pane->extraSelections().size(), 1);
        QCOMPARE(pane->textCursor().blockNumber(), 250);
        QVERIFY(pane->verticalScrollBar()->value() > 0);  // scrolled to the mark
        QVERIFY(!pane->isReadOnly());
    }
    // An edit is lost at the next activation.
    dialog.ContestantPane()->setPlainText(QStringLiteral("edited"));
    // Called directly, so the test does not depend on a window manager that activates windows.
    dialog.OnActivate();
    QCOMPARE(dialog.ContestantPane()->toPlainText(), longText);
}

// Help and parameters are laid out in a 10-point font, About and the test
// number in an 8-point one; their labels show in it.
void DialogsTest::dialogsUseTheirResourceFontSize() {
    FakePrompts prompts;
    ui::HelpDialog help;
    ui::ParamsDialog params(prompts);
    ui::AboutDialog about;
    ui::TestNumberDialog number(prompts);
    const std::pair<QDialog*, int> cases[] = {
        {&help, 10}, {&params, 10}, {&about, 8}, {&number, 8}};
    for (const auto& [dialog, points] : cases) {
        QCOMPARE(dialog->font().pointSize(), points);
        const QLabel* label = dialog->findChild<QLabel*>();
        QVERIFY(label != nullptr);
        QCOMPARE(label->font().pointSize(), points);
    }
    // The larger font makes larger dialog units.
    QVERIFY(help.height() > ui::DialogUnits(about).Y(176));
}

// The listed names stand in the order of QStringList::sort, which puts capitals first: "Untitled"
// comes before "a.res". An empty shownFilter means that the filter's text is not checked.
void DialogsTest::fileDialogListing_data() {
    QTest::addColumn<QString>("initialName");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("shownFilter");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("document commands")
        << ""
        << "All Files (*.*)"
        << "Все файлы (*.*)" << QStringList{"Untitled", "a.res", "prog"};
    // With no filter given, a pattern as the initial name acts as the filter, so only the .res
    // file stays.
    QTest::newRow("protocol read") << "*.res"
                                   << ""
                                   << "*.res" << QStringList{"a.res"};
    // Here the pattern must not narrow the list: "prog" has no extension and still has to be
    // offered.
    QTest::newRow("program chooser") << "*.exe"
                                     << ""
                                     << "" << QStringList{"Untitled", "a.res", "prog"};
}

// What a file dialog lists: "*.*" means every file, also one without a dot,
// as a document saved under the proposed name "Untitled" is.
void DialogsTest::fileDialogListing() {
    QFETCH(QString, initialName);
    QFETCH(QString, filter);
    QFETCH(QString, shownFilter);
    QFETCH(QStringList, listed);
    TempDir dir;
    for (const char* name : {"Untitled", "a.res", "prog"}) dir.Write(name, "");
    QFileDialog dialog(nullptr, QStringLiteral("Open"), QString::fromStdString(dir.Folder()));
    // The lookups by object name below find Qt's own widgets; a native dialog would have none of
    // them.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ui::ConfigureFileDialog(dialog, {QStringLiteral("Open"), initialName, filter});
    dialog.show();
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types != nullptr);
    if (!shownFilter.isEmpty()) QCOMPARE(types->currentText(), shownFilter);
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(view != nullptr);
    QStringList shown;
    // The dialog's file model fills in the background, so the rows are read again from scratch
    // until they match or the macro's time runs out.
    QTRY_VERIFY([&] {
        shown.clear();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            shown << view->model()->index(row, 0, root).data().toString();
        shown.sort();
        return shown == listed;
    }());
}

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
