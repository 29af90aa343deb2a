/*
 * Asks the X server which window is in front and which process owns it, and sends a synthetic
 * Return press and release to a window that passes the owner check. ForegroundWindow gives a
 * window id, OwnerProcess turns an id into a process id, and ActiveWindow and SendEnter both
 * decide by that process id. They share the connection opened in the constructor, and answer 0 or
 * false when it could not be opened.
 */
#include "platform/x11_foreground.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <initializer_list>

namespace platform {

namespace {

Display* Dpy(void* display) { return static_cast<Display*>(display); }

// A single 32-bit item of a window property (XA_WINDOW or XA_CARDINAL), or 0.
unsigned long ReadProperty(Display* display, Window window, const char* name, Atom type) {
    // With True the atom is looked up, not created: a name nobody has interned gives None, and
    // then no window can carry the property.
    const Atom property = XInternAtom(display, name, True);
    if (property == None) return 0;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    unsigned long value = 0;
    // The length 1 counts 32-bit units, but Xlib returns format 32 items as unsigned longs, 8
    // bytes each on 64-bit Linux, hence the type of the cast below.
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && actualType == type && format == 32 && count == 1)
        value = *reinterpret_cast<unsigned long*>(data);
    if (data != nullptr) XFree(data);
    return value;
}

// Errors of requests about windows that have gone meanwhile are expected;
// they must not end the tester, as Xlib's default handler would.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

X11Foreground::X11Foreground() {
    display_ = XOpenDisplay(nullptr);
    // Xlib keeps one error handler per process, not per connection, so this one also serves other
    // Xlib users in the tester.
    if (display_ != nullptr) XSetErrorHandler(IgnoreErrors);
}

X11Foreground::~X11Foreground() {
    if (display_ != nullptr) XCloseDisplay(Dpy(display_));
}

WindowId X11Foreground::ForegroundWindow() {
    if (display_ == nullptr) return 0;
    Display* display = Dpy(display_);
    const Window active =
        ReadProperty(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    if (active != 0) return active;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // The focus may be None, which is already 0, or PointerRoot, which is no window either.
    return focus == PointerRoot ? 0 : focus;
}

pid_t X11Foreground::OwnerProcess(WindowId window) {
    if (display_ == nullptr) return 0;
    Display* display = Dpy(display_);
    const Window root = DefaultRootWindow(display);
    // The focused window may be an inner one without a process id, so the search climbs parent by
    // parent and stops below the root.
    for (Window w = window; w != 0 && w != root;) {
        const unsigned long pid = ReadProperty(display, w, "_NET_WM_PID", XA_CARDINAL);
        if (pid != 0) return static_cast<pid_t>(pid);
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, w, &rootReturn, &parent, &children, &count)) return 0;
        if (children != nullptr) XFree(children);
        w = parent;
    }
    return 0;
}

WindowId X11Foreground::ActiveWindow() {
    const WindowId front = ForegroundWindow();
    return front != 0 && OwnerProcess(front) == getpid() ? front : 0;
}

bool X11Foreground::SendEnter(WindowId window, uint32_t programGroup) {
    if (display_ == nullptr || window == 0 || programGroup == 0) return false;
    const pid_t owner = OwnerProcess(window);
    // An unknown owner is refused, and so is the tester itself, which must not press Enter in its
    // own windows.
    if (owner <= 0 || owner == getpid()) return false;
    const pid_t group = getpgid(owner);
    // The sign is tested before the cast, because getpgid's -1 would turn into 4294967295.
    if (group < 0 || static_cast<uint32_t>(group) != programGroup) return false;
    Display* display = Dpy(display_);
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.subwindow = None;
    key.time = CurrentTime;
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, XK_Return);
    for (int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&key));
    }
    // XSendEvent only queues the requests; without the flush they could wait in the buffer. True
    // means they were sent, not that the window acted on them.
    XFlush(display);
    return true;
}

}  // namespace platform
