#include "platform/terminal_text.h"

#include <unistd.h>

namespace platform {
namespace {

unsigned char Byte(std::string_view text, size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at text[i] (no overlong form, no
// surrogate, nothing past U+10FFFF), or 0.
size_t SequenceLength(std::string_view text, size_t i) {
    unsigned char lead = Byte(text, i), next = Byte(text, i + 1);
    size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        bool overlong = lead == 0xE0 && next < 0xA0, surrogate = lead == 0xED && next >= 0xA0;
        length = overlong || surrogate ? 0 : 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        bool overlong = lead == 0xF0 && next < 0x90, tooHigh = lead == 0xF4 && next >= 0x90;
        length = overlong || tooHigh ? 0 : 4;
    }
    for (size_t k = 1; k < length; ++k)
        if (!IsContinuation(Byte(text, i + k))) return 0;
    return length;
}

// `cat -v`'s form of one byte that is not shown as it is.
void AppendCaret(unsigned char c, std::string& out) {
    if (c >= 0x80) {
        out += "M-";
        c = static_cast<unsigned char>(c - 0x80);
    }
    if (c < 0x20) {
        out += '^';
        out += static_cast<char>(c + 0x40);
    } else if (c == 0x7F) {
        out += "^?";
    } else {
        out += static_cast<char>(c);
    }
}

bool KeptAsIs(std::string_view text, size_t i) {
    unsigned char c = Byte(text, i);
    if (c == '\n' || c == '\t') return true;
    if (c == '\r') return Byte(text, i + 1) == '\n';
    return c >= 0x20 && c < 0x7F;
}

}  // namespace

std::string VisibleControls(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = Byte(utf8, i);
        if (c < 0x80) {
            if (KeptAsIs(utf8, i)) {
                out += static_cast<char>(c);
            } else {
                AppendCaret(c, out);
            }
            ++i;
            continue;
        }
        size_t length = SequenceLength(utf8, i);
        if (length == 0) {
            AppendCaret(c, out);
            ++i;
        } else if (length == 2 && c == 0xC2 && Byte(utf8, i + 1) < 0xA0) {
            AppendCaret(Byte(utf8, i + 1), out);  // C1 control U+0080..U+009F
            i += 2;
        } else {
            out.append(utf8.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string ForStream(std::FILE* stream, std::string_view utf8) {
    if (isatty(fileno(stream)) == 1) return VisibleControls(utf8);
    return std::string(utf8);
}

void PrintLine(std::FILE* stream, std::string_view utf8) {
    std::string line = ForStream(stream, utf8);
    line += '\n';
    std::fputs(line.c_str(), stream);
}

}  // namespace platform
