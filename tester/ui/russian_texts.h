// The window speaks Russian, as on a Russian system: Qt's own texts (the
// standard buttons, the file and font dialogs) from Qt's Russian translation,
// and numbers, sizes and dates in the Russian way.
#pragma once

namespace ui {

// Loads Qt's Russian translation and makes Russian the default locale; once
// per process, later calls do nothing. False when the translation is missing.
bool InstallRussianTexts();

}  // namespace ui
