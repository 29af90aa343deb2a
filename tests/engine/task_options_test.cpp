// The options after the tests of a settings file, and settings files written
// in UTF-8, through the one reader of both front ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/message_box.h"
#include "engine/params_engine.h"
#include "engine/task_document.h"
#include "engine/texts.h"
#include "judge/reports.h"
#include "support/temp_dir.h"

using engine::ParamsEngine;
using engine::Prompt;
using engine::TaskOptions;
using engine::Text;

namespace {

// Feeds settings files to a ParamsEngine and checks what the reader keeps, refuses and writes
// back. Reader writes the given text to task.prm, has it parsed, and records the message boxes the
// engine would show, so a refusal can be compared word for word. Many tests append a tail of
// options to the same list of two tests and look at inForce. Several go on as the window would:
// TakeFileValues, then CheckForOk or StoreIntoDocument, and the settings report built from the
// document. Texts expected from the engine are written here in UTF-8 and pass through Text,
// because the engine's own strings are in code page 1251.
class Reader : public ParamsEngine {
  public:
    std::vector<std::string> messages;
    // Not emptied by Read, unlike messages: prompts[0] is the first prompt since the reader was
    // made, so it belongs to the latest read only if the earlier ones showed nothing.
    std::vector<Prompt> prompts;

    bool Read(const TempDir& dir, const std::string& content) {
        messages.clear();
        settingsPath = dir.Write("task.prm", content);
        return ReadSettingsFile();
    }

