#include "ui/fixed_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace ui {
namespace {

// Installed under this very name (hasFamily would take an alias the font
// system resolves), and fixed-pitch.
bool HasFixedFamily(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive) &&
           QFontDatabase::isFixedPitch(family);
}

}  // namespace

QFont FixedPitchFont(const QString& family, int pointSize) {
    const int points = pointSize > 0 ? pointSize : kFixedPointSize;
    for (const QString& name : {family, QString::fromLatin1(kFixedFamily)}) {
        if (!name.isEmpty() && HasFixedFamily(name)) {
            QFont font(name, points);
            font.setStyleHint(QFont::TypeWriter);
            return font;
        }
    }
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(points);
    return fixed;
}

}  // namespace ui
