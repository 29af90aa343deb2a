#include "engine/settings_text.h"

#include <algorithm>

#include "engine/settings_parser.h"
#include "platform/charset.h"

namespace engine {

namespace {

bool HasHighByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 127; });
}

}  // namespace

// White space is ASCII and no UTF-8 sequence holds an ASCII byte, so each
// item converts on its own and the white space between items stays as it is.
bool SettingsText(std::string_view bytes, std::string& content, std::string& badItem) {
    bytes = bytes.substr(0, bytes.find('\0'));
    content.clear();
    badItem.clear();
    if (!HasHighByte(bytes) || !platform::IsValidUtf8(bytes)) {
        content.assign(bytes);
        return true;
    }
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = pos;
        bool space = IsSettingsSpace(bytes[pos]);
        while (end < bytes.size() && IsSettingsSpace(bytes[end]) == space) ++end;
        std::string_view run = bytes.substr(pos, end - pos);
        std::string converted;
        if (!platform::Utf8ToCp1251(run, converted)) {
            badItem = platform::Utf8ToCp1251Lossy(run);
            return false;
        }
        content += converted;
        pos = end;
    }
    return true;
}

std::string ShownItem(std::string_view item) {
    constexpr size_t kShown = 100;
    return std::string(item.substr(0, kShown));
}

}  // namespace engine