  protected:
    // Stands in for the window: it records the box and answers Ok at once, so a refused file
    // cannot stall the test. Text and prompt are pushed together, one of each per box.
    engine::BoxAnswer MessageBox(Prompt prompt, const std::string& text, engine::BoxKind) override {
        messages.push_back(text);
        prompts.push_back(prompt);
        return engine::BoxAnswer::Ok;
    }
};

const std::string kTwoTests = "2 3\na.in\na.out\n1.in 1.ans 5 1\n2.in 2.ans 10 2\n";

// The raw values expected in TaskOptions, with defaults equal to those of a file without options,
// so {} means that nothing was set. The case tables fill it by position: {64, 32, 8, true,
// "task/check", false} sets memory, stack, output, stdio, checker and sandbox and leaves the clock
// at Cpu. A new field belongs at the end, or those rows shift.
struct Options {
    int memory = 0, stack = 0, output = 0;
    bool stdio = false;
    std::string checker;
    bool sandbox = true;
    engine::TimeClock clock = engine::TimeClock::Cpu;
};

// Compares the stored fields, where 0 means no value was given, not the derived StackMb() or
// OutputMb(). Options outside this list, such as interactor or grader, need checks of their own.
void ExpectOptions(const TaskOptions& got, const Options& want, const std::string& label) {
    EXPECT_EQ(got.memoryMb, want.memory) << label;
    EXPECT_EQ(got.stackMb, want.stack) << label;
    EXPECT_EQ(got.outputMb, want.output) << label;
    EXPECT_EQ(got.stdio, want.stdio) << label;
    EXPECT_EQ(got.checker, want.checker) << label;
    EXPECT_EQ(got.sandbox, want.sandbox) << label;
    EXPECT_EQ(got.clock, want.clock) << label;
}

// The first word after the tests decides. "junk 7 8 memory 64" and "64 memory 64" do not begin
// with an option, so the whole tail is free text and memory stays 0. Once the tail does begin with
// one, a wrong word later on is an error, as the refusals below show.
TEST(TaskOptions, ATailOfOptionsIsReadAndAnyOtherTailIgnored) {
    struct Case {
        const char* label;
        std::string tail;
        Options options;
    } cases[] = {
        {"no tail", "", {}},
        {"old words after the tests", "junk 7 8 memory 64\n", {}},
        {"a number first", "64 memory 64", {}},
        {"every option",
         "memory 64\nstack 32\noutput 8\nstdio yes\nchecker task/check\nsandbox off\n",
         {64, 32, 8, true, "task/check", false}},
        {"on one line, any order",
         "sandbox on stdio no output 1 memory 1048576",
         {1048576, 0, 1, false, "", true}},
        {"a checker path longer than a name",
         "checker " + std::string(200, 'c'),
         {0, 0, 0, false, std::string(200, 'c'), true}},
        {"the wall clock", "clock wall\n", {0, 0, 0, false, "", true, engine::TimeClock::Wall}},
        {"the CPU clock said", "memory 8 clock cpu", {8, 0, 0, false, "", true}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // A new reader for each case, so no option or message of an earlier tail can make a later
        // one pass.
        Reader reader;
        EXPECT_TRUE(reader.Read(dir, kTwoTests + c.tail)) << c.label;
        EXPECT_TRUE(reader.messages.empty()) << c.label;
        ExpectOptions(reader.inForce.options, c.options, c.label);
        // Tests are counted from 0, so this is the second one, in group 2.
        EXPECT_EQ(reader.inForce.Test(1).group, 2) << c.label << ": the tests read as before";
    }
}

// With nothing set, stack and output come out as 256 MB, while the memory limit stays 0. With
// memory at 64 the stack follows it to 64, and an explicit stack of 8 wins over both, giving 8 <<
// 20 = 8388608 bytes.
TEST(TaskOptions, DefaultsFollowTheMemoryLimit) {
    TaskOptions none;
    EXPECT_EQ(none.StackMb(), 256);
    EXPECT_EQ(none.OutputMb(), 256);
    EXPECT_EQ(none.MemoryBytes(), 0u);
    TaskOptions memory;
    memory.memoryMb = 64;
    EXPECT_EQ(memory.StackMb(), 64) << "the stack may use all the memory";
    memory.stackMb = 8;
    EXPECT_EQ(memory.StackBytes(), 8u << 20);
}

TEST(TaskOptions, ABadTailIsRefusedNamingWhatIsWrong) {
    struct Case {
        const char* label;
        // Values are plain digits from 1 to 1048576: "0", "+64" and "12x" are refused, and 1048577
        // is one past the largest value that the test above reads. Words are matched exactly, so
        // "clock CPU" fails where "clock cpu" is read.
        std::string tail;
        // Compared as the beginning of the message, so a hint that follows may be left out here.
        // Where the row ends in a line break, it also proves that the value was quoted whole.
        std::string message;  // UTF-8
    } cases[] = {
        {"unknown name", "memory 64 memroy 32", "Неизвестный параметр: memroy"},
        {"no value", "memory 64 stack", "Нет значения параметра stack"},
        {"zero", "memory 0", "Неправильное значение параметра memory: 0\n"},
        {"letters after digits", "output 12x", "Неправильное значение параметра output: 12x\n"},
        {"above a tebibyte", "stack 1048577", "Неправильное значение параметра stack: 1048577\n"},
        {"signed", "memory +64", "Неправильное значение параметра memory: +64\n"},
        {"stdio", "stdio on", "Неправильное значение параметра stdio: on\n(yes или no)"},
        {"sandbox", "sandbox no", "Неправильное значение параметра sandbox: no\n(on или off)"},
        {"twice", "memory 64 memory 128", "Параметр memory задан дважды"},
        {"clock", "clock real", "Неправильное значение параметра clock: real\n(cpu или wall)"},
        {"clock in capitals", "clock CPU", "Неправильное значение параметра clock: CPU\n"},
        {"clock twice", "clock wall clock cpu", "Параметр clock задан дважды"},
        {"exit_code", "exit_code yes",
         "Неправильное значение параметра exit_code: yes\n(strict или ignore)"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        Reader reader;
        EXPECT_FALSE(reader.Read(dir, kTwoTests + c.tail)) << c.label;
        ASSERT_EQ(reader.messages.size(), 1u) << c.label;
        EXPECT_EQ(reader.prompts[0], Prompt::BadSettings) << c.label;
        // The file and the tail's line are named first, in the window's words.
        const std::string named =
            Text("Файл с настройками ") + reader.settingsPath + Text(", строка 6:\n");
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the file, the line and the expected words.
        EXPECT_EQ(reader.messages[0].rfind(named + Text(c.message.c_str()), 0), 0u)
            << c.label << ": " << reader.messages[0];
        // A refused tail leaves nothing behind: in "memory 64 memroy 32" the valid memory 64 that
        // came before the mistake is dropped too.
        ExpectOptions(reader.inForce.options, {}, c.label);
        // OK refuses it too, so that the window cannot run the task without it.
        reader.TakeFileValues();
        reader.programPath = "/bin/true";
        EXPECT_EQ(reader.CheckForOk(), reader.messages[0]) << c.label;
    }
}

// One reader reads four files in a row. The refused "memory x" must not leave the 64 and the stdio
// of the file before it in force, and a file without options must not inherit "sandbox off".
TEST(TaskOptions, EachReadStartsFromTheDefaults) {
    TempDir dir;
    Reader reader;
    ASSERT_TRUE(reader.Read(dir, kTwoTests + "memory 64 stdio yes"));
    EXPECT_FALSE(reader.Read(dir, kTwoTests + "memory x"));
    ExpectOptions(reader.inForce.options, {}, "after a refused tail");
    ASSERT_TRUE(reader.Read(dir, kTwoTests + "sandbox off"));
    ASSERT_TRUE(reader.Read(dir, kTwoTests));
    ExpectOptions(reader.inForce.options, {}, "a file without options");
    // The refusal of the second file is forgotten as well: after a good read CheckForOk has
    // nothing to report.
    EXPECT_EQ(reader.CheckForOk(), "");
}

TEST(TaskOptions, ATestListThatFailedToReadHasNoOptions) {
    TempDir dir;
    Reader reader;
    // Three items per test: the reading fails at the second test's name.
    reader.Read(dir, "2 3 a.in a.out 1.in 1.ans 5 2.in 2.ans 10 memory 64");
    // The first test lacks its group, so "2.in" stands where a number is due. The list breaks off
    // there, and the "memory 64" at the end is not taken for an option.
    ExpectOptions(reader.inForce.options, {}, "failed test list");
}

TEST(TaskOptions, OkHandsThemToTheDocumentAndTheSettingsReportListsThem) {
    TempDir dir;
    Reader reader;
    ASSERT_TRUE(reader.Read(dir, kTwoTests + "stdio yes\nmemory 64\nchecker chk\n"));
    reader.TakeFileValues();
    reader.programPath = "/bin/true";
    engine::TaskDocument doc;
    reader.StoreIntoDocument(doc);
    EXPECT_EQ(doc.task.options.memoryMb, 64);
    EXPECT_TRUE(doc.task.options.stdio);
    // The file gave stdio before memory, while the report puts memory first. The group numbers 1
    // and 2 of the tests do not appear in it.
    EXPECT_EQ(judge::BuildSettingsReport(doc),
              "2 3\na.in\na.out\n1.in 1.ans 5\n2.in 2.ans 10\n"
              "memory 64\nstdio yes\nchecker chk\n")
        << "the options in the order of the format, as the file gave them";

    ASSERT_TRUE(reader.Read(dir, kTwoTests));
    // Stored into the same document again, so the options of the first file must be replaced by
    // the empty set, not merged with it.
    reader.StoreIntoDocument(doc);
    EXPECT_EQ(judge::BuildSettingsReport(doc), "2 3\na.in\na.out\n1.in 1.ans 5\n2.in 2.ans 10\n")
        << "an old file's report is what it always was";
}

TEST(TaskOptions, AnInteractorImpliesStandardStreamsAndIsReportedAfterTheChecker) {
    struct Case {
        const char* label;
        std::string tail;
        const char* report;  // the options of the settings report
    } cases[] = {
        {"alone: stdio implied, not listed", "interactor task/inter", "interactor task/inter\n"},
        {"with stdio yes", "interactor task/inter stdio yes", "stdio yes\ninteractor task/inter\n"},
        {"a checker after it, Kattis's convention for both",
         "checker_style kattis interactor i checker c",
         "checker c\ninteractor i\nchecker_style kattis\n"},
        {"a path longer than a name", "interactor " + std::string(259, 'i'),
         nullptr},  // the report is the path
    };
    TempDir dir;
    for (const Case& c : cases) {
        Reader reader;
        // The operands after << are evaluated only when the assertion fails, so messages[0] is not
        // touched after a good read, when the list is empty.
        ASSERT_TRUE(reader.Read(dir, kTwoTests + c.tail)) << c.label << ": " << reader.messages[0];
        const TaskOptions& options = reader.inForce.options;
        // Holds even in the rows that never mention stdio: naming an interactor turns it on. The
        // report still lists "stdio yes" only where the file said so.
        EXPECT_TRUE(options.stdio) << c.label;
        EXPECT_FALSE(options.interactor.empty()) << c.label;
        reader.TakeFileValues();
        reader.programPath = "/bin/true";
        engine::TaskDocument doc;
        reader.StoreIntoDocument(doc);
        EXPECT_EQ(doc.task.options.interactor, options.interactor) << c.label;
        const std::string report = judge::BuildSettingsReport(doc);
        // 14 is the length of "2.in 2.ans 10\n", the last line of the test list in the report, so
        // what remains is the options alone. The number must change together with that line of
        // kTwoTests.
        const std::string tail = report.substr(report.find("2.in 2.ans 10\n") + 14);
        EXPECT_EQ(tail,
                  c.report ? std::string(c.report) : "interactor " + options.interactor + "\n")
            << c.label;
    }

    // The clash with "stdio no" is found in either order, so it cannot depend on which option is
    // read first. The length limit lies between the 259 characters accepted above and the 260
    // refused here.
    const struct {
        const char* label;
        std::string tail;
        std::string message;  // UTF-8, after the file's name
    } refused[] = {
        {"stdio no", "interactor i stdio no",
         "Параметр interactor связывает программу с интерактором через её стандартные потоки: "
         "stdio no с ним невозможен"},
        {"stdio no first", "stdio no interactor i",
         "Параметр interactor связывает программу с интерактором через её стандартные потоки: "
         "stdio no с ним невозможен"},
        {"twice", "interactor i interactor j", "Параметр interactor задан дважды"},
        {"no value", "memory 64 interactor", "Нет значения параметра interactor"},
        {"too long", "interactor " + std::string(260, 'i'),
         "Неправильное значение параметра interactor: "},
    };
    for (const auto& c : refused) {
        Reader reader;
        EXPECT_FALSE(reader.Read(dir, kTwoTests + c.tail)) << c.label;
        ASSERT_EQ(reader.messages.size(), 1u) << c.label;
        const std::string named =
            Text("Файл с настройками ") + reader.settingsPath + Text(", строка 6:\n");
        EXPECT_EQ(reader.messages[0].rfind(named + Text(c.message.c_str()), 0), 0u)
            << c.label << ": " << reader.messages[0];
        EXPECT_EQ(reader.inForce.options.interactor, "") << c.label;
        // The stdio that an interactor switches on is taken back with it when the tail is refused.
        EXPECT_FALSE(reader.inForce.options.stdio) << c.label;
    }
}

TEST(Utf8Settings, AreReadAsCodePage1251) {
    TempDir dir;
    Reader reader;
    ASSERT_TRUE(
        reader.Read(dir, "1 2\nребус.in\nребус.out\nребус/01 ребус/01.ans 10 0\nmemory 64"));
    EXPECT_EQ(reader.inForce.inputName, Text("ребус.in"));
    EXPECT_EQ(reader.inForce.Test(0).input, Text("ребус/01"));
    EXPECT_EQ(reader.inForce.Test(0).answer, Text("ребус/01.ans"));
    EXPECT_EQ(reader.inForce.options.memoryMb, 64);

    // A name of 24 characters fits in code page 1251, though its UTF-8 takes
    // 44 bytes.
    ASSERT_TRUE(reader.Read(dir, "1 2 a b абвгдежзийклмнопрсту.txt x 1 0"));
    EXPECT_EQ(reader.inForce.Test(0).input, Text("абвгдежзийклмнопрсту.txt"));

    // A file of code page 1251 stays as it is.
    ASSERT_TRUE(reader.Read(dir, "1 1 \xf0\xe5\xe1\xf3\xf1 b c d 3 4"));
    // These bytes are "ребус" in code page 1251. They are not valid UTF-8, since \xf0 would need a
    // continuation byte after it and \xe5 is not one, so they pass through unconverted.
    EXPECT_EQ(reader.inForce.inputName, "\xf0\xe5\xe1\xf3\xf1");
}

TEST(Utf8Settings, ANameOutsideCodePage1251IsRefusedAndChangesNothing) {
    TempDir dir;
    Reader reader;
    ASSERT_TRUE(reader.Read(dir, kTwoTests));
    EXPECT_FALSE(reader.Read(dir, "1 2\nзадача.in\nout\n測試/01 測試/01.ans 10 0\n"));
    ASSERT_EQ(reader.messages.size(), 1u);
    EXPECT_EQ(reader.prompts[0], Prompt::BadSettings);
    EXPECT_EQ(reader.messages[0],
              Text("Файл с настройками ") + reader.settingsPath + ":\n" +
                  Text("Имя содержит знак, которого нет в кодовой странице 1251:\n") + "?\?/01")
        << "the name is shown with a '?' for each such character";
    // The refused file announces one test, so the 2 can come only from the file read before it. A
    // bad tail behaves differently: it resets the options.
    EXPECT_EQ(reader.inForce.testCount, 2) << "the buffers keep the last file's";
    EXPECT_EQ(reader.inForce.inputName, "a.in");
}

}  // namespace

// The rule that tells a misspelt option from the free text an old file may
// hold after its tests: near an option name (1 edit up to 5 characters, 2
// beyond), in Latin letters, either case.
TEST(TaskOptions, AWordNearAnOptionNameIsTakenForAMisspelling) {
    // A swap of two neighbouring letters counts as one edit: "stdoi" has 5 characters, which
    // allows a single edit, and is still taken for stdio. "memory64" is two letters too long and
    // passes, while "mem" lacks three and does not. An exact name gives nullptr because it is no
    // misspelling, but "Memory" is one, as names are matched in lower case.
    const struct {
        const char* word;
        const char* near;  // nullptr: not taken for an option
    } cases[] = {
        {"memroy", "memory"},
        {"Memory", "memory"},
        {"MEMORY", "memory"},
        {"memory:", "memory"},
        {"memory=", "memory"},
        {"memry", "memory"},
        {"chekcer", "checker"},
        {"sandbx", "sandbox"},
        {"stdoi", "stdio"},
        {"stac", "stack"},
        {"group", "groups"},
        {"outputs", "output"},
        {"tolerance-abs", "tolerance_abs"},
        {"check_style", "checker_style"},
        {"memory", nullptr},
        {"input", nullptr},
        {"mem", nullptr},
        {"Задача", nullptr},
        {"память", nullptr},
        {"note", nullptr},
        {"timeout", nullptr},
        {"memory64", "memory"},  // the blank forgotten
        {"", nullptr},
        {"junk", nullptr},
    };
    for (const auto& c : cases) {
        const char* near = engine::NearOptionName(c.word);
        // Both sides become strings so that the texts are compared and not the pointers. nullptr
        // turns into "none" first, because a std::string must not be built from it.
        EXPECT_EQ(near == nullptr ? std::string("none") : std::string(near),
                  c.near == nullptr ? std::string("none") : std::string(c.near))
            << c.word;
    }
}
namespace {

TEST(TaskOptions, ExitCodeIsReadAndWrittenBackAsGiven) {
    TempDir dir;
    for (const char* value : {"strict", "ignore"}) {
        Reader reader;
        ASSERT_TRUE(reader.Read(dir, kTwoTests + "exit_code " + value + "\n")) << value;
        const TaskOptions& read = reader.inForce.options;
        EXPECT_EQ(read.strictExit, std::string(value) == "strict");
        // "ignore" leaves strictExit false, just as a file without the option does, yet it is
        // written back. So the options also remember that it was given.
        EXPECT_EQ(engine::OptionsTailText(read), std::string("exit_code ") + value + "\n");
    }
    Reader plain;
    ASSERT_TRUE(plain.Read(dir, kTwoTests));
    EXPECT_FALSE(plain.inForce.options.strictExit);  // a hand-made file keeps the classic rule
}

// checker_time: the jury program's own time per test, in the time limit's
// form, written back as read; anything else refused naming the value.
TEST(TaskOptions, CheckerTimeIsReadAndWrittenBack) {
    TempDir dir;
    struct Case {
        const char* value;
        // The value is in seconds with at most three decimals, kept as whole milliseconds: "2.5"
        // gives 2500 and "0.001" gives 1, the smallest accepted. "1.0005" would need half a
        // millisecond and is refused, not rounded.
        int ms;  // 0: refused
    } cases[] = {{"60", 60000}, {"2.5", 2500}, {"0.001", 1}, {"0", 0},
                 {"1.0005", 0}, {"-1", 0},     {"ten", 0}};
    for (const Case& c : cases) {
        Reader reader;
        const bool read = reader.Read(dir, kTwoTests + "checker_time " + c.value + "\n");
        EXPECT_EQ(read, c.ms > 0) << c.value;
        if (c.ms == 0) {
            ASSERT_EQ(reader.messages.size(), 1u) << c.value;
            EXPECT_NE(reader.messages[0].find(std::string("checker_time: ") + c.value),
                      std::string::npos)
                << reader.messages[0];
            continue;
        }
        EXPECT_EQ(reader.inForce.options.checkerTimeMs, c.ms) << c.value;
        // The text comes back in its shortest form, 2500 ms as "2.5" and 60000 ms as "60", without
        // padding zeros.
        EXPECT_EQ(engine::OptionsTailText(reader.inForce.options),
                  std::string("checker_time ") + c.value + "\n");
    }
}

// grader names the groups' grader like checker names the checker, and
// grader_args its arguments joined by '+'; both are written back as read.
TEST(TaskOptions, GraderAndItsArgumentsAreReadAndWrittenBack) {
    TempDir dir;
    struct Case {
        const char* tail;
        // The parts between the '+' signs, in the file's order. An empty part is an error: "a++b"
        // has one in the middle, and "+" consists of nothing else.
        std::vector<std::string> args;
        const char* refusal;  // UTF-8; "": read
    } cases[] = {
        {"grader grade\n", {}, ""},
        {"grader grade\ngrader_args first_error\n", {"first_error"}, ""},
        {"grader_args first_error+ignore_sample\ngrader graders/sum\n",
         {"first_error", "ignore_sample"},
         ""},
        {"grader grade grader_args a++b\n",
         {},
         "Неправильное значение параметра grader_args: a++b"},
        {"grader grade grader_args +\n", {}, "Неправильное значение параметра grader_args: +"},
        {"grader_args min\n", {}, "Параметр grader_args говорит об оценщике групп"},
        {"grader_on_reject break\n", {}, "Параметр grader_on_reject говорит об оценщике групп"},
        {"grader g grader_on_reject stop\n", {}, "(break или continue)"},
        {"grader a grader b\n", {}, "Параметр grader задан дважды"},
    };
    for (const Case& c : cases) {
        Reader reader;
        const bool read = reader.Read(dir, kTwoTests + c.tail);
        EXPECT_EQ(read, *c.refusal == 0) << c.tail;
        if (!read) {
            ASSERT_EQ(reader.messages.size(), 1u) << c.tail;
            EXPECT_NE(reader.messages[0].find(Text(c.refusal)), std::string::npos)
                << reader.messages[0];
            // Also holds where a valid "grader grade" came before the mistake: the refusal clears
            // it.
            EXPECT_TRUE(reader.inForce.options.scoring.grader.empty()) << c.tail;
            continue;
        }
        const TaskOptions& options = reader.inForce.options;
        EXPECT_FALSE(options.scoring.grader.empty()) << c.tail;
        EXPECT_EQ(options.scoring.graderArgs, c.args) << c.tail;
        // grader and grader_args come back in the order the file had them, as the second and third
        // rows show with opposite orders, whereas the settings report moves memory ahead of stdio.
        EXPECT_EQ(engine::OptionsTailText(options), c.tail);
    }
}

}  // namespace

namespace {

// group_count lets a file's tests have groups past 9, and needs name them;
// without it a file keeps groups 0 to 9.
TEST(TaskOptions, GroupCountWidensTheGroupsAFileMayHave) {
    // The first test is in group 12 and the second in group 3, so groups 12 and 3 exist and group
    // 11 is empty. That is why "needs 11:3" is refused although 11 is within a group_count of 12,
    // while 13 and 64 fail as values out of range.
    const std::string tests = "2 3\na.in\na.out\n1.in 1.ans 5 12\n2.in 2.ans 10 3\n";
    struct Case {
        // needs may stand before group_count, so its groups can be judged only after the whole
        // tail is read. With group_count 11 the groups run from 0 to 11, and the first test's 12
        // is one too many. Messages count tests from 1.
        const char* tail;
        const char* problem;  // UTF-8, "" for none
    } cases[] = {
        {"group_count 12\nneeds 12:3\n", ""},
        {"needs 12:3\ngroup_count 12\n", ""},
        {"", "Номер группы должен быть от 0 до 9 у теста 1"},
        {"group_count 11\n", "Номер группы должен быть от 0 до 11 у теста 1"},
        {"group_count 1001\n", "Неправильное значение параметра group_count: 1001"},
        {"group_count 12\nneeds 13:3\n", "Неправильное значение параметра needs: 13:3"},
        {"group_count 12\nneeds 11:3\n", "Параметр needs называет группу 11"},
        {"group_count 12\nneeds 64:3\n", "Неправильное значение параметра needs: 64:3"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        Reader reader;
        // A problem may show up in either of two places, as a refusal while reading or later in
        // CheckForOk. The test takes whichever text comes, so the cases do not fix which stage
        // finds it.
        bool read = reader.Read(dir, tests + c.tail);
        std::string problem;
        if (read) {
            reader.TakeFileValues();
            reader.programPath = "/bin/true";
            problem = reader.CheckForOk();
        } else {
            // The "?" stands for a refusal without a message. It matches no expected text, so such
            // a case fails instead of reading an empty list.
            problem = reader.messages.empty() ? "?" : reader.messages[0];
        }
        if (*c.problem == '\0') {
            EXPECT_TRUE(read && problem.empty()) << c.tail << problem;
            EXPECT_EQ(reader.inForce.options.groupCount, 12) << c.tail;
        } else {
            EXPECT_NE(problem.find(Text(c.problem)), std::string::npos) << c.tail << problem;
        }
    }
}

}  // namespace
