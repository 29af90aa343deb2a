// The window's run when its folder is in use by another run, and when its run
// log cannot be made: the engine's messages reach the user as message boxes.
#include <QtTest>

#include "engine/message_box.h"
#include "platform/work_folder.h"
#include "ui/report_view.h"
#include "ui/text_area.h"
#include "ui_fixture.h"

using engine::BoxAnswer;
using engine::kBoxError;
using engine::kBoxOk;
using engine::Prompt;

// Both cases drive the real menu command through a frame whose prompts are faked, then check the
// messages in the order they were shown and what the window's text ends with.
class BusyFolderTest : public QObject {
    Q_OBJECT
  private slots:
    void aFolderInUseRefusesTheRun();
    void aRunLogThatCannotBeMadeIsAStopBox();
};

void BusyFolderTest::aFolderInUseRefusesTheRun() {
    UiFixture fx;
    fx.WriteTask({{"5\n", "5\n"}});
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    // A second WorkFolder object in this same process is enough to hold the lock; no other program
    // has to be started.
    platform::WorkFolder other;  // another run of the same folder
    QVERIFY(other.Open(fx.doc.workFolder) && other.Lock());

    ChooseMenuItem(*frame, "actionTestAll");
    QCOMPARE(fx.prompts.MessageTexts(),
             QStringList{QStringLiteral("В папке уже идёт другое тестирование:\n") +
                         QString::fromStdString(fx.doc.workFolder)});
    QCOMPARE(fx.prompts.messages[0].prompt, Prompt::FolderInUse);
    // Neither the input file nor the run log exists, so the refusal came before the run wrote
    // these into the folder.
    QVERIFY(!QFile::exists(fx.Path(QStringLiteral("task.in"))));
    QVERIFY(!QFile::exists(fx.Path(QStringLiteral("Logfile.txt"))));

    // With the lock given back, the same frame must be able to run. The recorded messages are
    // cleared so that the next comparison sees only those of the second attempt.
    other.Close();
    fx.prompts.messages.clear();
    // The run ends with a question about the window's text; the queued No keeps it from counting
    // as unanswered.
    fx.prompts.yesNoAnswers[Prompt::SaveWindowText].push_back(BoxAnswer::No);
    ChooseMenuItem(*frame, "actionTestAll");
    QCOMPARE(fx.prompts.MessageTexts(), QStringList{QStringLiteral("Сохранить содержимое окна?")});
    QVERIFY(frame->View()->TextControl()->toPlainText().endsWith(QStringLiteral("= 10")));
}

void BusyFolderTest::aRunLogThatCannotBeMadeIsAStopBox() {
    UiFixture fx;
    fx.WriteTask({{"5\n", "5\n"}});
    // A folder of that name stands in the log's way: it cannot be opened as a file, whatever
    // rights the tester has.
    QVERIFY(QDir(fx.Path(QString())).mkdir(QStringLiteral("Logfile.txt")));
    auto frame = fx.MakeFrame();
    fx.AcceptParameters(*frame, fx.Contestant());
    fx.prompts.yesNoAnswers[Prompt::SaveWindowText].push_back(BoxAnswer::No);
    ChooseMenuItem(*frame, "actionTestAll");
    QCOMPARE(fx.prompts.MessageTexts(),
             (QStringList{QStringLiteral("Access to Logfile.txt was denied."),
                          QStringLiteral("Сохранить содержимое окна?")}));
    QCOMPARE(fx.prompts.messages[0].type, kBoxError);
    QCOMPARE(fx.prompts.messages[0].prompt, Prompt::FileProblem);
    // The error box does not end the run: the save question follows it, and the report still
    // reaches its last line.
    QVERIFY(frame->View()->TextControl()->toPlainText().endsWith(QStringLiteral("= 10")));
}

QTEST_MAIN(BusyFolderTest)
#include "busy_folder_test.moc"
