// Interactive problems: a Polygon package's interactor and a Kattis problem's
// output validator are built into the task folder, and the settings file
// names them with the option interactor.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "console/exit_status.h"
#include "engine/settings_reader.h"
#include "import_fixture.h"

using packages::kImported;
using packages::kRefused;

namespace {

// An interactor: it sends the input's number, wants it back plus one, and
// says so by its exit code, kRight or kWrong, which the package defines (in
// its testlib.h for Polygon).
const char* const kInteractor =
    "#include <cstdio>\n"
    "int main(int argc, char* argv[]) {\n"
    "    if (argc < 3) return 3;\n"
    "    int n = 0, got = 0;\n"
    "    FILE* in = std::fopen(argv[1], \"r\");\n"
    "    if (!in || std::fscanf(in, \"%d\", &n) != 1) return 3;\n"
    "    std::printf(\"%d\\n\", n);\n"
    "    std::fflush(stdout);\n"
    "    if (std::scanf(\"%d\", &got) != 1) return kWrong;\n"
    "    return got == n + 1 ? kRight : kWrong;\n"
    "}\n";

// Appears in the expected settings as "2 1.5" and "memory 256": 1500 ms are 1.5 s, and 268435456 /
// 1048576 is 256. The tests carry no points, and the settings give them 50 each.
const char* const kPolygonTests =
    "<time-limit>1500</time-limit><memory-limit>268435456</memory-limit>\n"
    "<test-count>2</test-count>\n"
    "<input-path-pattern>tests/%02d</input-path-pattern>\n"
    "<answer-path-pattern>tests/%02d.a</answer-path-pattern>\n"
    "<tests><test method=\"manual\"/><test method=\"manual\"/></tests>";

// The settings file names the interactor and reads back with it.
void ExpectReadsBackWith(const ImportFolder& folder, const std::string& prm,
                         const std::string& interactor, const std::string& label) {
    // The ASSERT below leaves only this helper, not the test that called it, so the caller's
    // remaining checks still run.
    engine::TaskSettings settings;
    engine::SettingsOutcome read = engine::ReadTaskSettings(folder.Path("tester/" + prm), settings);
    ASSERT_EQ(read.read, engine::SettingsRead::Read) << label << ": " << read.message;
    EXPECT_EQ(settings.options.interactor, interactor) << label;
    EXPECT_TRUE(settings.options.stdio) << label;
}

// The built interactor runs as the package wrote it: it sends the test's
// number and judges the reply.
void ExpectBuiltInteractor(const ImportFolder& folder, const std::string& path,
                           const std::vector<std::string>& args, int right, int wrong,
                           const std::string& label) {
    // The helper is meant for a first test whose input is 1: the reply 2 is 1 + 1 and right, 7 is
    // wrong.
    folder.Write("reply_right", "2\n");
    folder.Write("reply_wrong", "7\n");
    const std::string binary = folder.Path("tester/" + path);
    std::string command = "\"$0\"";
    // Builds a command that refers to its words by position: for three arguments it is "$0" "$1"
    // "$2" "$3", followed by the redirection. The quotes keep an argument with spaces in one
    // piece.
    for (size_t k = 0; k < args.size(); ++k) command += " \"$" + std::to_string(k + 1) + "\"";
    for (const auto& [reply, status] : {std::pair{"reply_right", right}, {"reply_wrong", wrong}}) {
        // The word after the command text becomes $0, here the built interactor, and args follow
        // as $1 onwards. The shell is needed only to put the reply file on the interactor's stdin.
        std::vector<std::string> argv = {"/bin/sh", "-c", command + " < " + folder.Path(reply),
                                         binary};
        argv.insert(argv.end(), args.begin(), args.end());
        // Started in the tester folder so that relative arguments such as task/01.in are found.
        ProgramRun run = folder.Run(argv, folder.Tester());
        EXPECT_EQ(run.status, status) << label << ", " << reply << ": " << run.err;
        // The number is sent before the reply is read, so the output is the same for the right and
        // the wrong reply.
        EXPECT_EQ(run.out, "1\n") << label << ": it sends the test's number";
    }
}

TEST(Interactive, APolygonInteractorIsBuiltAndNamedInTheSettings) {
    const struct {
        const char* label;
        // Left empty in the second case: the XML then says nothing of an interactor, and the
        // import has to find it by its place, files/interactor.cpp.
        std::string assets;
    } cases[] = {
        {"<interactor> in problem.xml",
         "<assets><interactor><source path=\"files/interactor.cpp\" type=\"cpp.g++17\"/>"
         "</interactor></assets>\n"},
        {"files/interactor.cpp alone", ""},
    };
    for (const auto& c : cases) {
        ImportFolder folder;
        folder.Write("pkg/problem.xml", PolygonXml("", kPolygonTests, c.assets));
        // The interactor does not compile without these two constants, so a successful build shows
        // that the package's own header was used.
        folder.Write("pkg/files/testlib.h", "const int kRight = 0, kWrong = 1;\n");
        folder.Write("pkg/files/interactor.cpp",
                     std::string("#include \"testlib.h\"\n") + kInteractor);
        WritePolygonTests(folder, "pkg", 2);
        packages::ImportReport report;
        std::string error;
        ASSERT_EQ(folder.Import("pkg", "task", false, &report, &error), kImported)
            << c.label << ": " << error;
        // The whole file is compared, order of lines included. The interactor is named relative to
        // the tester folder, like the tests.
        EXPECT_EQ(folder.Read("tester/task.prm"),
                  "2 1.5\ntask.in\ntask.out\n"
                  "task/01.in task/01.ans 50 1\ntask/02.in task/02.ans 50 1\n"
                  "exit_code strict\nclock cpu\nmemory 256\nstdio yes\ninteractor "
                  "task/interactor\ngroups "
                  "complete\n")
            << c.label;
        EXPECT_NE(report.summary.find(", интерактор task/interactor;"), std::string::npos)
            << c.label << ": " << report.summary;
        ExpectReadsBackWith(folder, "task.prm", "task/interactor", c.label);
        // The arguments are input, output and answer. The interactor stops with 3 when given fewer
        // than two and reads only the first.
        ExpectBuiltInteractor(folder, "task/interactor",
                              {"task/01.in", folder.Path("out"), "task/01.ans"}, 0, 1, c.label);
    }
}

// The imported task runs as it is written: the built interactor judges a
// right and a wrong reply through tarnwell-run.
TEST(Interactive, AnImportedPolygonInteractorJudgesThroughTarnwellRun) {
    ImportFolder folder;
    folder.Write("pkg/problem.xml", PolygonXml("", kPolygonTests, ""));
    folder.Write("pkg/files/testlib.h", "const int kRight = 0, kWrong = 1;\n");
    folder.Write("pkg/files/interactor.cpp", std::string("#include \"testlib.h\"\n") + kInteractor);
    WritePolygonTests(folder, "pkg", 2);
    std::string error;
    ASSERT_EQ(folder.Import("pkg", "task", false, nullptr, &error), kImported) << error;
    // The interactor wants the number plus one: this script sends 2 for test 1 and 3 for test 2,
    // while the other echoes the number back and fails both.
    folder.Write("solution/right.sh", "read n; echo $((n + 1))\n");
    folder.Write("solution/wrong.sh", "read n; echo $n\n");
    for (const auto& [script, status] :
         {std::pair{"right.sh", console::kAllPassed}, {"wrong.sh", console::kSomeFailed}}) {
        // The solutions are shell scripts, so /bin/sh is passed along with -i. The settings file
        // is named relative to the tester folder, where the program starts.
        ProgramRun run = folder.Run({TARNWELL_RUN, "-i", "/bin/sh", "task.prm",
                                     folder.Path(std::string("solution/") + script)},
                                    folder.Tester());
        EXPECT_EQ(run.status, status) << script << ": " << run.out << run.err;
    }
}

TEST(Interactive, AKattisOutputValidatorIsTheInteractorInKattisStyle) {
    // Its exit codes are Kattis's: 42 right, 43 wrong.
    const std::string validator =
        std::string("const int kRight = 42, kWrong = 43;\n") + kInteractor;
    // Two ways to declare the problem interactive; both must lead to exactly the same settings
    // file.
    for (const char* yaml : {"validation: custom interactive\n", "type: interactive\n"}) {
        ImportFolder folder;
        folder.Write("kat/problem.yaml", std::string(yaml) + "limits: {time_limit: 2}\n");
        folder.Write("kat/output_validators/inter/inter.cpp", validator);
        folder.Write("kat/data/secret/1.in", "1\n");
        // The answer is just an empty line: the file has to be there to make a test, but this
        // interactor does not read it.
        folder.Write("kat/data/secret/1.ans", "\n");
        packages::ImportReport report;
        std::string error;
        ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << yaml << error;
        // A single test takes all 100 points, and the limit of 2 seconds is the second number of
        // the first line. No memory limit is given, so there is no memory line. The style kattis
        // goes with the exit codes 42 and 43.
        EXPECT_EQ(
            folder.Read("tester/kat.prm"),
            "1 2\ntask.in\ntask.out\nkat/01.in kat/01.ans 100 1\n"
            "exit_code strict\nclock cpu\nstdio yes\ninteractor kat/interactor\nchecker_style "
            "kattis\ngroups complete\n")
            << yaml;
        EXPECT_NE(report.built.find("проверка вывода inter"), std::string::npos) << report.built;
        ExpectReadsBackWith(folder, "kat.prm", "kat/interactor", yaml);
        // The order differs from Polygon's: input, answer, then a folder in place of the output
        // file.
        ExpectBuiltInteractor(folder, "kat/interactor",
                              {"kat/01.in", "kat/01.ans", folder.Path("")}, 42, 43, yaml);
    }
}

TEST(Interactive, AnInteractorTheImportCannotHaveRefusesIt) {
    // answers says whether the package keeps the answers to both tests; expected is a piece of the
    // refusal's text.
    const struct {
        const char* label;
        std::string assets;
        bool answers;
        const char* expected;
    } cases[] = {
        // The tester starts an interactor by its file: a script of a runtime is none.
        {"in Python",
         "<assets><interactor><source path=\"files/interactor.py\" type=\"python.3\"/>"
         "</interactor></assets>\n",
         true, "из этого языка её не собрать"},
        {"no answers to the tests",
         "<assets><interactor><source path=\"files/interactor.cpp\" type=\"cpp.g++17\"/>"
         "</interactor></assets>\n",
         false, "для интерактивной задачи импорт ответов не делает"},
    };
    for (const auto& c : cases) {
        ImportFolder folder;
        folder.Write("pkg/problem.xml", PolygonXml("", kPolygonTests, c.assets));
        // Both sources are written in both cases, so a missing file cannot be the reason for a
        // refusal.
        folder.Write("pkg/files/interactor.py", "print(1)\n");
        folder.Write("pkg/files/interactor.cpp", "int main() {}\n");
        WritePolygonTests(folder, "pkg", 2);
        // One missing answer out of two is enough. An answer would have to come from running a
        // solution against the interactor, and the message says that the import does not make any
        // for such a problem.
        if (!c.answers) std::remove(folder.Path("pkg/tests/02.a").c_str());
        std::string error;
        EXPECT_EQ(folder.Import("pkg", "task", false, nullptr, &error), kRefused) << c.label;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.label << ": " << error;
        // The refusal must leave no settings file, or the tester could open a task without its
        // interactor.
        EXPECT_FALSE(folder.Exists("tester/task.prm")) << c.label;
    }
}

}  // namespace
