// Runs that cannot start: exit status 2, nothing on standard output, the
// reason on standard error, and no program started (no run log, no task files).
#include "console/exit_status.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli_task.h"

namespace {

// DeepFolder: the contestant in a folder whose path is longer than the
// document's folder field holds.
enum class Program { Contestant, TextFile, Missing, NotCp1251, DeepFolder };

// One row of the table: the settings to write, the program to offer, the arguments to pass and the
// message to expect.
struct RefusalCase {
    const char* name;
    std::optional<std::string> settings;  // task.prm; none: not written
    Program program;
    std::vector<std::string> args;  // before SETTINGS and PROGRAM
    std::string reason;             // a part of the message on standard error
    // When true, the test adds neither settings nor program to args, which is how a command line
    // lacking one of them can be tried.
    bool bare = false;              // args are the whole command line
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Must stay above kCases: that table calls Settings while it is being initialised, and Settings
// copies this vector. Objects of one source file are initialised in the order they are defined.
// The two tests also make 3 the first number that TestNumberBeyondTask can use.
const std::vector<TaskTest> kTests = {{"echo 1\n", "1\n"}, {"echo 2\n", "2\n"}};

// With no arguments this gives settings that a run accepts, so a case passes just the value it
// wants to spoil. The group goes to the second test only.
std::string Settings(const std::string& input = "task.in", const std::string& output = "task.out",
                     int timeLimit = 1, int group = 0) {
    // A copy, so that spoiling a test here does not change kTests for the other cases.
    std::vector<TaskTest> tests = kTests;
    tests[1].group = group;
    return SettingsText(2, timeLimit, input, output, tests);
}

// Used for the counts just outside the range, 0 and 1001. A negative count would become a huge
// vector size and throw, and 99999999999 does not fit an int, so those two cases write their
// settings out as text.
std::string ManyTests(int count) {
    std::vector<TaskTest> tests(count, TaskTest{});
    return SettingsText(count, 1, "task.in", "task.out", tests);
}

std::string PointsOfTheSecondTest(int points) {
    std::vector<TaskTest> tests = kTests;
    tests[1].points = points;
    return SettingsText(2, 1, "task.in", "task.out", tests);
}

// This and the constants below are fragments looked for inside standard error, so the full message
// may have more text around them.
const char* const kNotPlain = "должно быть именем файла без папки";
const char* const kTestCount = "Количество тестов должно быть числом от 1 до 100";
const char* const kProgramName = "Имя файла задания совпадает с тестируемой программой";
// Contains the file name that ProgramPath gives the text file; change both together.
const char* const kNotExecutable = "Тестируемая программа notes.txt не является исполняемым файлом";

// Each row spoils one thing and leaves the rest valid, so the refusal can be put down to that one
// thing. Limits are tried one step outside: a name of 25 characters where 24 are allowed, group 10
// and group -1 where 0 to 9 are, test 0. A reason that ends in a line break also checks that the
// message's line stops there.
const RefusalCase kCases[] = {
    {"NoArguments", Settings(), Program::Contestant, {}, "не заданы НАСТРОЙКИ и ПРОГРАММА", true},
    {"OneArgument", Settings(), Program::Contestant, {"task.prm"}, "не задана ПРОГРАММА", true},
    {"UnknownOption",
     Settings(),
     Program::Contestant,
     {"--frobnicate"},
     "неизвестный параметр «--frobnicate»"},
    {"BadMissingAnswer", Settings(), Program::Contestant, {"--missing", "maybe"}, "--missing"},
    {"TestNumberZero", Settings(), Program::Contestant, {"-t", "0"}, "--test"},
    {"TestNumberBeyondTask",
     Settings(),
     Program::Contestant,
     {"-t", "3"},
     "Неправильный номер теста: 3 (в задаче тесты с 1 по 2)"},
    {"MissingSettingsFile", std::nullopt, Program::Contestant, {}, "Нет файла с настройками\n"},
    {"TextFileAsProgram", Settings(), Program::TextFile, {}, kNotExecutable},
    {"MissingProgram", Settings(), Program::Missing, {}, "Нет тестируемой программы"},
    {"ProgramNameOutsideCodePage1251", Settings(), Program::NotCp1251, {}, "1251"},
    {"InterpreterNotFound",
     Settings(),
     Program::Contestant,
     {"-i", "no-such-interpreter"},
     "интерпретатор не найден: no-such-interpreter"},
    {"InputNameWithFolder", Settings("sub/task.in"), Program::Contestant, {}, kNotPlain},
    {"OutputNameInParent", Settings("task.in", "../task.out"), Program::Contestant, {}, kNotPlain},
    {"OutputNameDotDot", Settings("task.in", ".."), Program::Contestant, {}, kNotPlain},
    {"InputNameDot", Settings("."), Program::Contestant, {}, kNotPlain},
    {"SameInputAndOutput", Settings("task.io", "task.io"), Program::Contestant, {}, "различаться"},
    {"MoreThan1000Tests", ManyTests(1001), Program::Contestant, {}, "от 1 до 1000"},
    {"GroupTen", Settings("task.in", "task.out", 1, 10), Program::Contestant, {}, "от 0 до 9"},
    {"NegativeGroup", Settings("task.in", "task.out", 1, -1), Program::Contestant, {}, "от 0 до 9"},
    {"NegativeTimeLimit",
     Settings("task.in", "task.out", -1),
     Program::Contestant,
     {},
     "Время тестирования должно быть числом секунд от 0.001"},
    {"NameLongerThan24", Settings(std::string(25, 'n')), Program::Contestant, {}, "длиннее 24"},
    {"ZeroTests", ManyTests(0), Program::Contestant, {}, kTestCount},
    {"NegativeTestCount", "-5 1\ntask.in\ntask.out\n", Program::Contestant, {}, kTestCount},
    {"TestCountBeyond32Bits",
     "99999999999 1\ntask.in\ntask.out\n",
     Program::Contestant,
     {},
     kTestCount},
    {"NegativePoints", PointsOfTheSecondTest(-1), Program::Contestant, {}, "отрицательными: -1"},
    {"NameOutsideCodePage1251", Settings("a\x98.in"), Program::Contestant, {}, "1251"},
    {"InputNameIsTheProgram", Settings("contestant"), Program::Contestant, {}, kProgramName},
    {"OutputNameIsTheProgram",
     Settings("task.in", "contestant"),
     Program::Contestant,
     {},
     kProgramName},
    {"WorkFolderMissing",
     Settings(),
     Program::Contestant,
     {"-w", "no such folder"},
     "Нет рабочей папки: no such folder"},
    {"ProgramFolderTooLong",
     Settings(),
     Program::DeepFolder,
     {},
     "Слишком длинный путь к папке программы:\n"},
    {"WorkFolderIsAFile",
     Settings(),
     Program::Contestant,
     {"-w", "task.prm"},
     "не является папкой: task.prm"},
};

// Creates the chosen program in the task's work folder and returns the path to pass on the command
// line.
std::string ProgramPath(const CliTask& task, Program program) {
    switch (program) {
        case Program::Contestant:
            return task.AddContestant();
        case Program::TextFile: {
            task.Write("work dir/notes.txt", "echo 1 > task.out\n");
            std::string path = task.Work() + "notes.txt";
            // The file gets its execute permission, so the refusal has to come from its contents:
            // shell text with no "#!" line, which the system cannot execute by itself.
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
            return path;
        }
        case Program::NotCp1251:
            return task.AddContestant("程序");
        case Program::DeepFolder: {
            // Three names of 100 characters and two slashes add 302 characters to the work
            // folder's path. Each single name stays under the usual limit of 255, so the folders
            // can be created and only the whole path is too long.
            const std::string deep =
                std::string(100, 'd') + "/" + std::string(100, 'e') + "/" + std::string(100, 'f');
            std::filesystem::create_directories(task.Work() + deep);
            return task.AddContestant(deep + "/contestant");
        }
        // Leaves the switch for the return below, which names a file that nothing here creates.
        // With no default label, a compiler can warn when a new Program value is not handled.
        case Program::Missing:
            break;
    }
    return task.Work() + "no-such-program";
}

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, ExitsTwoWithAReasonAndStartsNothing) {
    const RefusalCase& c = GetParam();
    CliTask task;
    task.WriteTask(kTests);
    // WriteTask has just written a valid task.prm. It has to go first, or the case without
    // settings would find that file and the run could start.
    std::filesystem::remove(task.Root() + "task.prm");
    if (c.settings) task.Write("task.prm", *c.settings);
    // The program is prepared for bare cases too, though its path is then left off the command
    // line.
    std::string program = ProgramPath(task, c.program);
    CliRun run = c.bare ? task.Run(c.args) : task.RunTask(program, c.args);

    EXPECT_EQ(run.status, console::kNotStarted);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    // The three checks below look for traces of a run that got further: its log, the file a
    // started contestant leaves, and the input file of a test.
    EXPECT_FALSE(task.Exists("Logfile.txt"));
    EXPECT_FALSE(task.Exists("work dir/self.pid")) << "the contestant was started";
    EXPECT_FALSE(task.Exists("work dir/task.in"));
}

INSTANTIATE_TEST_SUITE_P(CannotStart, Refusal, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                             // The name becomes the end of the test's full name, so it must be
                             // unique in the table and hold only ASCII letters, digits and
                             // underscores, as GoogleTest demands.
                             return info.param.name;
                         });

// Help and version are answers, not runs.
TEST(Usage, HelpAndVersionExitZeroAndPrintToStandardOutput) {
    // No settings or program are written for this task, so the answers must come without either.
    CliTask task;
    // Version has only its long spelling here: "-v" is an unknown option to the parser.
    for (const char* option : {"--help", "-h", "--version"}) {
        CliRun run = task.Run({option});
        EXPECT_EQ(run.status, console::kAllPassed) << option;
        // Looking in standard output matters here, since the refusals above must leave it empty
        // and write to standard error.
        EXPECT_NE(run.out.find("tarnwell-run"), std::string::npos) << option << ": " << run.out;
    }
}

}  // namespace
