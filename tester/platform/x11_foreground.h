// The foreground-window check on the X window system. The Enter key goes only
// to a window whose owning process (_NET_WM_PID) belongs to the program's
// process group; with no display, nothing is ever in front.
#pragma once

#include <sys/types.h>

#include "platform/foreground.h"

namespace platform {

class X11Foreground : public Foreground {
  public:
    // Opens its own connection to the display named by DISPLAY.
    X11Foreground();
    ~X11Foreground() override;
    X11Foreground(const X11Foreground&) = delete;
    X11Foreground& operator=(const X11Foreground&) = delete;

    bool HasDisplay() const { return display_ != nullptr; }

    // The root's _NET_ACTIVE_WINDOW, else the window with the input focus.
    WindowId ForegroundWindow() override;
    // The window in front when it belongs to this process, else 0.
    WindowId ActiveWindow() override;
    bool SendEnter(WindowId window, uint32_t programGroup) override;

    // The process that owns window or the nearest of its ancestors that
    // names one; 0 when none does.
    pid_t OwnerProcess(WindowId window);

  private:
    void* display_ = nullptr;  // Display*, kept opaque so that users need no Xlib header
};

}  // namespace platform
