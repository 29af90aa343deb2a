// A run paints the window itself, since no message loop runs between its
// tests, and its report and strip change with every test: far more often
// than a screen shows a new picture. FramePacer paints at most once a frame.
// A request within a frame of the last paint is kept and painted when that
// frame ends: by the next request after it, or by a timer, which the waits
// of a run let fire. Flush paints a kept request at once.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace ui {

class FramePacer : public QObject {
  public:
    explicit FramePacer(std::function<void()> paint, QObject* parent = nullptr);

    // Paints now when a frame has passed since the last paint, else at the
    // frame's end.
    void Request();
    // A request kept for the frame's end, even when a frame has passed: what
    // comes next in the same turn (a report's scroll, its paint) joins it.
    void Keep();
    // A kept request is painted now: before a message box or a dialog shows,
    // and when a run ends.
    void Flush();

    static constexpr int kFrameMs = 16;

  private:
    qint64 SincePaint() const;
    void Paint();

    std::function<void()> m_paint;
    QElapsedTimer m_sincePaint;
    QTimer m_frameEnd;
    bool m_pending = false;
};

}  // namespace ui
