/*
 * Keeps a clamped pair of done and total and paints it as two fills that meet at one edge. SetDone
 * and paintEvent both take that edge from FillEnd, so the area marked for repainting matches what
 * changes colour.
 */
#include "ui/progress_strip.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace ui {

ProgressStrip::ProgressStrip(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted: no background first
}

int ProgressStrip::FillEnd() const {
    const int inner = std::max(0, width() - 2);
    // Multiplied in 64 bits, as the product could overflow an int. At width 102, 25 of 100 gives 1
    // + 100 * 25 / 100 = 26.
    return 1 + static_cast<int>(static_cast<long long>(inner) * m_done / m_total);
}

void ProgressStrip::SetDone(int done, int total) {
    // A total of at least 1 keeps FillEnd from dividing by zero.
    total = std::max(1, total);
    done = std::clamp(done, 0, total);
    if (done == m_done && total == m_total) return;
    const int before = FillEnd();
    m_done = done;
    m_total = total;
    const int after = FillEnd();
    if (before != after) update(std::min(before, after), 0, std::abs(after - before), height());
}

void ProgressStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

void ProgressStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    if (inner.isEmpty()) return;
    const int end = FillEnd();
    painter.fillRect(QRect(inner.left(), inner.top(), end - inner.left(), inner.height()),
                     palette().color(QPalette::Highlight));
    painter.fillRect(QRect(end, inner.top(), inner.right() + 1 - end, inner.height()),
                     palette().color(QPalette::Base));
}

}  // namespace ui
