// Fuzzes the protocol-file reader. The bytes are decoded in memory and, as a
// protocol file in a scratch folder, loaded by the document: both give the same
// outcome and text. A text that was read is stored again and reads back alike.
#include <string>

#include "engine/protocol_format.h"
#include "engine/zelmar_doc.h"
#include "fuzz/fuzz_check.h"
#include "support/temp_dir.h"

namespace {

using platform::FileError;

const char kUntouched[] = "text before the read";

bool IsReadOutcome(FileError error) {
    return error == FileError::None || error == FileError::EndOfFile || error == FileError::Generic;
}

// A narrow text follows one of the four length prefixes; a 16-bit one holds two
// bytes per character after a prefix of at least three bytes.
bool FitsBytes(const std::string& bytes, const std::string& text) {
    bool wide = bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xFE\xFF") == 0;
    if (wide) return 3 + 1 + 2 * text.size() <= bytes.size();
    for (size_t prefix : {1, 3, 7, 15})
        if (prefix + text.size() <= bytes.size() && bytes.compare(prefix, text.size(), text) == 0)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TempDir dir;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::string text = kUntouched;
    FileError decoded = DecodeProtocol(bytes, text);
    FUZZ_CHECK(IsReadOutcome(decoded));
    if (decoded != FileError::None) FUZZ_CHECK(text == kUntouched);
    if (decoded == FileError::None) FUZZ_CHECK(FitsBytes(bytes, text));

    CZelmarDoc doc;
    doc.m_protocolText = kUntouched;
    FUZZ_CHECK(doc.Load(dir.Write("protocol.res", bytes)) == decoded);
    FUZZ_CHECK(doc.m_protocolText == text);
    if (decoded != FileError::None) return 0;

    FUZZ_CHECK(doc.Store(dir.Path("again.res")) == FileError::None);
    CZelmarDoc again;
    FUZZ_CHECK(again.Load(dir.Path("again.res")) == FileError::None);
    FUZZ_CHECK(again.m_protocolText == text);
    return 0;
}
