// Fuzzes the protocol-file reader. The bytes are decoded in memory, against a
// direct reading of the format, and, as a protocol file in a scratch folder,
// loaded by the document: all give the same outcome and text. A text that was
// read is stored again and reads back alike; so does a text at the bounds of
// the length prefixes, made of the bytes when they start with 'L'.
#include <cstdint>
#include <string>

#include "engine/protocol_format.h"
#include "engine/task_document.h"
#include "fuzz/fuzz_check.h"
#include "platform/charset.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

using platform::FileError;

const char kUntouched[] = "text before the read";

bool IsReadOutcome(FileError error) {
    return error == FileError::None || error == FileError::EndOfFile || error == FileError::Generic;
}

uint64_t LittleEndian(const std::string& bytes, size_t at, size_t size) {
    uint64_t value = 0;
    for (size_t i = size; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The format read directly: 0xFF 0xFFFE first marks 16-bit characters; then a
// length field of 1, 2, 4 or 8 bytes, each of all ones but the last leading on
// to the next; a length of 2^31 or more in the last is refused.
FileError DirectDecode(const std::string& bytes, std::string& text) {
    const bool wide = bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xFE\xFF") == 0;
    size_t at = wide ? 3 : 0;
    uint64_t length = 0;
    for (size_t field : {1, 2, 4, 8}) {
        if (bytes.size() - at < field) return FileError::EndOfFile;
        length = LittleEndian(bytes, at, field);
        at += field;
        if (field == 8 && length >= uint64_t{1} << 31) return FileError::Generic;
        if (field == 8 || length != (uint64_t{1} << 8 * field) - 1) break;
    }
    const uint64_t count = wide ? 2 * length : length;
    if (bytes.size() - at < count) return FileError::EndOfFile;
    std::string body = bytes.substr(at, count);
    text = wide ? platform::Utf16LeToCp1251(body) : body;
    return FileError::None;
}

// A text of the bytes repeated to a length at one of the bounds of the prefix
// forms, or "" when the first byte does not ask for one (long texts are slow).
std::string LongText(const std::string& bytes) {
    const size_t kLengths[] = {0xFE, 0xFF, 0xFFFD, 0xFFFE, 0xFFFF, 0x10000};
    if (bytes.size() < 3 || bytes[0] != 'L') return {};
    std::string text;
    for (size_t length = kLengths[static_cast<uint8_t>(bytes[1]) % 6]; text.size() < length;)
        text.append(bytes, 2, length - text.size());
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TempDir dir;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::string text = kUntouched;
    FileError decoded = DecodeProtocol(bytes, text);
    FUZZ_CHECK(IsReadOutcome(decoded));
    if (decoded != FileError::None) FUZZ_CHECK(text == kUntouched);
    std::string direct = kUntouched;
    FUZZ_CHECK(DirectDecode(bytes, direct) == decoded);
    FUZZ_CHECK(direct == text);
    if (const std::string longText = LongText(bytes); !longText.empty()) {
        const std::string encoded = EncodeProtocol(longText);
        std::string back, directBack;
        FUZZ_CHECK(DecodeProtocol(encoded, back) == FileError::None && back == longText);
        FUZZ_CHECK(DirectDecode(encoded, directBack) == FileError::None && directBack == longText);
    }

    TaskDocument doc;
    doc.protocolText = kUntouched;
    FUZZ_CHECK(doc.Load(dir.Write("protocol.res", bytes)) == decoded);
    FUZZ_CHECK(doc.protocolText == text);
    if (decoded != FileError::None) return 0;

    FUZZ_CHECK(doc.Store(dir.Path("again.res")) == FileError::None);
    TaskDocument again;
    FUZZ_CHECK(again.Load(dir.Path("again.res")) == FileError::None);
    FUZZ_CHECK(again.protocolText == text);
    return 0;
}
