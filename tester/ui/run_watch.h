// While a run goes on the message loop does not run, so the window stays
// deaf to menus and keys. Between the slices of the driver's waits the view
// looks at the window system through RunWatch: what must be shown is painted
// (an uncovered part of the window, a pending repaint), Esc or Ctrl+Break
// asks for the run to stop, the report may be scrolled by hand (the wheel
// over it, the mouse on its scroll bar), and every other input of the moment
// is dropped.
#pragma once

#include <QElapsedTimer>
#include <QObject>

class QAbstractScrollArea;
class QEvent;
class QKeyEvent;

namespace ui {

class RunWatch : public QObject {
  public:
    // The area whose scrolling by hand goes on during a run.
    void SetScrolledByHand(QAbstractScrollArea* area) { m_area = area; }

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
    bool IsHandScroll(const QObject* watched, const QEvent& event) const;

    QAbstractScrollArea* m_area = nullptr;
    QElapsedTimer m_sinceLook;
    bool m_stop = false;
};

}  // namespace ui
