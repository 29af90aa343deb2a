// While a run goes on the message loop does not run, so the window stays
// deaf to menus and keys. Between the slices of the driver's waits the view
// looks at the window system through RunWatch: what must be shown is painted
// (an uncovered part of the window, a pending repaint), Esc or Ctrl+Break
// asks for the run to stop, and every other input of the moment is dropped.
#pragma once

#include <QElapsedTimer>
#include <QObject>

class QEvent;
class QKeyEvent;

namespace ui {

class RunWatch : public QObject {
  public:
    // Looks at the window system, at most once in kLookMs; true when Esc or
    // Ctrl+Break came since the last look.
    bool StopRequested();

    // Whether a key stops a run: Esc, or Ctrl+Break.
    static bool IsStopKey(const QKeyEvent& key);
    // Whether an event is the user's doing: keys, the mouse, closing a window.
    static bool IsUserInput(const QEvent& event);

    static constexpr int kLookMs = 10;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QElapsedTimer m_sinceLook;
    bool m_stop = false;
};

}  // namespace ui
