/*
 * Converts a font between QFont, a LogFontRecord and the 60 bytes kept on disk. Reading goes from
 * file head to DecodeLogFont to FontFromRecord, each able to refuse; writing takes a record, such
 * as RecordFromFont makes, through EncodeLogFont. The encoder and decoder must keep the same field
 * order and offsets, or existing files would be misread.
 */
#include "ui/font_record.h"

#include <QFontInfo>
#include <QStringList>
#include <algorithm>
#include <cstring>

#include "platform/charset.h"
#include "ui/qt_text.h"

namespace ui {

namespace {

// Windows' values for the fields the platform's font dialog fills.
constexpr uint8_t kRussianCharset = 204;
constexpr uint8_t kOutStringPrecision = 3;
constexpr uint8_t kClipStrokePrecision = 2;
constexpr uint8_t kProofQuality = 1;
constexpr uint8_t kFixedPitchModern = 0x31;
constexpr uint8_t kVariablePitchSwiss = 0x22;
// Qt (through FreeType) makes no font of 65536 pixels or more.
constexpr int32_t kLargestPixelSize = 65535;

// Shifting puts the low byte first on any machine: -13, which is 0xFFFFFFF3, becomes F3 FF FF FF.
void PutInt32(std::string& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

// The caller must make sure that four bytes exist from at onward; DecodeLogFont does so with its
// size check.
int32_t GetInt32(std::string_view bytes, size_t at) {
    uint32_t u = 0;
    // The cast to uint8_t keeps a negative char from spreading its sign over the higher bytes.
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<uint8_t>(bytes[at + i]);
    return static_cast<int32_t>(u);
}

}  // namespace

// Five integers of 4 bytes, eight single bytes and the 32 of the face name add up to 60, written
// field by field so that struct padding plays no part.
std::string EncodeLogFont(const LogFontRecord& r) {
    std::string out;
    out.reserve(kLogFontSize);
    for (int32_t v : {r.height, r.width, r.escapement, r.orientation, r.weight}) PutInt32(out, v);
    for (uint8_t b : {r.italic, r.underline, r.strikeOut, r.charSet, r.outPrecision,
                      r.clipPrecision, r.quality, r.pitchAndFamily})
        out.push_back(static_cast<char>(b));
    out.append(r.faceName, kFaceNameSize);
    return out;
}

bool DecodeLogFont(std::string_view bytes, LogFontRecord& r) {
    if (bytes.size() < kLogFontSize) return false;
    r.height = GetInt32(bytes, 0);
    r.width = GetInt32(bytes, 4);
    r.escapement = GetInt32(bytes, 8);
    r.orientation = GetInt32(bytes, 12);
    r.weight = GetInt32(bytes, 16);
    // Same order as in EncodeLogFont; these take bytes 20 to 27, and the face name starts at 28.
    uint8_t* flags[] = {&r.italic,       &r.underline,     &r.strikeOut, &r.charSet,
                        &r.outPrecision, &r.clipPrecision, &r.quality,   &r.pitchAndFamily};
    for (size_t i = 0; i < 8; ++i) *flags[i] = static_cast<uint8_t>(bytes[20 + i]);
    std::memcpy(r.faceName, bytes.data() + 28, kFaceNameSize);
    return true;
}

bool FontFromRecord(const LogFontRecord& r, QFont& font) {
    const char* end = static_cast<const char*>(std::memchr(r.faceName, 0, kFaceNameSize));
    if (end == nullptr) return false;
    // Testing the range first also keeps the lowest int32_t away from std::abs, whose result for
    // it would not fit.
    if (r.height < -kLargestPixelSize || r.height > kLargestPixelSize) return false;
    std::string face;
    const std::string_view raw(r.faceName, static_cast<size_t>(end - r.faceName));
    if (!platform::Cp1251ToUtf8(raw, face)) return false;
    QFont made;
    // An empty face name or a height of 0 leaves QFont's default in place.
    if (!face.empty()) made.setFamilies(QStringList{QString::fromUtf8(face.c_str())});
    if (r.height != 0) made.setPixelSize(std::max(1, std::abs(r.height)));
    const int weight = r.weight == 0 ? 400 : std::clamp(r.weight, 1, 1000);
    made.setWeight(static_cast<QFont::Weight>(weight));
    made.setItalic(r.italic != 0);
    made.setUnderline(r.underline != 0);
    made.setStrikeOut(r.strikeOut != 0);
    // Assigned only here, so a refused record leaves the caller's font as it was.
    font = made;
    return true;
}

bool RecordFromFont(const QFont& font, LogFontRecord& r) {
    std::string face;
    // A name may take 31 bytes at most; the last byte of the field is for the NUL, already there
    // from the zeroed record.
    if (!ToCp1251(font.family(), face) || face.size() >= kFaceNameSize) return false;
    r = LogFontRecord{};
    // QFontInfo gives the pixel size even for a font set in points, where QFont's own pixelSize is
    // -1. A size of 13 is stored as -13.
    r.height = -QFontInfo(font).pixelSize();
    r.weight = font.weight();
    r.italic = font.italic() ? 1 : 0;
    r.underline = font.underline() ? 1 : 0;
    r.strikeOut = font.strikeOut() ? 1 : 0;
    r.charSet = kRussianCharset;
    r.outPrecision = kOutStringPrecision;
    r.clipPrecision = kClipStrokePrecision;
    r.quality = kProofQuality;
    r.pitchAndFamily = QFontInfo(font).fixedPitch() ? kFixedPitchModern : kVariablePitchSwiss;
    std::memcpy(r.faceName, face.data(), face.size());
    return true;
}

// A false result leaves font alone, but record may already hold what was decoded, because
// FontFromRecord judges it only afterwards.
bool ReadFontFile(QFont& font, LogFontRecord& record) {
    std::string bytes;
    if (!platform::ReadFileHead(kFontFileName, kLogFontSize, bytes)) return false;
    return DecodeLogFont(bytes, record) && FontFromRecord(record, font);
}

platform::FileError WriteFontFile(const LogFontRecord& record) {
    return platform::WriteWholeFile(kFontFileName, EncodeLogFont(record));
}

}  // namespace ui
