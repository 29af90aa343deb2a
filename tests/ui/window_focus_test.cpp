// On a real X server without a window manager (Xvfb, started by the test),
// the window that a dialog or a message box was opened over has the keyboard
// again when it closes, so that its accelerators work without a click.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <csignal>

#include "ui/ui_prompts.h"

using engine::Prompt;

extern char** environ;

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
        prompts.MessageBox(&frame, Prompt::FileProblem, QStringLiteral("text"), 0);
    } else {
        prompts.OpenFile(&frame, {QStringLiteral("Open"), QStringLiteral("*.res"), QString()});
    }
    QTRY_VERIFY_WITH_TIMEOUT(frame.isActiveWindow(), 3000);
}

int main(int argc, char* argv[]) {
    // An X server of the test's own, with no window manager on it.
    int number = 170;
    while (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) ++number;
    const std::string display = ":" + std::to_string(number);
    pid_t server = 0;
    char xvfb[] = "Xvfb";
    char noListen[] = "-nolisten";
    char tcp[] = "tcp";
    std::string displayArg = display;
    char* args[] = {xvfb, displayArg.data(), noListen, tcp, nullptr};
    if (posix_spawnp(&server, "Xvfb", nullptr, nullptr, args, environ) == 0) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int i = 0; i < 500 && access(socket.c_str(), F_OK) != 0; ++i) usleep(20000);
        g_onX = access(socket.c_str(), F_OK) == 0;
    }
    if (g_onX) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    int result = 0;
    {
        QApplication application(argc, argv);
        WindowFocusTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    return result;
}

#include "window_focus_test.moc"
