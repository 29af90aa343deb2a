// Text bound for a terminal that may hold a contestant's bytes: its control
// characters made visible, so that no escape sequence in it reaches the
// terminal as one.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 text with its control characters in caret notation, as `cat -v`
// shows them: C0 controls as ^@ .. ^_, DEL as ^?, and the C1 controls
// U+0080..U+009F as M-^@ .. M-^_. Line feed, tab and a carriage return right
// before a line feed (a CR LF line end) stay. A byte that is no part of valid
// UTF-8 is shown as `cat -v` shows that byte (M-^[, M-a, ...), so that no
// lone 8-bit control byte gets through either.
std::string VisibleControls(std::string_view utf8);

// The text as it should reach stream: VisibleControls on a terminal, the
// bytes unchanged into a file or a pipe.
std::string ForStream(std::FILE* stream, std::string_view utf8);

// Writes the UTF-8 text and a line end to stream, as ForStream gives it.
void PrintLine(std::FILE* stream, std::string_view utf8);

}  // namespace platform
