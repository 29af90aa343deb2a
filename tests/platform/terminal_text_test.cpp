// Text for a terminal: control characters shown as `cat -v` shows them,
// everything printable (Cyrillic included) kept, and the bytes unchanged
// when the stream is no terminal.
#include "platform/terminal_text.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/charset.h"

namespace {

struct Shown {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const Shown& c, std::ostream* os) { *os << c.name; }

const Shown kCases[] = {
    {"LineEndsAndTabsStay", "a\tb\nc\r\nd\n", "a\tb\nc\r\nd\n"},
    {"LoneCarriageReturnShown", "Wrong\rOk!\r", "Wrong^MOk!^M"},
    {"ClearScreen", "\x1b[2J\x1b[H", "^[[2J^[[H"},
    {"ColouredText", "\x1b[1;32mOk!\x1b[0m", "^[[1;32mOk!^[[0m"},
    {"TitleChange", "\x1b]0;pwned\x07", "^[]0;pwned^G"},
    {"ClipboardWrite", "\x1b]52;c;aGVsbG8=\x1b\\", "^[]52;c;aGVsbG8=^[\\"},
    {"NulBackspaceDelete", std::string("a\0b\bc\x7f", 6), "a^@b^Hc^?"},
    {"C1ControlsInUtf8",
     "\xc2\x9b"
     "2J \xc2\x9d"
     "0;t \xc2\x80 \xc2\x9f",
     "M-^[2J M-^]0;t M-^@ M-^_"},
    {"LatinOneAfterC1Stays", "\xc2\xa0\xc2\xa9", "\xc2\xa0\xc2\xa9"},
    {"CyrillicAndWideStay", "Решение участника 王 \xf0\x9f\x99\x82",
     "Решение участника 王 \xf0\x9f\x99\x82"},
    {"LoneEightBitBytesShown",
     "\x9b"
     "2J \xe9 \xff",
     "M-^[2J M-i M-^?"},
    {"CutSequenceShownByteByByte", "\xd0", "M-P"},
    {"OverlongAndSurrogateShown", "\xc0\x9b \xed\xa0\x80", "M-@M-^[ M-mM- M-^@"},
};

class VisibleControls : public testing::TestWithParam<Shown> {};

TEST_P(VisibleControls, ShowsWhatATerminalWouldObey) {
    EXPECT_EQ(platform::VisibleControls(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, VisibleControls, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Shown>& info) { return info.param.name; });

// Every byte of code page 1251, as the contestant's output reaches the
// terminal (converted to UTF-8), comes out with no control left but line
// feed and tab: bytes 0x80..0x9F are letters there, shown as they are.
TEST(CodePage1251Text, KeepsNoControlOnATerminal) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    std::string shown = platform::VisibleControls(platform::ToUtf8(all));
    for (size_t i = 0; i < shown.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(shown[i]);
        EXPECT_FALSE((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) << "byte " << int(c);
        if (c == 0xC2 && i + 1 < shown.size()) {
            EXPECT_GE(static_cast<unsigned char>(shown[i + 1]), 0xA0) << "a C1 control";
        }
    }
    EXPECT_NE(shown.find("ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—"), std::string::npos) << shown;
}

// A stream that is a terminal gets the shown form; a pipe the bytes.
TEST(ForStream, ShowsControlsOnATerminalOnly) {
    const std::string text = "\x1b[2J\x1b]52;c;eA==\x07Ok!\n";
    int master = -1, terminal = -1;
    ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    std::FILE* onTerminal = fdopen(terminal, "w");
    ASSERT_NE(onTerminal, nullptr);
    EXPECT_EQ(platform::ForStream(onTerminal, text), "^[[2J^[]52;c;eA==^GOk!\n");
    std::fclose(onTerminal);
    close(master);

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    std::FILE* intoPipe = fdopen(pipe[1], "w");
    ASSERT_NE(intoPipe, nullptr);
    EXPECT_EQ(platform::ForStream(intoPipe, text), text);
    std::fclose(intoPipe);
    close(pipe[0]);
}

}  // namespace
