// Which window is in front, and the Enter key for a window of the program under
// test. The window system supplies the real form; without one, no foreign
// window ever comes to the front.
#pragma once

#include <cstdint>

namespace platform {

using WindowId = unsigned long;  // 0: no window

class Foreground {
  public:
    virtual ~Foreground() = default;
    // The window in front now, of any application.
    virtual WindowId ForegroundWindow() = 0;
    // The tester's own active window, or 0.
    virtual WindowId ActiveWindow() = 0;
    // Sends the Enter key to window only when it belongs to a process of the
    // process group programGroup; never to another application's window.
    // Does not wait for the window to handle it. Returns whether it was sent.
    virtual bool SendEnter(WindowId window, uint32_t programGroup) = 0;
};

class HeadlessForeground : public Foreground {
  public:
    WindowId ForegroundWindow() override { return 0; }
    WindowId ActiveWindow() override { return 0; }
    bool SendEnter(WindowId, uint32_t) override { return false; }
};

}  // namespace platform
