// An X server of a test's own (Xvfb), with no window manager on it. Xvfb
// picks a free display itself and names it down a pipe, so servers started
// side by side never race for one; with -noreset it never starts anew when
// its last client goes. Made before the QApplication, it points DISPLAY and
// QT_QPA_PLATFORM at itself (offscreen when no Xvfb could be started), and
// ends the server when it goes.
#pragma once

#include <sys/types.h>

#include <string>

class OwnXServer {
  public:
    OwnXServer();
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    bool Running() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }

  private:
    pid_t server_ = 0;
    std::string display_;
};
