// The application icon, drawn by the program itself.
#pragma once

#include <QIcon>

namespace ui {

QIcon AppIcon();

}  // namespace ui
