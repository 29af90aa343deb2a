// The foreground check on a real X server (Xvfb, started by the test): the
// Enter key reaches a window of the program's process group and no other.
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// Xlib's macros (None, KeyPress...) would clash with Qt's headers before them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/x11_foreground.h"

class X11ForegroundTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void noDisplayMeansNothingInFront();
    void enterGoesOnlyToTheProgramGroup();
    void ownWindowIsTheActiveOne();

  private:
    QProcess m_server;
    QByteArray m_display;
};

// A window of the calling process, named by _NET_WM_PID, listening for keys.
static Window MakeWindow(Display* display) {
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 50, 50, 0, 0, 0);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XSelectInput(display, window, KeyPressMask);
    XMapWindow(display, window);
    XSync(display, False);
    return window;
}

void X11ForegroundTest::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) QSKIP("no Xvfb");
    // Xvfb picks a free display itself and names it on its standard output,
    // so tests that start servers side by side never race for one. Without
    // -noreset it starts anew each time its last client goes, and refuses
    // the next test's connection meanwhile.
    m_server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-noreset"});
    QVERIFY(m_server.waitForStarted());
    QByteArray number;
    QTRY_VERIFY_WITH_TIMEOUT((number += m_server.readAllStandardOutput()).contains('\n'), 20000);
    m_display = ":" + number.trimmed();
    qputenv("DISPLAY", m_display);
}

void X11ForegroundTest::cleanupTestCase() {
    m_server.terminate();
    m_server.waitForFinished();
}

void X11ForegroundTest::noDisplayMeansNothingInFront() {
    const QByteArray saved = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":9999");
    platform::X11Foreground none;
    qputenv("DISPLAY", saved);
    QVERIFY(!none.HasDisplay());
    QCOMPARE(none.ForegroundWindow(), 0ul);
    QCOMPARE(none.ActiveWindow(), 0ul);
    QVERIFY(!none.SendEnter(1, static_cast<uint32_t>(getpgrp())));
}

void X11ForegroundTest::enterGoesOnlyToTheProgramGroup() {
    int channel[2];
    QVERIFY(pipe(channel) == 0);
    const pid_t child = fork();
    if (child == 0) {
        // The "program under test": its own group, one window; it ends with
        // 0 when the Return key arrives, 1 when another key does.
        setpgid(0, 0);
        alarm(20);
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) _exit(3);
        const Window window = MakeWindow(display);
        if (write(channel[1], &window, sizeof window) != sizeof window) _exit(3);
        XEvent event;
        XNextEvent(display, &event);
        while (event.type != KeyPress) XNextEvent(display, &event);
        _exit(XLookupKeysym(&event.xkey, 0) == XK_Return ? 0 : 1);
    }
    Window window = 0;
    QCOMPARE(read(channel[0], &window, sizeof window), ssize_t(sizeof window));
    platform::X11Foreground foreground;
    QVERIFY(foreground.HasDisplay());
    QCOMPARE(foreground.OwnerProcess(window), child);
    QVERIFY(!foreground.SendEnter(window, static_cast<uint32_t>(getpgrp())));  // not its group
    QVERIFY(!foreground.SendEnter(0, static_cast<uint32_t>(child)));
    QVERIFY(foreground.SendEnter(window, static_cast<uint32_t>(child)));
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void X11ForegroundTest::ownWindowIsTheActiveOne() {
    Display* display = XOpenDisplay(nullptr);
    QVERIFY(display != nullptr);
    const Window window = MakeWindow(display);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    platform::X11Foreground foreground;
    QCOMPARE(foreground.ForegroundWindow(), window);
    QCOMPARE(foreground.ActiveWindow(), window);
    // The tester's own window never gets the key, whatever group is named.
    QVERIFY(!foreground.SendEnter(window, static_cast<uint32_t>(getpgrp())));
    XCloseDisplay(display);
}

QTEST_GUILESS_MAIN(X11ForegroundTest)
#include "x11_foreground_test.moc"
