/*
 * Limits how often a paint callback runs. Request paints or hands over to Keep, which arms a
 * single-shot timer for the rest of the frame, and that timer ends in Flush.
 */
#include "ui/frame_pacer.h"

#include <algorithm>
#include <utility>

namespace ui {

FramePacer::FramePacer(std::function<void()> paint, QObject* parent)
    : QObject(parent), m_paint(std::move(paint)) {
    m_frameEnd.setSingleShot(true);
    m_frameEnd.setTimerType(Qt::PreciseTimer);
    connect(&m_frameEnd, &QTimer::timeout, this, &FramePacer::Flush);
}

qint64 FramePacer::SincePaint() const {
    return m_sincePaint.isValid() ? m_sincePaint.elapsed() : kFrameMs;
}

void FramePacer::Request() {
    if (SincePaint() >= kFrameMs) {
        Paint();
        return;
    }
    Keep();
}

void FramePacer::Keep() {
    m_pending = true;
    // A running timer is left alone, so further requests cannot push the paint back. 5 ms after a
    // paint it starts with 16 - 5 = 11 ms.
    if (!m_frameEnd.isActive())
        m_frameEnd.start(static_cast<int>(std::max<qint64>(0, kFrameMs - SincePaint())));
}

void FramePacer::Flush() {
    if (m_pending) Paint();
}

void FramePacer::Paint() {
    m_frameEnd.stop();
    m_pending = false;
    m_paint();
    m_sincePaint.start();
}

}  // namespace ui
