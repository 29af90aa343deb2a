#include "ui/fixed_font.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace ui {

QFont FixedPitchFont(const QString& family, int pointSize) {
    if (!family.isEmpty()) {
        QFont wanted(family, pointSize);
        wanted.setStyleHint(QFont::TypeWriter);
        if (QFontInfo(wanted).fixedPitch()) return wanted;
    }
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (pointSize > 0) fixed.setPointSize(pointSize);
    return fixed;
}

}  // namespace ui
