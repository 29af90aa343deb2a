// The user's input on a real X server (Xvfb, started by the test, no window
// manager): the mouse wheel over the report, and the accelerators whatever
// the keyboard layout, a Russian one alone too.
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QScrollBar>
#include <QtTest>
#include <string>

#include "own_x_server.h"
#include "ui/report_view.h"
#include "ui/text_area.h"
#include "ui_fixture.h"
#include "whole_lines.h"
#include "x_keys.h"

// Xlib's macros (None, KeyPress...) would clash with the headers before them.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

bool g_onX = false;
std::string g_display;
Display* g_x = nullptr;  // the test's own connection to the server

// Runs a program to its end; true when it ended with status 0.
bool RunProgram(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The keyboard's layouts, as the user sets them; group is the one in use.
bool SetLayouts(const char* layouts, int group) {
    if (!RunProgram({"setxkbmap", "-display", g_display, "-layout", layouts})) return false;
    XkbLockGroup(g_x, XkbUseCoreKbd, static_cast<unsigned>(group));
    XSync(g_x, False);
    QTest::qWait(100);  // the window hears of the new keyboard
    return true;
}

// A key pressed and released with Ctrl, as the X server delivers it, in the
// layout group given.
void SendCtrlKey(Window window, unsigned keycode, int group) {
    SendKeyPress(g_x, window, keycode, ControlMask | (static_cast<unsigned>(group) << 13));
}

// The keycode of a Latin letter's key, looked up in the US layout.
unsigned LetterKeycode(KeySym letter) { return XKeysymToKeycode(g_x, letter); }

}  // namespace

class X11InputTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void theWheelScrollsByWholeLines();
    void acceleratorsGoByTheKeyOnAnyLayout_data();
    void acceleratorsGoByTheKeyOnAnyLayout();
};

void X11InputTest::initTestCase() {
    if (!g_onX) QSKIP("no Xvfb");
    g_x = XOpenDisplay(g_display.c_str());
    QVERIFY(g_x != nullptr);
}

void X11InputTest::cleanupTestCase() {
    if (g_x != nullptr) XCloseDisplay(g_x);
    g_x = nullptr;
}

// One notch of a real wheel: three whole lines.
void X11InputTest::theWheelScrollsByWholeLines() {
    auto area = NumberedArea();
    area->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    area->ScrollLines(50);
    Display* display = g_x;
    // The pointer over the report first, as the window sees it.
    QTRY_VERIFY([&] {
        const QPoint at = area->viewport()->mapToGlobal(area->viewport()->rect().center());
        XTestFakeMotionEvent(display, DefaultScreen(display), at.x(), at.y(), 0);
        XFlush(display);
        QTest::qWait(20);
        return area->viewport()->underMouse();
    }());
    for (Bool down : {True, False}) XTestFakeButtonEvent(display, 5, down, 0);  // 5: down
    XFlush(display);
    QTRY_VERIFY(TopLineOf(*area).text != QStringLiteral("line 50"));
    QTest::qWait(50);
    QCOMPARE(TopLineOf(*area).top, 0);
    QCOMPARE(TopLineOf(*area).text, QStringLiteral("line 53"));
}

void X11InputTest::acceleratorsGoByTheKeyOnAnyLayout_data() {
    QTest::addColumn<QString>("layouts");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("event");  // what the command asks first
    const QString run = QStringLiteral("message:Задайте программу и\nпараметры тестирования");
    for (const char* layouts : {"ru", "us,ru", "us"}) {
        const int group = QByteArray(layouts) == "us,ru" ? 1 : 0;
        const QByteArray tag = QByteArray(layouts) + (group == 1 ? " (ru in use)" : "");
        QTest::newRow(tag + ", Ctrl+D") << layouts << group << int(XK_d) << run;
        QTest::newRow(tag + ", Ctrl+O") << layouts << group << int(XK_o) << "open:";
        QTest::newRow(tag + ", Ctrl+S") << layouts << group << int(XK_s) << "save:Untitled";
    }
}

// Ctrl and the key of D runs all tests whatever letter the layout gives the
// key (В on a Russian one), once, and so with every letter of the table.
void X11InputTest::acceleratorsGoByTheKeyOnAnyLayout() {
    QFETCH(QString, layouts);
    QFETCH(int, group);
    QFETCH(int, letter);
    QFETCH(QString, event);
    QVERIFY(SetLayouts("us", 0));
    const unsigned keycode = LetterKeycode(static_cast<KeySym>(letter));
    QVERIFY(keycode != 0);
    QVERIFY(SetLayouts(layouts.toLatin1().constData(), group));
    UiFixture fx;
    auto frame = fx.MakeFrame();
    QTRY_VERIFY(frame->isActiveWindow());
    SendCtrlKey(static_cast<Window>(frame->winId()), keycode, group);
    QTRY_VERIFY(!fx.prompts.events.isEmpty());
    QTest::qWait(100);  // a second run of the command would show by now
    QCOMPARE(fx.prompts.events, QStringList{event});
}

int main(int argc, char* argv[]) {
    OwnXServer server;
    g_onX = server.Running();
    g_display = server.Display();
    QApplication application(argc, argv);
    X11InputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "x11_input_test.moc"
