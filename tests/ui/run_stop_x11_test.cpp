// A run on a real X server (Xvfb, started by the test, no window manager):
// while the program under test spins, a window of another client covers part
// of the report and goes away, and the uncovered part is painted again at
// once; then a stop key, sent by the X server, ends the run.
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QtTest>
#include <csignal>
#include <cstdlib>
#include <string>

#include "spinning_task.h"
#include "ui/report_view.h"
#include "ui/text_area.h"

// Xlib's macros (None, KeyPress...) would clash with the headers before them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "x_keys.h"

extern char** environ;

namespace {

bool g_onX = false;

// The pixels of a part of the screen, as the X server shows them.
QImage Grab(Display* display, const QRect& area) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x(), area.y(),
                              static_cast<unsigned>(area.width()),
                              static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
    QImage shown(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            shown.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y)) | 0xFF000000u);
    XDestroyImage(image);
    return shown;
}

// A red window of another client over area, mapped at once.
Window Cover(Display* display, const QRect& area) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xFF0000;
    const Window cover = XCreateWindow(
        display, DefaultRootWindow(display), area.x(), area.y(),
        static_cast<unsigned>(area.width()), static_cast<unsigned>(area.height()), 0,
        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    return cover;
}

void SendKey(Display* display, Window window, KeySym keysym, unsigned modifiers) {
    SendKeyPress(display, window, XKeysymToKeycode(display, keysym), modifiers);
}

// Starts Xvfb on a display that it picks itself, as no child of this
// process (its parent ends at once): ending a program, the tester also ends
// every child of its own that it did not start. Stores the display's name;
// returns the server's process id, 0 when it could not be started.
pid_t StartServerApart(std::string& display) {
    int number[2];
    int id[2];
    if (pipe(number) != 0 || pipe(id) != 0) return 0;
    const pid_t middle = fork();
    if (middle == 0) {
        std::string fd = std::to_string(number[1]);
        char xvfb[] = "Xvfb";
        char displayFd[] = "-displayfd";
        char noListen[] = "-nolisten";
        char tcp[] = "tcp";
        char noReset[] = "-noreset";  // no new start when its last client goes
        char* args[] = {xvfb, displayFd, fd.data(), noListen, tcp, noReset, nullptr};
        pid_t server = 0;
        if (posix_spawnp(&server, xvfb, nullptr, nullptr, args, environ) != 0) server = 0;
        (void)!write(id[1], &server, sizeof server);
        _exit(0);
    }
    close(number[1]);
    close(id[1]);
    pid_t server = 0;
    if (middle < 0 || read(id[0], &server, sizeof server) != sizeof server) server = 0;
    if (middle > 0) waitpid(middle, nullptr, 0);
    char digits[16] = {};
    pollfd ready{number[0], POLLIN, 0};
    if (server > 0 && poll(&ready, 1, 10000) == 1 && read(number[0], digits, 15) > 0)
        display = ":" + std::to_string(std::atoi(digits));
    close(number[0]);
    close(id[0]);
    return display.empty() ? 0 : server;
}

}  // namespace

class RunStopX11Test : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void uncoveredReportIsPaintedAndTheKeyStops_data();
    void uncoveredReportIsPaintedAndTheKeyStops();
};

void RunStopX11Test::initTestCase() {
    if (!g_onX) QSKIP("no Xvfb");
}

void RunStopX11Test::uncoveredReportIsPaintedAndTheKeyStops_data() {
    QTest::addColumn<int>("keysym");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(XK_Escape) << 0;
    QTest::newRow("Ctrl+Break") << int(XK_Pause) << int(ControlMask);
}

void RunStopX11Test::uncoveredReportIsPaintedAndTheKeyStops() {
    QFETCH(int, keysym);
    QFETCH(int, modifiers);
    UiFixture fx;
    auto frame = SpinningTask(fx);
    Display* other = XOpenDisplay(nullptr);  // another client of the server
    QVERIFY(other != nullptr);
    QWidget* viewport = frame->View()->TextControl()->viewport();
    // The report's lines, left of the caret's place at the start.
    const QRect report(viewport->mapToGlobal(QPoint(12, 0)), QSize(120, 40));
    QImage before;
    Window cover = 0;
    int looks = 0;
    bool covered = false;
    bool lostAtFirst = false;
    bool repainted = false;
    WhileSpinning(frame.get(), fx, [&] {
        ++looks;
        if (cover == 0 && looks >= 3) {  // the report after test 1 is on the screen
            before = Grab(other, report);
            cover = Cover(other, report);
        } else if (cover != 0 && looks == 8) {
            covered = Grab(other, report) != before;
            XDestroyWindow(other, cover);
            XSync(other, False);
            // Only the window itself can paint what it showed there.
            lostAtFirst = Grab(other, report) != before;
        } else if (looks > 8) {
            repainted = Grab(other, report) == before;
            if (!repainted && looks < 200) return false;
            SendKey(other, static_cast<Window>(frame->winId()), static_cast<KeySym>(keysym),
                    static_cast<unsigned>(modifiers));
            return true;
        }
        return false;
    });
    ChooseMenuItem(*frame, "actionTestAll");
    XCloseDisplay(other);

    QVERIFY(covered);
    QVERIFY(lostAtFirst);
    QVERIFY(repainted);
    QVERIFY(frame->View()->Driver().RunStopped());
    QCOMPARE(frame->View()->TextControl()->toPlainText(),
             QStringLiteral("Программа contestant, задача task.prm\n  1  10  Ok!   \n"
                            "Тестирование остановлено на тесте 2, баллы за пройденные тесты: 10"));
    QCOMPARE(fx.prompts.events, QStringList{QStringLiteral("message:Сохранить содержимое окна?")});
}

int main(int argc, char* argv[]) {
    // An X server of the test's own, with no window manager on it.
    std::string display;
    const pid_t server = StartServerApart(display);
    g_onX = server > 0;
    setenv("QT_QPA_PLATFORM", g_onX ? "xcb" : "offscreen", 1);
    if (g_onX) setenv("DISPLAY", display.c_str(), 1);
    int result = 0;
    {
        QApplication application(argc, argv);
        RunStopX11Test test;
        result = QTest::qExec(&test, argc, argv);
    }
    if (server > 0) kill(server, SIGTERM);
    return result;
}

#include "run_stop_x11_test.moc"
