#include "ui/fixed_font.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace ui {
namespace {

// Installed under this very name, and fixed-pitch: the font the name
// resolves to is of that family, not a stand-in or a generic name's pick.
bool HasFixedFamily(const QString& family) {
    const QFontInfo matched{QFont(family)};
    return matched.family().compare(family, Qt::CaseInsensitive) == 0 && matched.fixedPitch();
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
