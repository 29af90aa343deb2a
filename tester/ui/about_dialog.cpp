/*
 * Builds a small dialog of fixed size with the icon, the version and an OK button that closes it
 * as accepted, placing the widgets by hand in dialog units.
 */
#include "ui/about_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "ui/app_icon.h"
#include "ui/dialog_units.h"
#include "ui/qt_text.h"

namespace ui {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(U("О программе"));
    // Must precede DialogUnits, which measures the font the dialog has at that moment.
    SetDialogFont(*this, 8);
    const DialogUnits du(*this);
    setFixedSize(du.X(235), du.Y(55));

    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcon().pixmap(32, 32));
    // Only the position is in dialog units; the size stays at the pixmap's 32 pixels.
    icon->setGeometry(du.X(11), du.Y(17), 32, 32);
    auto* version = new QLabel(QStringLiteral("Version 8.7"), this);
    version->setObjectName(QStringLiteral("version"));
    version->setAlignment(Qt::AlignCenter);
    version->setGeometry(du.Rect(40, 10, 119, 8));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setGeometry(du.Rect(178, 7, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace ui
