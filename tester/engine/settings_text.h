// The text of a settings file as the reader parses it: code page 1251, or
// UTF-8 converted to it.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// content: bytes up to the first zero byte. A file that is valid UTF-8 and
// holds a byte above 127 is converted to code page 1251; any other is taken
// as code page 1251 already. False when an item of a UTF-8 file holds a
// character that code page 1251 cannot hold; badItem is that item then, each
// such character shown as '?'.
bool SettingsText(std::string_view bytes, std::string& content, std::string& badItem);

// An item of a settings file as a message quotes it: its first 100 bytes.
std::string ShownItem(std::string_view item);

}  // namespace engine
