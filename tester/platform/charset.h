// Code page 1251, the code page of every text the tester keeps or writes.
// Conversions to and from UTF-8 (file system, terminal, Qt) happen here only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// False when the input holds a byte that code page 1251 leaves undefined (0x98).
bool Cp1251ToUtf8(std::string_view cp1251, std::string& utf8);

// False when the input is not valid UTF-8 or holds a character that code page
// 1251 cannot represent; out is then unspecified.
bool Utf8ToCp1251(std::string_view utf8, std::string& cp1251);
// Each of utf8 into out, in order; false at the first that code page 1251
// cannot hold.
bool Utf8ToCp1251All(const std::vector<std::string>& utf8, std::vector<std::string>& out);

// Whether the bytes are valid UTF-8 (no overlong form, no surrogate).
bool IsValidUtf8(std::string_view bytes);

// Valid UTF-8 to code page 1251, each character that it cannot hold made one
// '?'. Input that is not valid UTF-8 is taken for code page 1251 already and
// comes back as it is.
std::string Utf8ToCp1251Lossy(std::string_view utf8);

// UTF-16 little-endian units to code page 1251; characters that it cannot
// represent become '?'.
std::string Utf16LeToCp1251(std::string_view utf16le);

// The code page 1251 form of a UTF-8 literal of the sources, converted once
// and kept for the life of the program: the pointer stays valid.
const char* Cp1251Text(const char* utf8);

// Cp1251ToUtf8 for display: an undefined byte becomes U+FFFD.
std::string ToUtf8(std::string_view cp1251);

}  // namespace platform
