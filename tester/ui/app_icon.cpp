/*
 * Paints the application icon with QPainter at four sizes and gathers them in one QIcon. It works
 * with pixmaps, so the QGuiApplication must exist before the call.
 */
#include "ui/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {

namespace {

// A sheet of tests with a tick: what the program does.
QPixmap DrawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Coordinates are given on a 32 by 32 grid: at size 64, s is 2 and the 22 by 26 sheet becomes
    // 44 by 52 pixels.
    const qreal s = size / 32.0;
    painter.setPen(QPen(QColor(40, 60, 110), 1.5 * s));
    painter.setBrush(QColor(250, 250, 245));
    painter.drawRoundedRect(QRectF(5 * s, 3 * s, 22 * s, 26 * s), 2 * s, 2 * s);
    painter.setPen(QPen(QColor(120, 130, 150), 1.2 * s));
    for (int row = 0; row < 4; ++row)
        painter.drawLine(QPointF(9 * s, (9 + 5 * row) * s), QPointF(17 * s, (9 + 5 * row) * s));
    QPainterPath tick;
    tick.moveTo(16 * s, 19 * s);
    tick.lineTo(20 * s, 24 * s);
    tick.lineTo(28 * s, 10 * s);
    painter.setPen(QPen(QColor(20, 140, 60), 3 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    return pixmap;
}

}  // namespace

QIcon AppIcon() {
    QIcon icon;
    // Each size is painted anew, so none is a scaled bitmap.
    for (int size : {16, 32, 48, 64}) icon.addPixmap(DrawIcon(size));
    return icon;
}

}  // namespace ui
