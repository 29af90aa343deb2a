// On a real X server without a window manager (Xvfb, started by the test),
// the window that a dialog or a message box was opened over has the keyboard
// again when it closes, so that its accelerators work without a click.
#include <poll.h>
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
    // An X server of the test's own, with no window manager on it. Xvfb picks
    // a free display itself and names it down a pipe, so servers started side
    // by side never race for one.
    std::string display;
    pid_t server = 0;
    int names[2];
    if (pipe(names) == 0) {
        std::string fd = std::to_string(names[1]);
        char xvfb[] = "Xvfb", displayFd[] = "-displayfd", noListen[] = "-nolisten", tcp[] = "tcp";
        char noReset[] = "-noreset";  // no new start when its last client goes
        char* args[] = {xvfb, displayFd, fd.data(), noListen, tcp, noReset, nullptr};
        bool started = posix_spawnp(&server, "Xvfb", nullptr, nullptr, args, environ) == 0;
        close(names[1]);
        pollfd ready = {names[0], POLLIN, 0};
        char number[32] = {};
        if (started && poll(&ready, 1, 20000) == 1 && read(names[0], number, sizeof number - 1) > 0)
            display = ":" + std::to_string(std::atoi(number));
        close(names[0]);
        g_onX = !display.empty();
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
