// The integer boxes of the dialogs: what the data exchange accepts as a
// number, and the framework's messages when it does not.
#pragma once

#include <QString>

namespace ui {

// A decimal integer, optionally signed, with blanks or tabs around it. A text
// that reads as 0 must begin with the digit 0 ("-0" and "+0" are refused).
// False, with value untouched, for anything else or a number beyond int.
bool ParseDialogInt(const QString& text, int& value);

inline const char* kEnterInteger = "Enter an integer.";
// "Enter an integer between low and high."
QString EnterIntegerBetween(int low, int high);

}  // namespace ui
