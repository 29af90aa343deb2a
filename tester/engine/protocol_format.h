// Protocol files: a length prefix, then the text in code page 1251.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace engine {

// The prefix and the text as the tester writes them.
std::string EncodeProtocol(std::string_view text);

// Reads a protocol from bytes; also the 16-bit form (0xFF, then 0xFFFE, then
// a length in 16-bit units). EndOfFile when the bytes end before the text,
// Generic for a 64-bit length of 2^31 or more. text is changed only on None.
platform::FileError DecodeProtocol(std::string_view bytes, std::string& text);

// Code page 1251 text with its line ends (LF, CR, CR LF) made CR LF, as a
// protocol holds them.
std::string WithCrLf(std::string_view text);

platform::FileError WriteProtocolFile(const std::string& path, std::string_view text);
platform::FileError ReadProtocolFile(const std::string& path, std::string& text);

}  // namespace engine
