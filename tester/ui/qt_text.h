// Texts at the Qt edge: the tester keeps code page 1251, Qt wants QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ui {

// A code page 1251 text for display; an undefined byte shows as U+FFFD.
QString FromCp1251(std::string_view cp1251);

// False when the text holds a character that code page 1251 cannot hold;
// out is then unspecified.
bool ToCp1251(const QString& text, std::string& out);

// A UTF-8 literal of the sources.
inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace ui
