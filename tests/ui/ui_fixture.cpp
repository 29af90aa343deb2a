#include "ui_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <cstring>

#include "platform/files.h"
#include "support/contestant_program.h"

using engine::CopyToField;
using engine::PATH_SIZE;

static QAction* FindMenuItem(const ui::MainWindow& frame, const char* name) {
    auto* item = frame.findChild<QAction*>(QString::fromLatin1(name));
    if (item == nullptr)
        QTest::qFail(qPrintable(QStringLiteral("no menu item ") + name), __FILE__, __LINE__);
    return item;
}

void ChooseMenuItem(const ui::MainWindow& frame, const char* name) {
    QAction* item = FindMenuItem(frame, name);
    if (item == nullptr) return;
    if (!item->isEnabled()) {
        QTest::qFail(qPrintable(QStringLiteral("menu item %1 is disabled").arg(name)), __FILE__,
                     __LINE__);
        return;
    }
    item->trigger();
}

bool MenuItemEnabled(const ui::MainWindow& frame, const char* name) {
    QAction* item = FindMenuItem(frame, name);
    return item != nullptr && item->isEnabled();
}

UiFixture::UiFixture() {
    platform::CurrentDirectory(m_previousDirectory);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Path(QString()));
    doc.OnNewDocument();
    const std::string folder = m_dir.Folder();
    CopyToField(doc.testerFolder, PATH_SIZE, folder);
    CopyToField(doc.workFolder, PATH_SIZE, folder);
    platform::ChangeDirectory(folder);
    CopyContestant(Contestant().toStdString());
}

UiFixture::~UiFixture() { platform::ChangeDirectory(m_previousDirectory); }

QString UiFixture::Path(const QString& name) const {
    const QString folder = QString::fromStdString(m_dir.Folder());
    return name.isEmpty() ? folder.chopped(1) : folder + name;
}

void UiFixture::WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray UiFixture::ReadFile(const QString& name) const {
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<ui::MainWindow> UiFixture::MakeFrame() {
    auto frame = std::make_unique<ui::MainWindow>(doc, prompts, recent);
    frame->show();
    // Accelerators work in the active window, as the user's keys reach it.
    frame->activateWindow();
    if (!QTest::qWaitForWindowActive(frame.get())) qWarning("the window did not become active");
    return frame;
}

void UiFixture::WriteTask(const std::vector<std::pair<QByteArray, QByteArray>>& tests,
                          int timeLimit) const {
    QByteArray settings = QByteArray::number(static_cast<int>(tests.size())) + " " +
                          QByteArray::number(timeLimit) + "\ntask.in\ntask.out\n";
    for (size_t i = 0; i < tests.size(); ++i) {
        const QByteArray number = QByteArray::number(static_cast<int>(i + 1));
        WriteFile("t" + number + ".in", "echo " + tests[i].first);
        WriteFile("t" + number + ".ans", tests[i].second);
        settings += "t" + number + ".in t" + number + ".ans 10 0\n";
    }
    WriteFile(QStringLiteral("task.prm"), settings);
}

void UiFixture::AcceptParameters(ui::MainWindow& frame, const QString& program) {
    prompts.fileAnswers.push_back(program);
    prompts.dialogScripts.push_back([](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("button1002"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("button1"))->click();
    });
    ChooseMenuItem(frame, "actionParameters");
}
