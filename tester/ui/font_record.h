// The font file "font.ini": one 60-byte little-endian LOGFONTA record of the
// Windows interface, and its mapping to and from QFont.
#pragma once

#include <QFont>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace ui {

inline constexpr size_t kLogFontSize = 60;
inline constexpr size_t kFaceNameSize = 32;
inline const char* kFontFileName = "font.ini";

struct LogFontRecord {
    int32_t height = 0;  // negative: pixel height of the characters; 0: default size
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;  // 400 normal, 700 bold; 0 normal
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char faceName[kFaceNameSize] = {};  // code page 1251, NUL-terminated
};

// The record's 60 bytes.
std::string EncodeLogFont(const LogFontRecord& record);
// The first 60 bytes of bytes; false when there are fewer. A shorter file
// leaves too much of the record undefined to make a font of it.
bool DecodeLogFont(std::string_view bytes, LogFontRecord& record);

// False when no font can be made of the record: a face name without its NUL
// inside the field, one that is not code page 1251, or a height of more than
// 65535 pixels either way. A positive height (cell height) is taken as the
// pixel height too.
bool FontFromRecord(const LogFontRecord& record, QFont& font);
// False when the face name does not fit the field in code page 1251.
bool RecordFromFont(const QFont& font, LogFontRecord& record);

// Reads "font.ini" of the current directory into the font and the record it
// holds; false when there is none that makes a font.
bool ReadFontFile(QFont& font, LogFontRecord& record);
// Creates "font.ini" anew in the current directory with the record.
platform::FileError WriteFontFile(const LogFontRecord& record);

}  // namespace ui
