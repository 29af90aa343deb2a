// An imported folder of tests run by tarnwell-run: the settings file is
// ready for the tester as it is written.
#include <gtest/gtest.h>

#include <string>

#include "console/exit_status.h"
#include "import_fixture.h"
#include "packages/importer.h"

namespace {

// A correct program for a task on the standard streams that copies its input.
// The tester either connects the streams to the task files or, where it does
// not, leaves them on /dev/null and the files in the work folder: the script
// copies through whichever it is given.
const char* const kCopy = "if [ -c /dev/stdin ]; then cat task.in > task.out; else cat; fi\n";

TEST(ImportThenRun, EveryTestOfAnImportedFolderPasses) {
    ImportFolder folder;
    const char* inputs[] = {"1 2\n", "hello\nworld\n", "  blanks  \n", "no line end", "10\n"};
    for (int k = 0; k < 5; ++k) {
        std::string stem = "tests/" + std::to_string(k + 1);
        folder.Write(stem + ".in", inputs[k]);
        folder.Write(stem + ".out", inputs[k]);
    }
    ProgramRun imported = folder.RunImport({folder.Path("tests"), "copy"});
    ASSERT_EQ(imported.status, packages::kImported) << imported.err;
    folder.Write("solution/copy.sh", kCopy);

    ProgramRun run =
        folder.Run({TARNWELL_RUN, "-i", "/bin/sh", "copy.prm", folder.Path("solution/copy.sh")},
                   folder.Tester());
    EXPECT_EQ(run.status, console::kAllPassed) << run.out << run.err;
    EXPECT_EQ(run.out,
              "Программа copy.sh, задача copy.prm\n"
              "  1  20  Ok!   \n"
              "  2  20  Ok!   \n"
              "  3  20  Ok!   \n"
              "  4  20  Ok!   \n"
              "  5  20  Ok!   \n"
              "Сумма баллов = 100\n");
}

// The sum of the numbers after the first, as the generated package's task asks.
const char* const kSum =
    "sum() { awk 'NR > 1 { for (i = 1; i <= NF; i++) s += $i } END { print s + 0 }'; }\n"
    "if [ -c /dev/stdin ]; then sum < task.in > task.out; else sum; fi\n";

TEST(ImportThenRun, AGeneratedPolygonPackageJudgesARightAndAWrongSolution) {
    ImportFolder folder;
    folder.Write("pkg/problem.xml",
                 PolygonXml("",
                            "<time-limit>2000</time-limit><memory-limit>268435456</memory-limit>"
                            "<tests><test method=\"manual\"/><test cmd=\"gen 3 50\"/>"
                            "<test cmd=\"gen 4 60\"/></tests>",
                            "<files><executables><executable><source path=\"files/gen.cpp\" "
                            "type=\"cpp.g++17\"/></executable></executables></files>"
                            "<assets><solutions><solution tag=\"main\"><source "
                            "path=\"solutions/sol.c\" type=\"c.gcc\"/></solution></solutions>"
                            "</assets>\n"));
    folder.Write("pkg/tests/01", "2\n40 2\n");
    folder.Write("pkg/files/testlib.h", "// not needed: the generator uses none of it\n");
    folder.Write("pkg/files/gen.cpp",
                 "#include \"testlib.h\"\n#include <cstdio>\n#include <cstdlib>\n"
                 "int main(int, char* argv[]) {\n"
                 "    int n = atoi(argv[1]), hi = atoi(argv[2]);\n"
                 "    printf(\"%d\\n\", n);\n"
                 "    for (int i = 1; i <= n; ++i) printf(\"%d \", i * hi % 97);\n"
                 "    printf(\"\\n\");\n"
                 "}\n");
    folder.Write("pkg/solutions/sol.c",
                 "#include <stdio.h>\n"
                 "int main(void) {\n"
                 "    int n; long s = 0, x;\n"
                 "    if (scanf(\"%d\", &n) != 1) return 1;\n"
                 "    while (scanf(\"%ld\", &x) == 1) s += x;\n"
                 "    printf(\"%ld\\n\", s);\n"
                 "    return 0;\n"
                 "}\n");
    ProgramRun imported = folder.RunImport({folder.Path("pkg"), "gsum"});
    ASSERT_EQ(imported.status, packages::kImported) << imported.err;
    folder.Write("solution/sum.sh", kSum);
    folder.Write("solution/zero.sh", "echo 0 > task.out; echo 0\n");

    ProgramRun right =
        folder.Run({TARNWELL_RUN, "-i", "/bin/sh", "gsum.prm", folder.Path("solution/sum.sh")},
                   folder.Tester());
    EXPECT_EQ(right.status, console::kAllPassed) << right.out << right.err;
    EXPECT_EQ(right.out,
              "Программа sum.sh, задача gsum.prm\n"
              "  1  34  Ok!   \n"
              "  2  33  Ok!   \n"
              "  3  33  Ok!   \n"
              "Сумма баллов = 100\n");
    ProgramRun wrong =
        folder.Run({TARNWELL_RUN, "-i", "/bin/sh", "gsum.prm", folder.Path("solution/zero.sh")},
                   folder.Tester());
    EXPECT_NE(wrong.status, console::kAllPassed) << wrong.out;
    EXPECT_NE(wrong.out.find("Сумма баллов = 0"), std::string::npos) << wrong.out;
}

// Polygon's scoring as Polygon gives it: a group scores only when all its
// tests pass, a group that needs another scores only when that one did, and
// the limit keeps its fraction.
TEST(ImportThenRun, PolygonGroupsAndDependenciesScoreAsPolygonScoresThem) {
    const std::string testset =
        "<time-limit>1500</time-limit><memory-limit>268435456</memory-limit>"
        "<test-count>4</test-count><tests>\n"
        "<test group=\"a\" points=\"10\"/>\n<test group=\"a\" points=\"10\"/>\n"
        "<test group=\"b\" points=\"40\"/>\n<test group=\"b\" points=\"40\"/>\n"
        "</tests><groups>\n"
        "<group name=\"a\" points-policy=\"complete-group\"/>\n"
        "<group name=\"b\" points-policy=\"complete-group\">"
        "<dependencies><dependency group=\"a\"/></dependencies></group>\n"
        "</groups>";
    ImportFolder folder;
    folder.Write("pkg/problem.xml",
                 PolygonXml("input-file=\"a.in\" output-file=\"a.out\"", testset));
    WritePolygonTests(folder, "pkg", 4);
    ProgramRun imported = folder.RunImport({folder.Path("pkg"), "pol"});
    ASSERT_EQ(imported.status, packages::kImported) << imported.err;
    EXPECT_NE(folder.Read("tester/pol.prm").find("4 1.5\n"), std::string::npos)
        << folder.Read("tester/pol.prm");

    struct Case {
        const char* name;
        const char* script;  // the tests' inputs are 1 to 4, their answers the same
        const char* sum;
    } cases[] = {
        {"right", "cat a.in > a.out\n", "Сумма баллов = 100"},
        // Wrong on test 4: group b gets nothing, group a its 20.
        {"wrong-in-b", "read x < a.in; [ $x = 4 ] && x=5; echo $x > a.out\n", "Сумма баллов = 20"},
        // Wrong on test 1: group a gets nothing, and b needs a.
        {"wrong-in-a", "read x < a.in; [ $x = 1 ] && x=5; echo $x > a.out\n", "Сумма баллов = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(std::string("solution/") + c.name + ".sh", c.script);
        ProgramRun run = folder.Run({TARNWELL_RUN, "-i", "/bin/sh", "pol.prm",
                                     folder.Path(std::string("solution/") + c.name + ".sh")},
                                    folder.Tester());
        EXPECT_NE(run.out.find(c.sum), std::string::npos) << run.out << run.err;
    }
}

}  // namespace
