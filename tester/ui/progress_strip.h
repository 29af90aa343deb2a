// The progress strip under the text area: a thin border round a continuous
// bar, filled in proportion to how much of its range is done. It is painted
// with plain fills, and a change repaints only the part of the bar that
// changed, as it is painted after every test of a run.
#pragma once

#include <QWidget>

namespace ui {

class ProgressStrip : public QWidget {
  public:
    explicit ProgressStrip(QWidget* parent = nullptr);

    // Shows done parts of total (total at least 1).
    void SetDone(int done, int total);
    int Done() const { return m_done; }
    int Total() const { return m_total; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Where the filled part ends, in pixels from the left.
    int FillEnd() const;

    int m_done = 0;
    int m_total = 100;
};

}  // namespace ui
