// Fixed-pitch fonts, so that the columns of reports and outputs line up.
#pragma once

#include <QFont>
#include <QString>

namespace ui {

// family at pointSize when the system has it and it is fixed-pitch; else the
// system's fixed font at pointSize (its own size for 0). An empty family asks
// for the system's fixed font.
QFont FixedPitchFont(const QString& family, int pointSize);

}  // namespace ui
