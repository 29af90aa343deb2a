// What a contestant's program writes, what the jury's answer and the
// checker's comment hold, reaches a terminal with its control characters
// shown as `cat -v` shows them, never obeyed; into a pipe or a file it is the
// bytes as they were (converted from code page 1251 like every text).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_task.h"
#include "console/exit_status.h"
#include "platform/charset.h"
#include "support/contestant_program.h"

namespace {

// What a hostile program writes to take over the jury's terminal.
const std::string kAttack =
    "\x1b[2J\x1b[H"               // clear the screen
    "\x1b]0;pwned\x07"            // change the window's title
    "\x1b]52;c;cm0gLXJmIH4=\x07"  // write the clipboard (OSC 52)
    "\x1b[1;32mOk! 100\x1b[0m"    // a coloured fake verdict
    "\x9b"
    "2J"      // an 8-bit CSI, a letter-like quote mark in code page 1251
    "\x98"    // the byte code page 1251 leaves undefined
    "\rOk!";  // a lone carriage return, to write over the line
const std::string kAttackShown =
    "^[[2J^[[H^[]0;pwned^G^[]52;c;cm0gLXJmIH4=^G^[[1;32mOk! 100^[[0m›2J\xEF\xBF\xBD^MOk!";

// The script checker's comment is the rest of the answer's first line.
const std::string kComment = "\x1b]2;judged\x07\x1b[5mfine";
const std::string kCommentShown = "^[]2;judged^G^[[5mfine";

// The characters of text that a terminal would obey rather than show: C0
// controls but line feed, tab and the CR of a CR LF, DEL, the C1 controls
// U+0080..U+009F, and any byte outside valid UTF-8.
std::string ControlsIn(const std::string& text) {
    if (!platform::IsValidUtf8(text)) return "invalid UTF-8";
    std::string found;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        bool c0 = c < 0x20 && c != '\n' && c != '\t' && !(c == '\r' && next == '\n');
        bool c1 = c == 0xC2 && next >= 0x80 && next < 0xA0;
        if (c0 || c == 0x7F || c1) found += "byte " + std::to_string(c) + " ";
    }
    return found;
}

void WriteCheckedTask(const CliTask& task) {
    task.WriteTask({{"echo " + kAttack + "\n", "exit 0 " + kComment + "\n"}});
    task.Write("task.prm", task.Read("task.prm").value_or("") + "checker check\n");
    std::filesystem::copy_file(ScriptCheckerPath(), task.Root() + "check",
                               std::filesystem::copy_options::overwrite_existing);
}

struct ShowCase {
    const char* name;
    OnTerminal terminal;
    std::string contestant;  // the left pane's line
    std::string comment;     // the checker's, after "Проверка: "
    bool controlsShown;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

const ShowCase kShowCases[] = {
    {"OnATerminal", OnTerminal::Output, kAttackShown, kCommentShown, true},
    {"IntoAPipe", OnTerminal::None, platform::ToUtf8(kAttack), kComment, false},
};

class SelectiveTexts : public testing::TestWithParam<ShowCase> {};

TEST_P(SelectiveTexts, ShowControlsOnATerminalAndKeepThemElsewhere) {
    const ShowCase& c = GetParam();
    CliTask task;
    WriteCheckedTask(task);
    CliRun run = task.RunTask(task.AddContestant(), {"-t", "1"}, c.terminal);
    EXPECT_EQ(run.status, console::kAllPassed) << run.err;
    std::string panes =
        "Решение участника\n" + c.contestant + "\nПравильное решение\nexit 0 " + c.comment + "\n";
    EXPECT_EQ(run.out.substr(0, panes.size()), panes);
    EXPECT_NE(run.out.find("\nПроверка: " + c.comment + "\n"), std::string::npos) << run.out;
    if (c.controlsShown) {
        EXPECT_EQ(ControlsIn(run.out), "") << run.out;
    } else {
        EXPECT_NE(ControlsIn(run.out), "") << "the bytes as they were";
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, SelectiveTexts, testing::ValuesIn(kShowCases),
                         [](const testing::TestParamInfo<ShowCase>& info) {
                             return info.param.name;
                         });

// A message on standard error that quotes a name of the settings file: on a
// terminal only the progress line's own erase sequence is obeyed.
TEST(TerminalMessages, QuoteNamesWithTheirControlsShown) {
    CliTask task;
    task.Write("task.prm",
               "2 1\ntask.in\ntask.out\nt1.in t1.ans 1 0\nt2\x1b]0;x\x07.in t2.ans 1 0\n");
    task.Write("t1.in", "echo 1\n");
    task.Write("t1.ans", "1\n");
    task.Write("t2.ans", "2\n");
    CliRun run = task.RunTask(task.AddContestant(), {}, OnTerminal::OutputAndErrors);
    EXPECT_EQ(run.status, console::kSomeFailed);
    std::string own = "\r\x1b[K", rest = run.out;
    for (size_t at = rest.find(own); at != std::string::npos; at = rest.find(own, at))
        rest.erase(at, own.size());
    EXPECT_NE(rest.find("Отсутствует тест t2^[]0;x^G.in\n"), std::string::npos) << rest;
    EXPECT_EQ(ControlsIn(rest), "") << rest;
}

}  // namespace
