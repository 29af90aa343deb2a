// A pseudo-terminal for a child's standard streams, so that the child sees a
// terminal there (isatty) while the test reads every byte it writes.
#pragma once

#include <atomic>
#include <string>
#include <thread>

class TerminalCapture {
  public:
    // Opens the pair in raw mode: no line discipline changes the bytes.
    TerminalCapture();
    ~TerminalCapture();
    TerminalCapture(const TerminalCapture&) = delete;
    TerminalCapture& operator=(const TerminalCapture&) = delete;

    bool IsOpen() const { return master_ >= 0 && terminal_ >= 0; }
    // The terminal's side, for the child's streams (close-on-exec here; a
    // dup2 onto a stream clears it).
    int Terminal() const { return terminal_; }
    // Closes the parent's copy of the terminal's side, once the child has it.
    void CloseTerminal();
    // What reached the terminal, once the child has ended: read until every
    // copy of the terminal's side is closed, or until no byte came for a
    // while (a descendant that still holds it).
    std::string Collect();

  private:
    void Read();

    int master_ = -1;
    int terminal_ = -1;
    std::string bytes_;
    std::atomic<bool> childEnded_{false};
    std::thread reader_;
};
