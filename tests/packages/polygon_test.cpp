// Polygon packages: the task's files and limits, groups and points, tests
// left to be generated, and the checker.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "import_fixture.h"
#include "packages/polygon_reader.h"

using packages::FormatPathPattern;
using packages::kImported;
using packages::kRefused;

namespace {

// Both values go in as text in the units of the XML, milliseconds and bytes. The settings file
// holds seconds and whole mebibytes, so 1500 and 268435456 are expected back as 1.5 and 256.
std::string Limits(const char* timeMs, const char* memoryBytes) {
    return std::string("<time-limit>") + timeMs + "</time-limit><memory-limit>" + memoryBytes +
           "</memory-limit>\n";
}

// No test here has points or a group, so the settings are expected to share 100 points among them
// and put all three in group 1. The third is declared as generated, but no generator is declared
// with it, so an import relies on the files WritePolygonTests lays out first.
const char* const kThreeTests =
    "<test-count>3</test-count>\n"
    "<input-path-pattern>tests/%02d</input-path-pattern>\n"
    "<answer-path-pattern>tests/%02d.a</answer-path-pattern>\n"
    "<tests><test method=\"manual\" sample=\"true\"/><test method=\"manual\"/>"
    "<test method=\"generated\" cmd=\"gen 5\"/></tests>";

// Each row pairs the attributes of the judging element and the two limits with the parts of the
// settings file they decide. The test lines between head and tail are the same for all rows, so
// the test writes them itself.
struct NamesCase {
    const char* label;
    const char* judging;
    const char* timeMs;
    const char* memoryBytes;
    const char* head;  // the settings file's first three lines
    const char* tail;  // its options
};

// Task file names come from the package only when it names real files. Empty attributes, stdin and
// stdout, and no attributes at all give task.in and task.out with a "stdio yes" line.
TEST(Polygon, TaskFilesAndLimits) {
    // Memory is rounded up to whole mebibytes: 268435456 bytes are exactly 256, one byte more
    // gives 257, and a single byte gives 1. Time is only rescaled: 3001 ms become 3.001, and 2000
    // become 2 with no trailing zeros.
    const NamesCase cases[] = {
        {"files, a fraction kept", "input-file=\"sum.in\" output-file=\"sum.out\"", "1500",
         "268435456", "3 1.5\nsum.in\nsum.out\n", "exit_code strict\nclock cpu\nmemory 256\n"},
        {"standard streams", "input-file=\"\" output-file=\"\"", "500", "67108864",
         "3 0.5\ntask.in\ntask.out\n", "exit_code strict\nclock cpu\nmemory 64\nstdio yes\n"},
        {"named streams", "input-file=\"stdin\" output-file=\"stdout\"", "2000", "268435457",
         "3 2\ntask.in\ntask.out\n", "exit_code strict\nclock cpu\nmemory 257\nstdio yes\n"},
        {"no attributes, a millisecond over", "", "3001", "1", "3 3.001\ntask.in\ntask.out\n",
         "exit_code strict\nclock cpu\nmemory 1\nstdio yes\n"},
    };
    for (const NamesCase& c : cases) {
        // Every row imports to the same name, so each gets a new folder; a settings file left by
        // an earlier row could hide a failure.
        ImportFolder folder;
        folder.Write("pkg/problem.xml",
                     PolygonXml(c.judging, Limits(c.timeMs, c.memoryBytes) + kThreeTests));
        WritePolygonTests(folder, "pkg", 3);
        std::string error;
        // The second argument is empty, so the task takes the name of the package folder, for the
        // settings file and for the folder of tests.
        ASSERT_EQ(folder.Import("pkg", "", false, nullptr, &error), kImported)
            << c.label << ": " << error;
        // The whole file is compared, so the order of its lines counts too. 100 points over three
        // tests give 33 each, and the one left over goes to the first test.
        EXPECT_EQ(folder.Read("tester/pkg.prm"), std::string(c.head) +
                                                     "pkg/01.in pkg/01.ans 34 1\n"
                                                     "pkg/02.in pkg/02.ans 33 1\n"
                                                     "pkg/03.in pkg/03.ans 33 1\n" +
                                                     c.tail + "groups complete\n")
            << c.label;
    }
}

// Four ways of giving points meet in one package: a sample group worth nothing, a group with its
// points on the group, one with them on its tests, and one scored test by test. They add up to 0 +
// 7 + 20 + 73 = 100.
TEST(Polygon, GroupsWithTheirPointsSpreadOverTheirTests) {
    // No path patterns are given, so the import has to find the test files without them. Points
    // written as 0.0 or 20.0 count as whole numbers, and a test may leave them out.
    const std::string testset = Limits("1000", "268435456") +
                                "<test-count>7</test-count><tests>\n"
                                "<test method=\"manual\" sample=\"true\" group=\"samples\" "
                                "points=\"0.0\"/>\n"
                                "<test group=\"first\" points=\"0.0\"/>\n"
                                "<test group=\"first\"/>\n"
                                "<test group=\"first\" points=\"0\"/>\n"
                                "<test group=\"own\" points=\"20.0\"/>\n"
                                "<test group=\"own\" points=\"0.0\"/>\n"
                                "<test group=\"each\" points=\"73\"/>\n"
                                "</tests><groups>\n"
                                "<group name=\"samples\" points=\"0.0\" "
                                "points-policy=\"complete-group\"/>\n"
                                "<group name=\"first\" points=\"7.0\" "
                                "points-policy=\"complete-group\">"
                                "<dependencies><dependency group=\"samples\"/></dependencies>"
                                "</group>\n"
                                "<group name=\"own\" points=\"20\" "
                                "points-policy=\"complete-group\"/>\n"
                                "<group name=\"each\" points-policy=\"each-test\"/>\n"
                                "</groups>";
    ImportFolder folder;
    folder.Write("pkg/problem.xml",
                 PolygonXml("input-file=\"a.in\" output-file=\"a.out\"", testset));
    WritePolygonTests(folder, "pkg", 7);
    packages::ImportReport report;
    std::string error;
    // A name is passed here, so the settings go to grp.prm and the tests to grp/, though the
    // package lies in pkg. The 7 points of "first" are split over its three tests as 3, 2 and 2,
    // while "own" keeps 20 and 0 because its tests bring points themselves.
    ASSERT_EQ(folder.Import("pkg", "grp", false, &report, &error), kImported) << error;
    // Samples worth nothing are a group because "first" needs them; an
    // each-test group is no group, its tests count one by one.
    EXPECT_EQ(folder.Read("tester/grp.prm"),
              "7 1\na.in\na.out\n"
              "grp/01.in grp/01.ans 0 1\n"
              "grp/02.in grp/02.ans 3 2\n"
              "grp/03.in grp/03.ans 2 2\n"
              "grp/04.in grp/04.ans 2 2\n"
              "grp/05.in grp/05.ans 20 3\n"
              "grp/06.in grp/06.ans 0 3\n"
              "grp/07.in grp/07.ans 73 0\n"
              "exit_code strict\nclock cpu\nmemory 256\n"
              "groups complete\n"
              "needs 2:1\n");
    // Three groups, not four: "samples", "first" and "own" are counted, while the test of "each"
    // has group number 0 in the settings.
    EXPECT_NE(report.summary.find("7 тестов, 3 группы"), std::string::npos) << report.summary;
    // The dependency on the samples is kept as "needs 2:1", so nothing was lost that a note would
    // have to mention.
    EXPECT_TRUE(report.notes.empty());
}

// Groups are numbered in the order of the package, and "needs" lists each dependent group with
// those it needs: with a, b, c as 1, 2, 3, group c needing both others gives 3:1+2. A group scored
// test by test has no number to refer to, so a dependency on it is dropped and reported.
TEST(Polygon, DependenciesBecomeNeedsAndWhatCannotBeKeptIsNoted) {
    const struct {
        const char* label;
        const char* groups;
        const char* tail;  // after "stdio yes\n"
        const char* lost;  // in the note; null: none
    } cases[] = {
        {"a chain and a fan",
         "<group name=\"a\" points=\"10\"/>"
         "<group name=\"b\" points=\"20\"><dependencies><dependency group=\"a\"/>"
         "</dependencies></group>"
         "<group name=\"c\" points=\"30\"><dependencies><dependency group=\"a\"/>"
         "<dependency group=\"b\"/></dependencies></group>",
         "groups complete\nneeds 2:1,3:1+2\n", nullptr},
        {"on a group whose tests count one by one",
         "<group name=\"a\" points-policy=\"each-test\"/>"
         "<group name=\"b\" points=\"20\"><dependencies><dependency group=\"a\"/>"
         "</dependencies></group><group name=\"c\" points=\"30\"/>",
         "groups complete\n", "зависимости от групп, тесты которых считаются по одному"},
        {"each test on its own",
         "<group name=\"a\" points-policy=\"each-test\"/>"
         "<group name=\"b\" points-policy=\"each-test\"/><group name=\"c\" "
         "points-policy=\"each-test\"/>",
         "", nullptr},
    };
    for (const auto& c : cases) {
        // Each group has exactly one test, and where a group states points they equal those of its
        // test. The total is 60, so a task need not add up to 100.
        std::string testset = Limits("1000", "1048576") +
                              "<tests><test group=\"a\" points=\"10\"/><test group=\"b\" "
                              "points=\"20\"/><test group=\"c\" points=\"30\"/></tests><groups>" +
                              c.groups + "</groups>";
        ImportFolder folder;
        folder.Write("pkg/problem.xml", PolygonXml("", testset));
        WritePolygonTests(folder, "pkg", 3);
        packages::ImportReport report;
        std::string error;
        ASSERT_EQ(folder.Import("pkg", "", false, &report, &error), kImported) << c.label << error;
        std::string prm = folder.Read("tester/pkg.prm");
        // The text searched for is 10 characters long, so the comparison starts right after it. It
        // runs to the end of the file, so an unexpected "needs" line fails the row as well.
        EXPECT_EQ(prm.substr(prm.find("stdio yes\n") + 10), c.tail) << c.label;
        std::string notes;
        for (const std::string& note : report.notes) notes += note + "\n";
        // This is checked both ways: a row with a lost dependency must give the note, and a row
        // without one must not.
        EXPECT_EQ(notes.find("не сохранено") != std::string::npos, c.lost != nullptr) << notes;
        if (c.lost) {
            EXPECT_NE(notes.find(c.lost), std::string::npos) << notes;
        }
    }
}

TEST(Polygon, PointsThatDoNotFitTheTesterAreRefused) {
    // A fraction, a word and a whole number that is too large are all refused. Points such as 20.0
    // pass elsewhere because their fraction is zero.
    const std::pair<const char*, const char*> cases[] = {
        {"<test points=\"2.5\"/>", "2.5"},
        {"<test points=\"ten\"/>", "ten"},
        {"<test points=\"300\"/>", "300 баллов"},
    };
    for (const auto& [test, expected] : cases) {
        ImportFolder folder;
        folder.Write("pkg/problem.xml",
                     PolygonXml("", Limits("1000", "1048576") + "<tests>" + test + "</tests>"));
        WritePolygonTests(folder, "pkg", 1);
        std::string error;
        EXPECT_EQ(folder.Import("pkg", "", false, nullptr, &error), kRefused) << test;
        // The message has to quote the value at fault, so that it can be found in the package.
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        // A refusal leaves no settings file, so the tester cannot be started on half a task.
        EXPECT_FALSE(folder.Exists("tester/pkg.prm"));
    }
}

// The source is declared in each case, as C++17. The argument is a whole binary element placed
// after it, and an empty string leaves the source as the only way to a checker.
std::string CheckerAssets(const char* binary) {
    return std::string("<assets><checker name=\"std::wcmp.cpp\" type=\"testlib\">") +
           "<source path=\"files/check.cpp\" type=\"cpp.g++17\"/>" + binary +
           "<copy path=\"check.cpp\"/></checker></assets>\n";
}

// The source of the checker is declared but not written to the folder, so the import succeeds only
// by taking the Linux executable as it is.
TEST(Polygon, AnExecutableCheckerIsNamedInTheTailWithAbsolutePoints) {
    ImportFolder folder;
    folder.Write("pkg/problem.xml",
                 PolygonXml("", Limits("1000", "1048576") + kThreeTests,
                            CheckerAssets("<binary path=\"files/check\" type=\"exe.linux\"/>")));
    WritePolygonTests(folder, "pkg", 3);
    folder.WriteExecutable("pkg/files/check", "#!/bin/sh\nexit 0\n");
    packages::ImportReport report;
    std::string error;
    ASSERT_EQ(folder.Import("pkg", "", false, &report, &error), kImported) << error;
    std::string prm = folder.Read("tester/pkg.prm");
    // A checker adds two lines between "stdio yes" and "groups complete": its path, relative to
    // the folder of the settings file, and "points absolute".
    EXPECT_EQ(prm.substr(prm.rfind("stdio")),
              "stdio yes\nchecker pkg/check\npoints absolute\ngroups complete\n");
    EXPECT_EQ(folder.Read("tester/pkg/check"), "#!/bin/sh\nexit 0\n");
    // The copy must keep its permission to execute as well as its bytes, or the tester could not
    // start it.
    EXPECT_EQ(access(folder.Path("tester/pkg/check").c_str(), X_OK), 0);
    EXPECT_TRUE(report.notes.empty());
    // Nothing was compiled: the checker came ready, and the test marked as generated needed no
    // generator.
    EXPECT_TRUE(report.built.empty()) << report.built;
}

// A checker of testlib's shape that needs nothing of testlib: 0 when the
// output's first word is the answer's, 1 otherwise.
const char* const kCheckerSource =
    "#include \"testlib.h\"\n"
    "#include <fstream>\n#include <string>\n"
    "int main(int argc, char* argv[]) {\n"
    "    if (argc < 4) return 3;\n"
    "    std::string out, ans;\n"
    "    std::ifstream(argv[2]) >> out;\n"
    "    std::ifstream(argv[3]) >> ans;\n"
    "    return out == ans ? 0 : 1;\n"
    "}\n";

TEST(Polygon, ACheckerSourceIsBuiltIntoTheTaskFolderWithThePackagesTestlib) {
    // A Windows checker beside the source is of no use here: the source is built.
    for (const char* binary : {"", "<binary path=\"check.exe\" type=\"exe.win32\"/>"}) {
        ImportFolder folder;
        folder.Write("pkg/problem.xml", PolygonXml("", Limits("1000", "1048576") + kThreeTests,
                                                   CheckerAssets(binary)));
        WritePolygonTests(folder, "pkg", 3);
        // The file is written in both rounds but declared only in the second, so the rounds differ
        // in the XML alone.
        folder.WriteExecutable("pkg/check.exe", "MZ\x90");
        // The checker's source includes testlib.h, so it compiles only when this header is found.
        // A comment is enough, since the source uses nothing from it.
        folder.Write("pkg/files/testlib.h", "// the package's testlib: a comment will do\n");
        folder.Write("pkg/files/check.cpp", kCheckerSource);
        packages::ImportReport report;
        std::string error;
        ASSERT_EQ(folder.Import("pkg", "", false, &report, &error), kImported) << error;
        std::string prm = folder.Read("tester/pkg.prm");
        EXPECT_EQ(prm.substr(prm.rfind("stdio")),
                  "stdio yes\nchecker pkg/check\npoints absolute\ngroups complete\n");
        EXPECT_NE(report.built.find(" с: программа проверки check"), std::string::npos)
            << report.built;
        EXPECT_TRUE(report.notes.empty());
        // The built checker is the package's: it tells right from wrong.
        folder.Write("out-right", "2\n");
        // The answer to test 2 is 2, so an output of 3 must be rejected.
        folder.Write("out-wrong", "3\n");
        std::string check = folder.Path("tester/pkg/check");
        // The checker is given the input, the output and the answer in this order. It compares the
        // last two and does not open the input, but with fewer arguments it would return 3.
        std::string input = folder.Path("tester/pkg/02.in"),
                    answer = folder.Path("tester/pkg/02.ans");
        EXPECT_EQ(
            folder.Run({check, input, folder.Path("out-right"), answer}, folder.Tester()).status,
            0);
        // The second run matters: a checker that accepted everything would pass the first one.
        EXPECT_EQ(
            folder.Run({check, input, folder.Path("out-wrong"), answer}, folder.Tester()).status,
            1);
    }
}

TEST(Polygon, ACheckerThatDoesNotCompileRefusesTheImportWithTheCompilersMessages) {
    ImportFolder folder;
    folder.Write("pkg/problem.xml",
                 PolygonXml("", Limits("1000", "1048576") + kThreeTests, CheckerAssets("")));
    WritePolygonTests(folder, "pkg", 3);
    // No testlib.h is written for this package, so the include cannot be resolved and the
    // compiler's message names the header.
    folder.Write("pkg/files/check.cpp", "#include \"testlib.h\"\nint main() { return 0; }\n");
    std::string error;
    EXPECT_EQ(folder.Import("pkg", "", false, nullptr, &error), kRefused);
    // The error must hold both the importer's own line, with the checker's name and language, and
    // the text that came from the compiler.
    for (const char* part : {"программа проверки check (C++17) не компилируется", "testlib.h"})
        EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
    EXPECT_FALSE(folder.Exists("tester/pkg.prm"));
    // The folder of tests must be absent too, so a failed build leaves no part of the task behind.
    EXPECT_FALSE(folder.Exists("tester/pkg"));
}

TEST(Polygon, ACheckerInALanguageNotBuiltHereIsANoteNamingItsSource) {
    ImportFolder folder;
    folder.Write("pkg/problem.xml",
                 PolygonXml("", Limits("1000", "1048576") + kThreeTests,
                            "<assets><checker type=\"testlib\"><source path=\"files/check.py\" "
                            "type=\"python.3\"/></checker></assets>\n"));
    WritePolygonTests(folder, "pkg", 3);
    // This is not valid Python, and the import still succeeds, so the source is not compiled or
    // run.
    folder.Write("pkg/files/check.py", "begin end.\n");
    packages::ImportReport report;
    std::string error;
    ASSERT_EQ(folder.Import("pkg", "", false, &report, &error), kImported) << error;
    EXPECT_EQ(folder.Read("tester/pkg.prm").find("checker"), std::string::npos);
    // The test stops here on a wrong count, because the checks below index the first note.
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_NE(report.notes[0].find("files/check.py (python.3)"), std::string::npos)
        << report.notes[0];
    // The note also quotes the settings line that would name the checker, with its path in the
    // task folder.
    EXPECT_NE(report.notes[0].find("checker pkg/check"), std::string::npos) << report.notes[0];
}

TEST(Polygon, WhatTheTesterCannotTakeIsRefused) {
    const struct {
        const char* label;
        // Some rows assemble their XML while the test runs, so each row owns its text; a pointer
        // into such a temporary would dangle once the table is built.
        std::string xml;
        const char* expected;
    } cases[] = {
        {"not XML", "<problem>\n<judging>\n</problem>", "problem.xml: строка 3"},
        {"no testset", "<problem><judging input-file=\"\"/></problem>", "<testset>"},
        {"interactive", PolygonXml("", kThreeTests, "<assets><interactor/></assets>"),
         "интерактивная задача"},
        {"a folder in a task file name", PolygonXml("input-file=\"in/a.in\"", kThreeTests),
         "in/a.in"},
        {"a long task file name",
         PolygonXml("output-file=\"" + std::string(25, 'o') + "\"", kThreeTests), "длиннее 24"},
        {"one file for both", PolygonXml("input-file=\"a\" output-file=\"a\"", kThreeTests),
         "один и тот же файл"},
        {"a pattern without a number",
         PolygonXml("",
                    "<test-count>1</test-count><input-path-pattern>tests/x"
                    "</input-path-pattern>"),
         "образец пути"},
    };
    for (const auto& c : cases) {
        ImportFolder folder;
        folder.Write("pkg/problem.xml", c.xml);
        // The test files are laid out even though the import is refused, so their absence cannot
        // be the reason.
        WritePolygonTests(folder, "pkg", 3);
        std::string error;
        EXPECT_EQ(folder.Import("pkg", "", false, nullptr, &error), kRefused) << c.label;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.label << ": " << error;
    }
}

// A pattern must hold exactly one number, so none, two or a %s are refused. A width with a zero
// pads with zeros, as 7 under %03d gives 007, while %3d pads with blanks, and %% stands for a
// plain percent sign.
TEST(Polygon, PathPatterns) {
    const struct {
        const char* pattern;
        int index;
        const char* path;  // null: refused
    } cases[] = {
        {"tests/%02d", 3, "tests/03"}, {"tests/%02d.a", 12, "tests/12.a"},
        {"%d.in", 100, "100.in"},      {"t%03d", 7, "t007"},
        {"x%3d", 7, "x  7"},           {"100%%/%d", 5, "100%/5"},
        {"tests/x", 1, nullptr},       {"%s", 1, nullptr},
        {"%d-%d", 1, nullptr},
    };
    for (const auto& c : cases) {
        std::string path;
        bool formatted = FormatPathPattern(c.pattern, c.index, path);
        EXPECT_EQ(formatted, c.path != nullptr) << c.pattern;
        // The path is compared only when formatting was expected and succeeded; after a refusal
        // its content is not checked.
        if (c.path && formatted) {
            EXPECT_EQ(path, c.path) << c.pattern;
        }
    }
}

}  // namespace
