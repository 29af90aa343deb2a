// On a real X server without a window manager (Xvfb, started by the test),
// the window that a dialog or a message box was opened over has the keyboard
// again when it closes, so that its accelerators work without a click.
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "own_x_server.h"
#include "ui/ui_prompts.h"

using engine::Prompt;

class WindowFocusTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void windowHasTheKeyboardAfterAPrompt_data();
    void windowHasTheKeyboardAfterAPrompt();
};

static bool g_onX = false;

void WindowFocusTest::initTestCase() {
    if (!g_onX) QSKIP("no Xvfb");
}

// Closes the active modal window as its close box would, once it has the
// keyboard.
static void CloseModalWhenActive(QObject* owner) {
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isActiveWindow()) return;
        timer->stop();
        timer->deleteLater();
        modal->close();
    });
    timer->start(10);
}

void WindowFocusTest::windowHasTheKeyboardAfterAPrompt_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("dialog") << 0;
    QTest::newRow("message box") << 1;
    QTest::newRow("file dialog") << 2;
}

void WindowFocusTest::windowHasTheKeyboardAfterAPrompt() {
    QFETCH(int, kind);
    QMainWindow frame;
    frame.resize(400, 300);
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    ui::QtPrompts prompts;
    CloseModalWhenActive(&frame);
    if (kind == 0) {
        QDialog dialog(&frame);
        prompts.ExecDialog(dialog);
    } else if (kind == 1) {
        prompts.MessageBox(&frame, Prompt::FileProblem, QStringLiteral("text"), engine::kBoxOk);
    } else {
        prompts.OpenFile(&frame, {QStringLiteral("Open"), QStringLiteral("*.res"), QString()});
    }
    QTRY_VERIFY_WITH_TIMEOUT(frame.isActiveWindow(), 3000);
}

int main(int argc, char* argv[]) {
    OwnXServer server;
    g_onX = server.Running();
    QApplication application(argc, argv);
    WindowFocusTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_focus_test.moc"
