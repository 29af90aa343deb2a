// An up-down control: two arrow buttons beside a box, with a position of its
// own that does not follow the box. A click moves the position by one within
// the range and announces the new position.
#pragma once

#include <QWidget>

class QToolButton;

namespace ui {

class UpDown : public QWidget {
    Q_OBJECT
  public:
    explicit UpDown(QWidget* parent = nullptr);

    void SetRange(int low, int high);
    void SetPosition(int position) { m_position = position; }
    int Position() const { return m_position; }
    // One step up (+1) or down (-1), as a click on an arrow does.
    void Step(int delta);

  signals:
    void PositionChanged(int position);

  private:
    QToolButton* m_up;
    QToolButton* m_down;
    int m_low = 0;
    int m_high = 100;
    int m_position = 0;
};

}  // namespace ui
