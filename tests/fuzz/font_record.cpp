// Fuzzes the font file reader: the 60-byte record of "font.ini" and its
// mapping to QFont and back. The record is decoded and encoded again byte for
// byte; a font made of it carries the record's face, size, weight and flags;
// the record made of that font carries them back. The mapping back asks Qt
// what font it matched, which needs a QGuiApplication (offscreen).
#include "ui/font_record.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/charset.h"

namespace {

// Heights that make a font of that many pixels.
constexpr int kPlainHeight = 1000;

struct Face {
    bool ok = false;  // NUL inside the field and code page 1251 throughout
    std::string utf8;
};

Face FaceOf(const ui::LogFontRecord& r) {
    const char* end = static_cast<const char*>(std::memchr(r.faceName, 0, ui::kFaceNameSize));
    Face face;
    if (end == nullptr) return face;
    std::string_view raw(r.faceName, static_cast<size_t>(end - r.faceName));
    face.ok = raw.find('\x98') == std::string_view::npos;  // the one byte 1251 leaves out
    if (face.ok) FUZZ_CHECK(platform::Cp1251ToUtf8(raw, face.utf8));
    return face;
}

int ExpectedWeight(int32_t weight) { return weight == 0 ? 400 : std::clamp(weight, 1, 1000); }

void CheckFont(const ui::LogFontRecord& r, const Face& face, const QFont& font) {
    if (!face.utf8.empty())
        FUZZ_CHECK(font.families() == QStringList{QString::fromStdString(face.utf8)});
    if (r.height != 0) FUZZ_CHECK(font.pixelSize() >= 1);
    if (r.height != 0 && r.height >= -kPlainHeight && r.height <= kPlainHeight)
        FUZZ_CHECK(font.pixelSize() == std::abs(r.height));
    FUZZ_CHECK(QFontInfo(font).pixelSize() >= 1);  // a font Qt can make
    FUZZ_CHECK(font.weight() == ExpectedWeight(r.weight));
    FUZZ_CHECK(font.italic() == (r.italic != 0));
    FUZZ_CHECK(font.underline() == (r.underline != 0));
    FUZZ_CHECK(font.strikeOut() == (r.strikeOut != 0));
}

void CheckRecordBack(const ui::LogFontRecord& r, const Face& face, const QFont& font) {
    ui::LogFontRecord back;
    if (!ui::RecordFromFont(font, back)) {
        FUZZ_CHECK(face.utf8.empty());  // only the default family may not fit
        return;
    }
    FUZZ_CHECK(std::memchr(back.faceName, 0, ui::kFaceNameSize) != nullptr);
    if (!face.utf8.empty()) FUZZ_CHECK(std::strcmp(back.faceName, r.faceName) == 0);
    FUZZ_CHECK(back.weight == ExpectedWeight(r.weight));
    FUZZ_CHECK(back.italic == (r.italic != 0 ? 1 : 0));
    FUZZ_CHECK(back.underline == (r.underline != 0 ? 1 : 0));
    FUZZ_CHECK(back.strikeOut == (r.strikeOut != 0 ? 1 : 0));
    FUZZ_CHECK(back.height <= 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(*argc, *argv);  // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ui::LogFontRecord record;
    bool decoded = ui::DecodeLogFont(bytes, record);
    FUZZ_CHECK(decoded == (size >= ui::kLogFontSize));
    if (!decoded) return 0;
    FUZZ_CHECK(ui::EncodeLogFont(record) == bytes.substr(0, ui::kLogFontSize));

    const Face face = FaceOf(record);
    QFont font;
    const bool made = ui::FontFromRecord(record, font);
    if (made) FUZZ_CHECK(face.ok);
    if (face.ok && record.height >= -kPlainHeight && record.height <= kPlainHeight)
        FUZZ_CHECK(made);
    if (!made) return 0;
    CheckFont(record, face, font);
    CheckRecordBack(record, face, font);
    return 0;
}
