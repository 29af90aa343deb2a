#include "engine/stderr_text.h"

#include <algorithm>

#include "platform/charset.h"

namespace engine {
namespace {

// The length of bytes without a UTF-8 sequence that the cut left unfinished.
size_t WithoutCutCharacter(const std::string& bytes) {
    size_t size = bytes.size();
    for (size_t back = 1; back <= 3 && back <= size; ++back) {
        auto c = static_cast<unsigned char>(bytes[size - back]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

}  // namespace

std::string StderrTextOf(std::string bytes, bool cut) {
    std::string trimmed = cut ? bytes.substr(0, WithoutCutCharacter(bytes)) : bytes;
    if (trimmed.size() != bytes.size() && platform::IsValidUtf8(trimmed)) bytes = trimmed;
    return platform::Utf8ToCp1251Lossy(bytes);
}

std::string StderrText(const platform::CaptureFile& file) {
    // One byte more than is kept tells whether the stream went on.
    std::string head = file.Head(kKeptStderrBytes + 1);
    bool cut = head.size() > kKeptStderrBytes;
    head.resize(std::min(head.size(), kKeptStderrBytes));
    return StderrTextOf(head, cut);
}

}  // namespace engine
