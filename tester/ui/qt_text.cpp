/*
 * Both directions go through UTF-8 with explicit lengths, so the Qt calls do not stop at a zero
 * byte.
 */
#include "ui/qt_text.h"

#include "platform/charset.h"

namespace ui {

QString FromCp1251(std::string_view cp1251) {
    const std::string utf8 = platform::ToUtf8(cp1251);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool ToCp1251(const QString& text, std::string& out) {
    const QByteArray utf8 = text.toUtf8();
    return platform::Utf8ToCp1251(std::string_view(utf8.constData(), utf8.size()), out);
}

}  // namespace ui
