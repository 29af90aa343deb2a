// Fixed-pitch fonts, so that the columns of reports and outputs line up.
#pragma once

#include <QFont>
#include <QString>

namespace ui {

// The fixed-pitch family the window uses unless told otherwise, the same on
// every machine: scripts/install-deps.sh installs it (fonts-dejavu-core).
inline constexpr const char* kFixedFamily = "DejaVu Sans Mono";
// Its size when none is given.
inline constexpr int kFixedPointSize = 10;

// family at pointSize (kFixedPointSize for 0) when that very family is
// installed and fixed-pitch, not a stand-in the font system picks for it;
// else kFixedFamily; the system's fixed font only when kFixedFamily is
// missing too. An empty family asks for kFixedFamily.
QFont FixedPitchFont(const QString& family, int pointSize);

}  // namespace ui
