// Settings that would make a run go wrong are refused with a clear message:
// by the reader as soon as the file is read, and by OK for what the dialog
// would hand to the document.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/message_box.h"
#include "engine/params_engine.h"
#include "engine/texts.h"
#include "support/recording_params.h"
#include "support/task_entry.h"
#include "support/temp_dir.h"

using engine::BoxAnswer;
using engine::ParamsEngine;
using engine::ProgramKind;
using engine::Prompt;
using engine::Text;

namespace {

using Dialog = RecordingParams;

// Both texts are kept in UTF-8 and go through Text wherever they are compared with a message.
const char* const kCount = "Количество тестов должно быть числом от 1 до 1000";
// Only the start of the message, since the name itself follows. The rows use byte 0x98, the one
// value that Windows-1251 leaves undefined.
const char* const kName = "Имя содержит знак, которого нет в кодовой странице";

// A refused file may still have changed inForce: a count that reads as a number is stored even
// when it is out of range, so 0, -5 and 1001 are found there afterwards. Code that goes on after a
// refusal must not take testCount for a valid size.
TEST(SettingsFaults, TheReaderRefusesThemOnceTheFileIsRead) {
    struct {
        const char* name;
        std::string content;
        std::string message;  // the one message, exactly; or its start when it ends in a name
        int count;            // inForce.testCount afterwards: the dialog shows it
    } cases[] = {
        {"no tests", "0 1 a b", Text(kCount) + std::string(": 0"), 0},
        {"negative count", "-5 1 a b x y 1 1", Text(kCount) + std::string(": -5"), -5},
        {"count beyond 32 bits", "99999999999 1 a b", Text(kCount) + std::string(": 99999999999"),
         7},
        {"1001 tests", "1001 1 a b", Text(kCount) + std::string(": 1001"), 1001},
        {"count not a number", "ten 1 a b", Text(kCount) + std::string(": ten"), 7},
        {"nothing at all", " \r\n", Text(kCount), 7},
        {"undefined byte in the input name", "1 1 a\x98 b c d 1 0", Text(kName), 1},
        {"undefined byte in the output name", "1 1 a \x98 c d 1 0", Text(kName), 1},
        {"undefined byte in a test input", "2 1 a b c d 1 0 \x98.in f 1 0", Text(kName), 2},
        {"undefined byte in a jury answer", "1 1 a b c d\x98 1 0", Text(kName), 1},
        {"negative points", "2 1 a b c d 5 0 e f -1 0",
         Text("Баллы теста 2 не могут быть отрицательными: -1"), 2},
    };
    TempDir dir;
    for (const auto& c : cases) {
        Dialog d;
        // 7 marks a count that was not stored. It survives where the word is no number, does not
        // fit 32 bits or is absent.
        d.inForce.testCount = 7;
        d.settingsPath = dir.Write("t.prm", c.content);
        EXPECT_FALSE(d.ReadSettingsFile()) << c.name;
        ASSERT_EQ(d.messages.size(), 1u) << c.name;
        // The file and its line are named first, in the window's words.
        const std::string named =
            Text("Файл с настройками ") + d.settingsPath + Text(", строка 1:\n");
        // The message is cut to the expected length, so the comparison covers its start. For the
        // kName rows this leaves out the name at the end.
        EXPECT_EQ(d.messages[0].substr(0, named.size() + c.message.size()), named + c.message)
            << c.name;
        EXPECT_EQ(d.prompts[0], Prompt::BadSettings) << c.name;
        EXPECT_EQ(d.inForce.testCount, c.count) << c.name;
    }
}

// The edges are the shortest time limit, the largest count, zero points with and without a sign,
// and a name of bytes above 127 that Windows-1251 does define.
TEST(SettingsFaults, ValidEdgesPassTheReaderSilently) {
    std::string thousand = "1000 1 a b";
    // A test is four items: two names, points and group. The names repeat from test to test, which
    // the reader accepts.
    for (int k = 0; k < 1000; ++k) thousand += " i j 0 0";
    TempDir dir;
    for (const std::string& content : {std::string("1 0.001 a b c d 0 0"), thousand,
                                       std::string("1 1 \xe0\xff\xa8 b c d +0 0")}) {
        Dialog d;
        d.settingsPath = dir.Write("t.prm", content);
        EXPECT_TRUE(d.ReadSettingsFile()) << content.substr(0, 20);
        EXPECT_TRUE(d.messages.empty()) << content.substr(0, 20);
    }
}

// Points the reader never reached keep the value of an earlier read; the
// reader refuses the short file, and OK does not take them either.
TEST(SettingsFaults, OkRefusesOldNegativePointsThatAShortFileLeft) {
    TempDir dir;
    Dialog d;
    d.settingsPath = dir.Write("t.prm", "2 1 a b c d 5 0 e f -1 0");
    // This read is refused, but the -1 has already reached inForce by then. The rest of the test
    // depends on that leftover.
    d.ReadSettingsFile();
    d.settingsPath = dir.Write("t.prm", "2 1 a b c d 5 0 e f");
    // Without this the first refusal would still be in the list, and the comparison below expects
    // the second one alone.
    d.messages.clear();
    EXPECT_FALSE(d.ReadSettingsFile());
    EXPECT_EQ(d.messages, std::vector<std::string>{
                              Text("Файл с настройками ") + d.settingsPath +
                              Text(", строка 1:\nФайл кончился, а ожидалось: целое число — баллы "
                                   "теста 2")});
    EXPECT_EQ(d.inForce.Test(1).points, -1);

    // The values are taken although the read was refused, so that CheckForOk has to find the old
    // points by itself.
    d.TakeFileValues();
    d.programPath = "/w/prog";
    std::strcpy(d.workFolder, "/w/");
    // CheckForOk returns the text of the problem, or an empty string when OK may go ahead. Test(1)
    // is called test 2 here, because messages count tests from 1.
    EXPECT_EQ(d.CheckForOk(), Text("Баллы теста 2 не могут быть отрицательными: -1"));
    d.edited.testCount = 1;  // the test with them is left out
    EXPECT_EQ(d.CheckForOk(), "");
}

// What counts is whether removing or overwriting the task file would harm the program. A hard link
// is the same file under a second name and is refused; a symbolic link is a separate entry and is
// allowed.
TEST(SettingsFaults, OkRefusesATaskFileNameThatNamesTheProgram) {
    TempDir dir;
    std::string program = dir.Write("work/prog", "program");
    // A hard link can only be made within one file system, so the alias is placed beside the
    // program in the same temporary folder.
    std::filesystem::create_hard_link(program, dir.Path("work/alias"));
    std::filesystem::create_symlink(program, dir.Path("work/link"));
    struct {
        const char* name;
        const char* input;
        const char* output;
        ProgramKind kind;
        bool refused;
    } cases[] = {
        {"input", "prog", "a.out", ProgramKind::Executable, true},
        {"output", "a.in", "prog", ProgramKind::Executable, true},
        {"the same file under another name", "alias", "a.out", ProgramKind::Executable, true},
        {"a link to it: removing the link spares the program", "link", "a.out",
         ProgramKind::Executable, false},
        {"the interpreter", "sh", "a.out", ProgramKind::Script, true},
        {"other names", "a.in", "a.out", ProgramKind::Script, false},
    };
    for (const auto& c : cases) {
        Dialog d;
        std::strcpy(d.workFolder, dir.Path("work/").c_str());
        d.programPath = program;
        d.programKind = c.kind;
        // The interpreter matters for the Script kind. As no such file is there, the clash with
        // "sh" has to be found from the path alone, not by comparing files on disk.
        d.interpreterPath = dir.Path("work/sh");  // need not exist
        d.edited.inputName = c.input;
        d.edited.outputName = c.output;
        d.TypeTimeLimit(1);
        // The message quotes the name that clashes. When the input is the harmless a.in, that is
        // the output, otherwise the input. One side is made a std::string so that the texts are
        // compared and not two pointers.
        std::string expected =
            c.refused ? Text("Имя файла задания совпадает с тестируемой программой: \"") +
                            std::string(c.input == std::string("a.in") ? c.output : c.input) + "\""
                      : std::string();
        EXPECT_EQ(d.CheckForOk(), expected) << c.name;
    }
    // The program in bin has the same name and the same content as work/prog, yet it is a
    // different file. A check by bare name or by content would refuse this valid setup.
    std::string elsewhere = dir.Write("bin/prog", "program");
    Dialog d;
    std::strcpy(d.workFolder, dir.Path("work/").c_str());
    d.programPath = elsewhere;  // -w: the program does not live in the work folder
    d.edited.inputName = "prog";
    d.edited.outputName = "a.out";
    EXPECT_EQ(d.CheckForOk(), "");
}

TEST(SettingsFaults, OkRefusesTypedNamesOutsideCodePage1251) {
    Dialog d;
    d.programPath = "/w/prog";
    std::strcpy(d.workFolder, "/w/");
    d.edited.inputName = "a\x98";
    d.edited.outputName = "b";
    EXPECT_EQ(d.CheckForOk().rfind(Text(kName), 0), 0u);
    // The input name is made valid again, so that the second refusal can come only from the jury's
    // answer.
    d.edited.inputName = "a";
    d.edited.testCount = 1;
    // The tests are looked up in inForce while their number comes from edited, so both have to be
    // set for the check to reach this name.
    Entry(d.inForce, 0).answer = "\x98";
    EXPECT_EQ(d.CheckForOk().rfind(Text(kName), 0), 0u);
}

}  // namespace
