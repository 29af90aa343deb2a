// Tests of a Polygon package made on Windows: text tests and answers read
// with LF, a binary test left as it is, and a validator that still refuses
// an input named with its file and the cause.
#include "packages/line_ends.h"

#include <gtest/gtest.h>

#include <string>

#include "console/exit_status.h"
#include "import_fixture.h"
#include "packages/importer.h"

namespace {

TEST(LineEnds, ScanAndLfAcrossPieces) {
    struct Case {
        std::string first, second;  // the bytes in two reads
        bool binary, crlf, loneCr;
        std::string lf;
    } cases[] = {
        {"3\r\n1 2 3\r\n", "", false, true, false, "3\n1 2 3\n"},
        {"3\r", "\n1 2\r\n", false, true, false, "3\n1 2\n"},  // a pair split between reads
        {"a\rb\n", "", false, false, true, "a\rb\n"},
        {"a\r\r\n", "", false, true, true, "a\r\n"},
        {"no line end", "", false, false, false, "no line end"},
        {std::string("\x01\x02\0\r\n", 5), "", true, true, false, std::string("\x01\x02\0\n", 4)},
        {"tab\tff\fesc\x1b\x1a\n", "", false, false, false, "tab\tff\fesc\x1b\x1a\n"},
        {"caf\xc3\xa9 \xe0\r\n", "", false, true, false, "caf\xc3\xa9 \xe0\n"},
    };
    for (const Case& c : cases) {
        packages::TextScan scan;
        char last = 0;
        packages::ScanBytes(c.first, last, scan);
        packages::ScanBytes(c.second, last, scan);
        EXPECT_EQ(scan.binary, c.binary) << c.first;
        EXPECT_EQ(scan.crlf, c.crlf) << c.first;
        EXPECT_EQ(scan.loneCr, c.loneCr) << c.first;
        bool pendingCr = false;
        std::string lf = packages::WithLf(c.first, pendingCr);
        lf += packages::WithLf(c.second, pendingCr);
        if (pendingCr) lf += '\r';
        EXPECT_EQ(lf, c.lf) << c.first;
    }
}

// The validator of a testlib validator's strictness about line ends: a CR
// anywhere refuses the input, as "FAIL Expected EOLN" does.
const char* const kStrictValidator =
    "#include <cstdio>\n"
    "int main() {\n"
    "    int c;\n"
    "    while ((c = getchar()) != EOF)\n"
    "        if (c == '\\r') return fprintf(stderr, \"FAIL Expected EOLN (stdin, line 1)\\n\"), "
    "3;\n"
    "    return 0;\n"
    "}\n";

std::string Package(const std::string& tests) {
    return PolygonXml("", "<time-limit>2000</time-limit><tests>" + tests + "</tests>",
                      "<assets><validators><validator><source path=\"files/val.cpp\" "
                      "type=\"cpp.g++17\"/></validator></validators></assets>\n");
}

TEST(LineEnds, AWindowsPolygonPackageIsReadWithLfAndJudgedAsOnLinux) {
    ImportFolder folder;
    folder.Write("pkg/problem.xml", Package("<test/><test/><test/>"));
    folder.Write("pkg/files/val.cpp", kStrictValidator);
    folder.Write("pkg/tests/01", "3\r\n1 2 3\r\n");
    folder.Write("pkg/tests/01.a", "6\r\n");
    folder.Write("pkg/tests/02", "1\n5\n");
    folder.Write("pkg/tests/02.a", "5\r\n");
    folder.Write("pkg/tests/03", "2\r\n4 4\r\n");
    folder.Write("pkg/tests/03.a", "8\n");
    ProgramRun imported = folder.RunImport({folder.Path("pkg"), "win"});
    ASSERT_EQ(imported.status, packages::kImported) << imported.err;
    EXPECT_EQ(folder.Read("tester/win/01.in"), "3\n1 2 3\n");
    EXPECT_EQ(folder.Read("tester/win/01.ans"), "6\n");
    EXPECT_EQ(folder.Read("tester/win/02.ans"), "5\n");
    EXPECT_EQ(folder.Read("tester/win/03.in"), "2\n4 4\n");
    EXPECT_EQ(folder.Read("pkg/tests/01"), "3\r\n1 2 3\r\n");  // the package stays as it was
    EXPECT_NE((imported.out + imported.err).find("в 4 текстовых файлах"), std::string::npos)
        << imported.out << imported.err;
    // A solution that reads lines as a Linux program does judges right.
    folder.Write("solution/sum.sh",
                 "read n; read line; s=0; for x in $line; do s=$((s + x)); done; echo $s\n");
    ProgramRun run =
        folder.Run({TARNWELL_RUN, "-i", "/bin/sh", "win.prm", folder.Path("solution/sum.sh")},
                   folder.Tester());
    EXPECT_EQ(run.status, console::kAllPassed) << run.out << run.err;
}

TEST(LineEnds, ABinaryTestIsLeftAloneAndARefusalNamesTheFileAndTheCause) {
    struct Case {
        const char* label;
        std::string input;
        const char* cause;  // in the refusal; null: imported
    } cases[] = {
        {"binary, no CR", std::string("1\n\0\xff\n", 5), nullptr},
        {"binary with a CR LF", std::string("1\r\n\0\n", 6), "файл двоичный"},
        {"a lone CR", "1\r2\n", "символ CR не перед LF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ImportFolder folder;
        folder.Write("pkg/problem.xml", Package("<test/>"));
        folder.Write("pkg/files/val.cpp", kStrictValidator);
        folder.Write("pkg/tests/01", c.input);
        folder.Write("pkg/tests/01.a", "1\r\n");
        ProgramRun imported = folder.RunImport({folder.Path("pkg"), "bin"});
        if (c.cause == nullptr) {
            ASSERT_EQ(imported.status, packages::kImported) << imported.err;
            EXPECT_EQ(folder.Read("tester/bin/01.in"), c.input);
            continue;
        }
        EXPECT_EQ(imported.status, packages::kRefused);
        EXPECT_NE(imported.err.find("файл " + folder.Path("pkg/tests/01")), std::string::npos)
            << imported.err;
        EXPECT_NE(imported.err.find(c.cause), std::string::npos) << imported.err;
        EXPECT_NE(imported.err.find("Expected EOLN"), std::string::npos) << imported.err;
    }
}

}  // namespace
