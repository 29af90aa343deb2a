// The import builds and times accepted submissions in every language of the
// table, an interactive task's against its interactor, and names one in a
// language the table does not know; all through the real tarnwell-import.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "console/exit_status.h"
#include "import_fixture.h"
#include "languages/language_table.h"
#include "packages/importer.h"

using packages::kImported;

namespace {

// Echoes its input at once.
const char* const kFastCpp =
    "#include <cstdio>\n"
    "int main() {\n"
    "    char line[100];\n"
    "    while (fgets(line, sizeof line, stdin)) fputs(line, stdout);\n"
    "}\n";

// Submissions that echo their input after about 0.5 s of CPU time, in the
// table's languages, with what each needs on the machine.
const struct Slow {
    const char* file;
    const char* needs;
    const char* source;
} kSlow[] = {
    {"slow.py", "/usr/bin/python3",
     "import sys, time\n"
     "start = time.process_time()\n"
     "x = 0\n"
     "while time.process_time() - start < 0.5:\n"
     "    for i in range(10000):\n"
     "        x += i\n"
     "sys.stdout.write(sys.stdin.read())\n"},
    // Its class is not named after the file: the build names the file after it.
    {"slow.java", "/usr/bin/javac",
     "import java.lang.management.ManagementFactory;\n"
     "public class Echo {\n"
     "    public static void main(String[] args) throws Exception {\n"
     "        var bean = ManagementFactory.getThreadMXBean();\n"
     "        long x = 0;\n"
     "        while (bean.getCurrentThreadCpuTime() < 500_000_000L) x += 1;\n"
     "        System.out.write(System.in.readAllBytes());\n"
     "        System.out.flush();\n"
     "    }\n"
     "}\n"},
    // A fixed count of steps: about 0.7 s here, more on a slower machine.
    {"slow.pas", "/usr/bin/fpc",
     "var s: string; i, x: qword;\n"
     "begin\n"
     "  x := 0;\n"
     "  for i := 1 to 3000000000 do x := x xor (i * 3);\n"
     "  if x = 1 then writeln(x);\n"
     "  while not eof do begin readln(s); writeln(s); end;\n"
     "end.\n"},
};

bool Installed(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

struct Limit {
    std::string seconds;  // as the settings file writes it
    long long slowestMs = -1;
};

// The limit the import wrote and the slowest time its note names.
Limit ImportedLimit(const ImportFolder& folder, const ProgramRun& run) {
    Limit limit;
    std::string prm = folder.Read("tester/kat.prm");
    std::string first = prm.substr(0, prm.find('\n'));
    limit.seconds = first.substr(first.find(' ') + 1);
    std::smatch match;
    if (std::regex_search(run.err, match,
                          std::regex("самого медленного верного решения, ([0-9]+) мс")))
        limit.slowestMs = std::stoll(match[1].str());
    return limit;
}

void WriteEchoProblem(const ImportFolder& folder) {
    folder.Write("kat/problem.yaml", "name: echo\n");  // legacy: time_multiplier 5
    folder.Write("kat/data/secret/1.in", "7\n");
    folder.Write("kat/data/secret/1.ans", "7\n");
    folder.Write("kat/submissions/accepted/fast.cpp", kFastCpp);
}

TEST(ImportLanguages, TheLimitFollowsTheSlowerSubmissionInAnyLanguageOfTheTable) {
    for (const Slow& slow : kSlow) {
        SCOPED_TRACE(slow.file);
        if (!Installed(slow.needs)) {
            ADD_FAILURE() << "not tested: no " << slow.needs << " (scripts/install-deps.sh)";
            continue;
        }
        ImportFolder folder;
        WriteEchoProblem(folder);
        folder.Write(std::string("kat/submissions/accepted/") + slow.file, slow.source);
        ProgramRun run = folder.RunImport({folder.Path("kat")});
        ASSERT_EQ(run.status, kImported) << run.err;
        Limit limit = ImportedLimit(folder, run);
        // The C++ echo alone gives 1 s; half a second of CPU, times 5, 3 s.
        EXPECT_GE(limit.slowestMs, 450) << run.err;
        EXPECT_EQ(limit.seconds, std::to_string((limit.slowestMs * 5 + 999) / 1000)) << run.err;
        EXPECT_NE(run.out.find("верное решение slow"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find("это процессорное время, реальное — до"), std::string::npos)
            << run.err;
    }
}

// The imported task accepts the slow Python submission under its limit.
TEST(ImportLanguages, TheSlowerSubmissionPassesTheImportedTask) {
    ImportFolder folder;
    WriteEchoProblem(folder);
    folder.Write("kat/submissions/accepted/slow.py", kSlow[0].source);
    ProgramRun run = folder.RunImport({folder.Path("kat")});
    ASSERT_EQ(run.status, kImported) << run.err;
    ProgramRun judged = folder.Run({TARNWELL_RUN, "-i", "/usr/bin/python3", "kat.prm",
                                    folder.Path("kat/submissions/accepted/slow.py")},
                                   folder.Tester());
    EXPECT_EQ(judged.status, console::kAllPassed) << judged.out << judged.err;
}

TEST(ImportLanguages, ASubmissionInALanguageTheTableLacksIsNamedAndLeftOut) {
    ImportFolder folder;
    WriteEchoProblem(folder);
    folder.Write("kat/submissions/accepted/slow.rb", "puts gets\n");
    ProgramRun run = folder.RunImport({folder.Path("kat")});
    ASSERT_EQ(run.status, kImported) << run.err;
    EXPECT_NE(run.err.find("верное решение slow.rb: языка «rb» нет в таблице языков, решение "
                           "не замерено"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ImportedLimit(folder, run).seconds, "1") << "the C++ submission's limit";
}

// A language is one row of the table: a jury's row for shell scripts makes
// the import build (nothing to compile) and time a submission in it.
TEST(ImportLanguages, ANewLanguageIsOneRowOfTheTable) {
    std::vector<languages::Language> table = languages::BuiltInLanguages();
    std::vector<languages::Language> shell;
    std::string error;
    ASSERT_TRUE(
        languages::ParseLanguages("sh run /bin/sh {source}\nsh package shell\n", shell, error))
        << error;
    table.push_back(shell[0]);
    ImportFolder folder;
    WriteEchoProblem(folder);
    folder.Write("kat/submissions/accepted/slow.sh",
                 "i=0\nwhile [ $i -lt 400000 ]; do i=$((i+1)); done\nexec cat\n");
    packages::ImportRequest request;
    request.package = folder.Path("kat");
    request.destination = folder.Tester();
    request.languages = &table;
    packages::ImportReport report;
    ASSERT_EQ(packages::ImportPackage(request, report, error), kImported) << error;
    EXPECT_NE(report.built.find("верное решение slow"), std::string::npos) << report.built;
    std::string notes;
    for (const std::string& note : report.notes) notes += note + "\n";
    EXPECT_EQ(notes.find("нет в таблице языков"), std::string::npos) << notes;
    EXPECT_EQ(notes.find("не учитываются"), std::string::npos) << notes;
    // Without the row the same submission is named and left out.
    request.languages = nullptr;
    request.force = true;
    ASSERT_EQ(packages::ImportPackage(request, report, error), kImported) << error;
    EXPECT_EQ(report.built.find("верное решение slow"), std::string::npos) << report.built;
}

// A Kattis package names no C++ standard: C++17, by whichever row builds it.
TEST(ImportLanguages, CppWithoutAStandardNamedIsCpp17ByEveryExtension) {
    for (const char* extension : {"cpp", "cc", "cxx", "c++"}) {
        SCOPED_TRACE(extension);
        ImportFolder folder;
        WriteEchoProblem(folder);
        folder.Write(
            std::string("kat/submissions/accepted/std.") + extension,
            std::string("#if __cplusplus != 201703L\n#error not C++17\n#endif\n") + kFastCpp);
        ProgramRun run = folder.RunImport({folder.Path("kat")});
        EXPECT_EQ(run.status, kImported) << run.err;
    }
}

// A submission that is a folder of sources: its files compiled together, or
// its main file run with its modules beside it.
TEST(ImportLanguages, AFolderOfSourcesIsBuiltAsOneProgram) {
    const struct {
        const char* label;
        std::vector<std::pair<const char*, const char*>> files;
    } cases[] = {
        {"C++ over two files",
         {{"main.cpp", "#include <cstdio>\nvoid echo();\nint main() { echo(); }\n"},
          {"echo.cc",
           "#include <cstdio>\nvoid echo() { char l[100];\n"
           "while (fgets(l, sizeof l, stdin)) fputs(l, stdout); }\n"}}},
        {"Python with a module",
         {{"helper.py", "import sys\ndef echo(): sys.stdout.write(sys.stdin.read())\n"},
          {"main.py", "import helper\nhelper.echo()\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ImportFolder folder;
        WriteEchoProblem(folder);
        for (const auto& [name, text] : c.files)
            folder.Write(std::string("kat/submissions/accepted/both/") + name, text);
        ProgramRun run = folder.RunImport({folder.Path("kat")});
        ASSERT_EQ(run.status, kImported) << run.err;
        EXPECT_NE(run.out.find("верное решение both"), std::string::npos) << run.out;
        EXPECT_EQ(run.err.find("не учитываются"), std::string::npos) << "it passed: " << run.err;
        EXPECT_EQ(ImportedLimit(folder, run).seconds, "1") << run.err;
    }
}

// Kattis's interactive protocol: the validator sends the test's number k,
// wants k + 1 back; 42 accepts, 43 rejects.
const char* const kValidator =
    "#include <cstdio>\n"
    "int main(int argc, char* argv[]) {\n"
    "    if (argc < 4) return 1;\n"
    "    int n = 0, got = 0;\n"
    "    FILE* in = std::fopen(argv[1], \"r\");\n"
    "    if (!in || std::fscanf(in, \"%d\", &n) != 1) return 1;\n"
    "    std::printf(\"%d\\n\", n);\n"
    "    std::fflush(stdout);\n"
    "    if (std::scanf(\"%d\", &got) != 1) return 43;\n"
    "    return got == n + 1 ? 42 : 43;\n"
    "}\n";

// Thinks for 1.5 s of CPU time, then answers.
const char* const kThinker =
    "#include <cstdio>\n"
    "#include <ctime>\n"
    "int main() {\n"
    "    volatile unsigned long x = 0;\n"
    "    while (std::clock() < 3 * CLOCKS_PER_SEC / 2) x += 1;\n"
    "    int n = 0;\n"
    "    if (std::scanf(\"%d\", &n) != 1) return 1;\n"
    "    std::printf(\"%d\\n\", n + 1);\n"
    "}\n";

TEST(ImportLanguages, AnInteractiveSubmissionIsTimedAgainstTheInteractor) {
    ImportFolder folder;
    folder.Write(
        "kat/problem.yaml",
        "problem_format_version: 2023-07-draft\ntype: interactive\n");  // ac_to_time_limit 2
    folder.Write("kat/output_validator/validator.cpp", kValidator);
    folder.Write("kat/data/secret/1.in", "5\n");
    folder.Write("kat/data/secret/1.ans", "\n");
    folder.Write("kat/submissions/accepted/think.cpp", kThinker);
    ProgramRun run = folder.RunImport({folder.Path("kat")});
    ASSERT_EQ(run.status, kImported) << run.err;
    Limit limit = ImportedLimit(folder, run);
    EXPECT_GE(limit.slowestMs, 1450) << run.err;
    EXPECT_EQ(limit.seconds, std::to_string((limit.slowestMs * 2 + 999) / 1000)) << run.err;
    EXPECT_NE(limit.seconds, "1");
    // The tester accepts it under that limit.
    folder.Write("think.cpp", kThinker);
    ProgramRun built =
        folder.Run({"/usr/bin/g++", "-O2", "-o", "think", "think.cpp"}, folder.Path(""));
    ASSERT_EQ(built.status, 0) << built.err;
    ProgramRun judged =
        folder.Run({TARNWELL_RUN, "kat.prm", folder.Path("think")}, folder.Tester());
    EXPECT_EQ(judged.status, console::kAllPassed) << judged.out << judged.err;
}

// A submission the interactor rejects, or one that crashes after the game,
// is named and not timed.
TEST(ImportLanguages, AnInteractiveSubmissionThatFailsIsNamedAndNotTimed) {
    const struct {
        const char* label;
        const char* source;
        const char* said;
    } cases[] = {
        {"a wrong reply",
         "#include <cstdio>\nint main() { int n; std::scanf(\"%d\", &n);"
         " std::printf(\"%d\\n\", n + 2); }\n",
         "интерактор не принял ответ (код 43)"},
        {"a crash after the right reply",
         "#include <cstdio>\n#include <cstdlib>\nint main() { int n; std::scanf(\"%d\", &n);"
         " std::printf(\"%d\\n\", n + 1); std::fflush(stdout); std::abort(); }\n",
         "завершение по сигналу 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ImportFolder folder;
        folder.Write("kat/problem.yaml", "validation: custom interactive\n");
        folder.Write("kat/output_validators/v/v.cpp", kValidator);
        folder.Write("kat/data/secret/1.in", "5\n");
        folder.Write("kat/data/secret/1.ans", "\n");
        folder.Write("kat/submissions/accepted/bad.cpp", c.source);
        ProgramRun run = folder.RunImport({folder.Path("kat")});
        ASSERT_EQ(run.status, kImported) << run.err;
        EXPECT_NE(run.err.find(std::string("верное решение bad: ") + c.said), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("ни одно верное решение не прошло все тесты"), std::string::npos)
            << run.err;
        EXPECT_EQ(ImportedLimit(folder, run).seconds, "1");
    }
}

}  // namespace
