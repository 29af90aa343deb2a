// The settings module on its own: the reader without a dialog says what the
// dialog's message box says, and the writer makes files that read back the
// same, options in the order they were given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/message_box.h"
#include "engine/settings_reader.h"
#include "engine/settings_writer.h"
#include "engine/task_options.h"
#include "engine/texts.h"
#include "support/recording_params.h"
#include "support/temp_dir.h"

using engine::Prompt;
using engine::ReadTaskSettings;
using engine::SettingsFileText;
using engine::SettingsOutcome;
using engine::SettingsRead;
using engine::TaskOption;
using engine::TaskSettings;

namespace {

// The tests are in groups 1 and 2 and none is in group 3, which the row "needs 3:1" relies on. The
// text ends with a line break, so options can be appended directly.
const std::string kHead = "2 1.5\na.in\na.out\n1.in 1.ans 5 1\n2.in 2.ans 10 2\n";

// Each content is read twice, once by ReadTaskSettings and once through the dialog, and the two
// must agree in message and prompt. In the row with the bytes e6 b8 ac each byte taken singly is a
// Windows-1251 character, so the name is refused only if the three are seen as one UTF-8
// character.
TEST(SettingsReader, RefusesAFileWithTheDialogsOwnMessage) {
    const struct {
        const char* label;
        std::string content;
        Prompt prompt;
    } cases[] = {
        {"no tests", "0 1 a b", Prompt::BadSettings},
        {"count not a number", "x 1 a b", Prompt::BadSettings},
        {"time finer than a millisecond", "1 1.0001 a b c d 1 0", Prompt::BadSettings},
        {"a name too long", "1 1 " + std::string(25, 'n') + " b c d 1 0",
         Prompt::LongNameInSettings},
        {"negative points", "1 1 a b c d -3 0", Prompt::BadSettings},
        {"a name code page 1251 lacks", "1 1 \xe6\xb8\xac b c d 1 0", Prompt::BadSettings},
        {"an unknown option", kHead + "memory 64 memroy 5", Prompt::BadSettings},
        {"needs a group without tests", kHead + "needs 3:1", Prompt::BadSettings},
        {"a bad count before a bad tail", "0 1 a b memory 0", Prompt::BadSettings},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.Write("t.prm", c.content);
        // New settings for each row, so that nothing left by a refused read can help or spoil the
        // next.
        TaskSettings settings;
        const SettingsOutcome outcome = ReadTaskSettings(path, settings);
        RecordingParams dialog;
        dialog.settingsPath = path;
        EXPECT_FALSE(dialog.ReadSettingsFile()) << c.label;
        // The first message and prompt are indexed below, so a missing message has to end the test
        // here.
        ASSERT_EQ(dialog.messages.size(), 1u) << c.label;
        EXPECT_EQ(outcome.read, SettingsRead::Refused) << c.label;
        EXPECT_EQ(outcome.prompt, c.prompt) << c.label;
        EXPECT_EQ(dialog.prompts[0], c.prompt) << c.label;
        EXPECT_EQ(outcome.message, dialog.messages[0]) << c.label;
        EXPECT_EQ(outcome.message.rfind(std::string(engine::Text("Файл с настройками ")) + path, 0),
                  0u)
            << c.label << ": " << outcome.message;
    }

    // A file that cannot be opened is an outcome of its own with its own prompt. Unlike a refused
    // file, which may leave values behind, it must leave the settings as they were; the count of 4
    // is there to show it.
    TaskSettings settings;
    settings.testCount = 4;
    const SettingsOutcome missing = ReadTaskSettings(dir.Path("none.prm"), settings);
    EXPECT_EQ(missing.read, SettingsRead::NotOpened);
    EXPECT_EQ(missing.prompt, Prompt::NoSettingsFile);
    EXPECT_EQ(missing.message,
              std::string(engine::Text("Нет файла с настройками\n")) + dir.Path("none.prm"));
    EXPECT_EQ(settings.testCount, 4) << "a file not opened changes nothing";
}

TEST(SettingsReader, ReadsAFileWithoutADialog) {
    TempDir dir;
    TaskSettings settings;
    const SettingsOutcome outcome =
        ReadTaskSettings(dir.Write("t.prm", kHead + "groups complete memory 64\n"), settings);
    // The checks below index the tests, so there is no point in going on after a refusal. The
    // streamed message says why the read failed.
    ASSERT_EQ(outcome.read, SettingsRead::Read) << outcome.message;
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(settings.testCount, 2);
    // The 1.5 of the file is held as whole milliseconds, so no fraction is lost to rounding.
    EXPECT_EQ(settings.timeLimitMs, 1500);
    EXPECT_EQ(settings.inputName, "a.in");
    EXPECT_EQ(settings.outputName, "a.out");
    // The size is asserted before tests[1] is used. It must equal the promised count, with no
    // spare entries.
    ASSERT_EQ(settings.tests.size(), 2u);
    EXPECT_EQ(settings.tests[1].input, "2.in");
    EXPECT_EQ(settings.tests[1].answer, "2.ans");
    EXPECT_EQ(settings.tests[1].points, 10);
    EXPECT_EQ(settings.tests[1].group, 2);
    EXPECT_EQ(settings.options.memoryMb, 64);
    EXPECT_EQ(settings.options.scoring.groups, engine::GroupPolicy::Complete);
    // The order is that of the file, groups before memory, and not that of the report's table. The
    // writer needs it to give the options back as they were written.
    EXPECT_EQ(settings.options.order,
              (std::vector<TaskOption>{TaskOption::Groups, TaskOption::Memory}));
    EXPECT_EQ(settings.optionsProblem, "");
}

TEST(SettingsWriter, KeepsTheOrderAndTheWordsOfTheOptionsTheReportSortsThem) {
    // needs as written (3 before 1), and a tolerance as written, stay so in
    // the file; the report lists by the table and groups in order.
    TempDir dir;
    TaskSettings settings;
    // The text is already in the writer's own layout, with the names on their own lines and one
    // option a line. Only for such a text can writing give back the very same characters.
    const std::string good =
        "3 2\na.in\na.out\n1.in 1.ans 5 1\n2.in 2.ans 10 2\n3.in 3.ans 0 3\n"
        "needs 2:1,3:2+1\ntolerance_abs 1e-06\ncompare tokens\nmemory 64\n";
    ASSERT_EQ(ReadTaskSettings(dir.Write("t.prm", good), settings).read, SettingsRead::Read);
    EXPECT_EQ(SettingsFileText(settings), good);
    // The same options in the report's form: memory moves to the front, 2+1 becomes 1+2, and
    // compare comes before its tolerance although the file has them the other way round.
    EXPECT_EQ(engine::TaskOptionsText(settings.options),
              "memory 64\nneeds 2:1,3:1+2\ncompare tokens\ntolerance_abs 1e-06\n");

    // A second round through a fresh object shows that the written file is valid input and that
    // writing it once more changes nothing.
    TaskSettings again;
    ASSERT_EQ(ReadTaskSettings(dir.Write("again.prm", SettingsFileText(settings)), again).read,
              SettingsRead::Read);
    EXPECT_EQ(SettingsFileText(again), good);
}

TEST(SettingsWriter, WritesSettingsMadeInMemoryAsTheReaderReadsThem) {
    TaskSettings settings;
    // The count and the list of tests are separate fields, so code that builds settings in memory
    // has to keep them in step itself. The entry below holds input, answer, points and group, in
    // that order.
    settings.testCount = 1;
    settings.timeLimitMs = 250;
    settings.inputName = "x.in";
    settings.outputName = "x.out";
    settings.tests.push_back({"t/01.in", "t/01.ans", 7, 0});
    // Setting a value and noting that it was given are two steps. The order of the Give calls
    // becomes the order of the option lines, so Give belongs right after its value.
    settings.options.stdio = true;
    settings.options.Give(TaskOption::Stdio);
    settings.options.checker = "t/check";
    settings.options.Give(TaskOption::Checker);
    settings.options.scoring.checkerStyle = engine::CheckerStyle::Kattis;
    settings.options.Give(TaskOption::CheckerStyle);
    // The repeated call neither adds a second line nor moves the first: stdio still stands once,
    // ahead of the checker, in the text below.
    settings.options.Give(TaskOption::Stdio);  // once only
    settings.options.clock = engine::TimeClock::Wall;
    settings.options.Give(TaskOption::Clock);
    const std::string text = SettingsFileText(settings);
    EXPECT_EQ(text,
              "1 0.25\nx.in\nx.out\nt/01.in t/01.ans 7 0\nstdio yes\nchecker t/check\n"
              "checker_style kattis\nclock wall\n");

    TempDir dir;
    TaskSettings read;
    ASSERT_EQ(ReadTaskSettings(dir.Write("t.prm", text), read).read, SettingsRead::Read);
    // Comparing order and given, and not just the values, shows that the file carries everything
    // the Give calls recorded.
    EXPECT_EQ(read.options.order, settings.options.order);
    EXPECT_EQ(read.options.given, settings.options.given);
    EXPECT_EQ(read.options.checker, "t/check");
    EXPECT_EQ(read.options.scoring.checkerStyle, engine::CheckerStyle::Kattis);
    EXPECT_EQ(read.options.clock, engine::TimeClock::Wall);
}

}  // namespace
