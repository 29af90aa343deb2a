#include "ui/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

namespace ui {

void SetDialogFont(QWidget& dialog, int points) {
    QFont font = dialog.font();
    font.setPointSize(points);
    dialog.setFont(font);
}

DialogUnits::DialogUnits(const QWidget& dialog) {
    const QFontMetrics metrics(dialog.font());
    // Windows takes the average width of the 52 Latin letters.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    baseX_ = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    baseY_ = metrics.height();
}

}  // namespace ui
