// Polygon packages that leave their tests to be made: generators built from
// files/ with the package's testlib.h, their commands run in the sandbox, the
// inputs validated, the answers made by the main solution.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "import_fixture.h"
#include "packages/importer.h"

using packages::kImported;
using packages::kRefused;

namespace {

// The package's testlib.h: the little of testlib the generator uses, seeded
// by the command line as testlib seeds it.
const char* const kTestlib =
    "#pragma once\n"
    "#include <cstdint>\n"
    "struct Random {\n"
    "    uint64_t state = 1;\n"
    "    long long next(long long lo, long long hi) {\n"
    "        state = state * 6364136223846793005ULL + 1442695040888963407ULL;\n"
    "        return lo + static_cast<long long>((state >> 33) % uint64_t(hi - lo + 1));\n"
    "    }\n"
    "};\n"
    "inline Random rnd;\n"
    "inline void registerGen(int argc, char* argv[], int) {\n"
    "    uint64_t seed = 0;\n"
    "    for (int i = 1; i < argc; ++i)\n"
    "        for (const char* p = argv[i]; *p; ++p) seed = seed * 31 + (unsigned char)*p;\n"
    "    rnd.state = seed;\n"
    "}\n";

// gen N HI: N, then N numbers from 1 to HI.
const char* const kGenerator =
    "#include \"testlib.h\"\n"
    "#include <cstdio>\n#include <cstdlib>\n"
    "int main(int argc, char* argv[]) {\n"
    "    registerGen(argc, argv, 1);\n"
    "    int n = atoi(argv[1]);\n"
    "    long long hi = atoll(argv[2]);\n"
    "    printf(\"%d\\n\", n);\n"
    "    for (int i = 0; i < n; ++i) printf(\"%lld%c\", rnd.next(1, hi), i + 1 < n ? ' ' : "
    "'\\n');\n"
    "}\n";

// The input is N and N numbers of at most 1000.
const char* const kValidator =
    "#include <cstdio>\n"
    "int main() {\n"
    "    int n;\n"
    "    if (scanf(\"%d\", &n) != 1 || n < 1 || n > 100) return fprintf(stderr, \"bad n\\n\"), 3;\n"
    "    for (int i = 0; i < n; ++i) {\n"
    "        long long x;\n"
    "        if (scanf(\"%lld\", &x) != 1 || x > 1000) return fprintf(stderr, \"x too big\\n\"), "
    "3;\n"
    "    }\n"
    "}\n";

// The main solution: the sum, from the task's file or standard input.
const char* const kSolution =
    "#include <cstdio>\n"
    "int main() {\n"
    "    FILE* in = fopen(\"sum.in\", \"r\");\n"
    "    FILE* out = in ? fopen(\"sum.out\", \"w\") : stdout;\n"
    "    if (!in) in = stdin;\n"
    "    int n; long long s = 0, x;\n"
    "    fscanf(in, \"%d\", &n);\n"
    "    for (int i = 0; i < n; ++i) fscanf(in, \"%lld\", &x), s += x;\n"
    "    fprintf(out, \"%lld\\n\", s);\n"
    "}\n";

std::string Assets(const char* solutionType = "cpp.g++17") {
    return std::string(
               "<files><resources><file path=\"files/testlib.h\" type=\"h.g++\"/></resources>"
               "<executables><executable><source path=\"files/gen.cpp\" type=\"cpp.g++17\"/>"
               "<binary path=\"files/gen.exe\" type=\"exe.win32\"/></executable>"
               "</executables></files>\n"
               "<assets><validators><validator><source path=\"files/val.cpp\" "
               "type=\"cpp.g++17\"/></validator></validators>"
               "<solutions><solution tag=\"rejected\"><source path=\"solutions/wa.cpp\" "
               "type=\"cpp.g++17\"/></solution><solution tag=\"main\"><source "
               "path=\"solutions/sol.cpp\" type=\"") +
           solutionType + "\"/></solution></solutions></assets>\n";
}

std::string Testset(const std::string& tests, const std::string& script = "") {
    return "<time-limit>1000</time-limit><memory-limit>268435456</memory-limit>\n"
           "<test-count>4</test-count><tests>" +
           tests + "</tests>" + script;
}

const char* const kFourTests =
    "<test method=\"manual\" sample=\"true\"/>"
    "<test method=\"generated\" cmd=\"gen 5 1000\"/>"
    "<test method=\"generated\" cmd=\"gen 5 1000\"/>"
    "<test method=\"generated\" cmd=\"gen &quot;7&quot;  20\"/>";

// A package of kFourTests (or what tests says), its sources and one manual test.
void WritePackage(const ImportFolder& folder, const std::string& judging,
                  const std::string& testset, const std::string& assets = Assets()) {
    folder.Write("pkg/problem.xml", PolygonXml(judging, testset, assets));
    folder.Write("pkg/files/testlib.h", kTestlib);
    folder.Write("pkg/files/gen.cpp", kGenerator);
    folder.Write("pkg/files/val.cpp", kValidator);
    folder.Write("pkg/solutions/sol.cpp", kSolution);
    folder.Write("pkg/tests/01", "2\n40 2\n");
}

std::vector<long long> Numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<long long> numbers;
    for (long long x; in >> x;) numbers.push_back(x);
    return numbers;
}

// The input is "N" then N numbers from 1 to hi, and answer is their sum.
void ExpectGenerated(const std::string& input, const std::string& answer, size_t n, long long hi) {
    std::vector<long long> numbers = Numbers(input);
    ASSERT_EQ(numbers.size(), n + 1) << input;
    EXPECT_EQ(numbers[0], static_cast<long long>(n));
    long long sum = 0;
    for (size_t k = 1; k < numbers.size(); ++k) {
        EXPECT_GE(numbers[k], 1);
        EXPECT_LE(numbers[k], hi);
        sum += numbers[k];
    }
    EXPECT_EQ(answer, std::to_string(sum) + "\n");
}

TEST(PolygonGenerated, InputsFromTheCommandsAnswersFromTheMainSolution) {
    // On standard streams and on the task's own files alike.
    for (const char* judging : {"", "input-file=\"sum.in\" output-file=\"sum.out\""}) {
        ImportFolder folder;
        WritePackage(folder, judging, Testset(kFourTests));
        packages::ImportReport report;
        std::string error;
        ASSERT_EQ(folder.Import("pkg", "", false, &report, &error), kImported) << error;
        EXPECT_EQ(folder.Read("tester/pkg/01.in"), "2\n40 2\n");
        EXPECT_EQ(folder.Read("tester/pkg/01.ans"), "42\n");
        ExpectGenerated(folder.Read("tester/pkg/02.in"), folder.Read("tester/pkg/02.ans"), 5, 1000);
        ExpectGenerated(folder.Read("tester/pkg/04.in"), folder.Read("tester/pkg/04.ans"), 7, 20);
        // The same command makes the same test, as testlib's seeding does.
        EXPECT_EQ(folder.Read("tester/pkg/02.in"), folder.Read("tester/pkg/03.in"));
        for (const char* part :
             {" с: главное решение sol, генератор gen и проверка входных данных val; за ",
              " с сгенерировано входных файлов: 3, проверено входных файлов: 4, сделано ответов: "
              "4"})
            EXPECT_NE(report.built.find(part), std::string::npos) << part << " in " << report.built;
        EXPECT_TRUE(report.notes.empty());
        EXPECT_EQ(folder.Read("tester/pkg.prm").substr(0, 4), "4 1\n");
        // The map names the manual test's files and how the others were made.
        std::string map = folder.Read("tester/pkg.map");
        EXPECT_NE(map.find("\n1\ttests/01\tсделан главным решением\t\t1\t"), std::string::npos)
            << map;
        EXPECT_NE(map.find("\n4\tгенератор: gen \"7\"  20\tсделан главным решением\t"),
                  std::string::npos)
            << map;
    }
}

TEST(PolygonGenerated, TheTestScriptNumbersItsTestsAroundTheManualOnes) {
    // Test 1 manual, 3 given by number; "$" takes 2 and then 4.
    const std::string tests =
        "<test method=\"manual\"/><test method=\"generated\"/><test method=\"generated\"/>"
        "<test method=\"generated\"/>";
    const std::string script =
        "<script><![CDATA[\ngen 3 9 > $\n  gen 4 5 > 3\ngen 2 1 > $\n\n]]></script>";
    ImportFolder folder;
    WritePackage(folder, "", Testset(tests, script));
    std::string error;
    ASSERT_EQ(folder.Import("pkg", "", false, nullptr, &error), kImported) << error;
    ExpectGenerated(folder.Read("tester/pkg/02.in"), folder.Read("tester/pkg/02.ans"), 3, 9);
    ExpectGenerated(folder.Read("tester/pkg/03.in"), folder.Read("tester/pkg/03.ans"), 4, 5);
    EXPECT_EQ(folder.Read("tester/pkg/04.in"), "2\n1 1\n");
}

TEST(PolygonGenerated, WhatCannotBeMadeRefusesThePackageNamingTheTest) {
    const struct {
        const char* label;
        std::string tests;
        std::string script;
        const char* solution;  // replaces the main solution's source; null: kSolution
        const char* type;
        std::vector<const char*> expected;
    } cases[] = {
        {"an input that fails the validator",
         kFourTests + std::string(),
         "",
         nullptr,
         "cpp.g++17",
         {"тест 5 не проходит проверку входных данных val", "bad n"}},
        {"a command naming no generator",
         "<test method=\"manual\"/><test cmd=\"lost 5\"/>",
         "",
         nullptr,
         "cpp.g++17",
         {"тест 2: его команда «lost 5» не называет ни одного генератора"}},
        {"a generator that fails",
         "<test method=\"manual\"/><test cmd=\"gen 0\"/>",
         "",
         nullptr,
         "cpp.g++17",
         {"тест 2: команда генератора «gen 0»", "сигналу"}},
        {"no command and no file",
         "<test method=\"manual\"/><test method=\"generated\"/>",
         "",
         nullptr,
         "cpp.g++17",
         {"тест 2: его входного файла", "ни одна команда генератора"}},
        {"a main solution that fails",
         kFourTests + std::string(),
         "",
         "int main() { return 4; }\n",
         "cpp.g++17",
         {"тест 1: главное решение sol: код завершения 4"}},
        {"a main solution out of time",
         kFourTests + std::string(),
         "",
         "int main() { for (;;) {} }\n",
         "cpp.g++17",
         {"тест 1: главное решение sol: процессорное время больше 1 с (дважды)"}},
        {"a main solution in another language",
         kFourTests + std::string(),
         "",
         nullptr,
         "cs.mono",
         {"нет 4 из 4 ответов жюри", "cs.mono", "которого нет в таблице языков"}},
        {"FreeMarker in the script",
         "<test method=\"manual\"/>",
         "<script>&lt;#list 1..5 as i&gt;gen ${i} > $&lt;/#list&gt;</script>",
         nullptr,
         "cpp.g++17",
         {"строка 1", "FreeMarker"}},
        {"a script line without its test",
         "<test method=\"manual\"/>",
         "<script>gen 1 2\n</script>",
         nullptr,
         "cpp.g++17",
         {"строка 1 сценария тестов «gen 1 2»", "> ТЕСТ"}},
        {"several tests at once",
         "<test method=\"manual\"/>",
         "<script>multigen 5 > {2-4}</script>",
         nullptr,
         "cpp.g++17",
         {"несколько тестов сразу"}},
    };
    for (const auto& c : cases) {
        ImportFolder folder;
        std::string tests = c.tests;
        if (std::string(c.label) == "an input that fails the validator")
            tests += "<test method=\"generated\" cmd=\"gen 200 5\"/>";
        WritePackage(folder, "", Testset(tests, c.script), Assets(c.type));
        if (c.solution) folder.Write("pkg/solutions/sol.cpp", c.solution);
        std::string error;
        EXPECT_EQ(folder.Import("pkg", "", false, nullptr, &error), kRefused) << c.label;
        for (const char* part : c.expected)
            EXPECT_NE(error.find(part), std::string::npos) << c.label << ": " << error;
        EXPECT_FALSE(folder.Exists("tester/pkg.prm")) << c.label;
        EXPECT_FALSE(folder.Exists("tester/pkg")) << c.label;
    }
}

TEST(PolygonGenerated, TheCommandShowsItsProgressOnlyOnATerminal) {
    ImportFolder folder;
    WritePackage(folder, "", Testset(kFourTests));
    ProgramRun run = folder.RunImport({folder.Path("pkg"), "sum"});
    ASSERT_EQ(run.status, packages::kImported) << run.err;
    // Not a terminal: no progress line, what was built on its own line first.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("собрано за ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find(" с: главное решение sol"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nпакет Polygon: 4 теста"), std::string::npos) << run.out;

    // On a terminal (script gives it one): a line rewritten in place, cleared at the end.
    if (access("/usr/bin/script", X_OK) != 0) GTEST_SKIP() << "no script(1) for a terminal";
    std::string command = std::string(TARNWELL_IMPORT) + " --force " + folder.Path("pkg") + " sum";
    ProgramRun terminal =
        folder.Run({"/usr/bin/script", "-qec", command, "/dev/null"}, folder.Tester());
    ASSERT_EQ(terminal.status, packages::kImported) << terminal.out;
    for (const char* part : {"\r\033[Kсборка: главное решение sol", "\r\033[Kгенерирую тест 2 из 4",
                             "\r\033[Kпроверяю тест 4 из 4", "\r\033[Kделаю ответ на тест 1 из 4",
                             "\r\033[Kсобрано за "})
        EXPECT_NE(terminal.out.find(part), std::string::npos) << part << " in " << terminal.out;
}

// The main solution is judged by its CPU time: one that waits past the
// limit on the clock (as a neighbour's stall makes it) still makes the
// answers, and they are made several at once with -j, each the same.
TEST(PolygonGenerated, TheMainSolutionIsTimedByItsCpuAndAnswersAreMadeInParallel) {
    std::string tests = "<test method=\"manual\"/>";
    for (int k = 2; k <= 9; ++k) tests += "<test cmd=\"gen " + std::to_string(k) + " 100\"/>";
    ImportFolder folder;
    WritePackage(folder, "", Testset(tests));
    folder.Write("pkg/solutions/sol.cpp",
                 std::string("#include <unistd.h>\n") + kSolution +
                     "struct Stall { Stall() { usleep(1200 * 1000); } } stall;\n");
    ProgramRun run = folder.RunImport({"-j", "3", folder.Path("pkg"), "par"});
    ASSERT_EQ(run.status, kImported) << run.err;
    EXPECT_EQ(folder.Read("tester/par/01.ans"), "42\n");
    for (int k = 2; k <= 9; ++k) {
        char stem[32];
        std::snprintf(stem, sizeof stem, "tester/par/%02d", k);
        ExpectGenerated(folder.Read(std::string(stem) + ".in"),
                        folder.Read(std::string(stem) + ".ans"), static_cast<size_t>(k), 100);
    }
    ProgramRun bad = folder.RunImport({"-j", "0", folder.Path("pkg"), "par2"});
    EXPECT_EQ(bad.status, kRefused);
    EXPECT_NE(bad.err.find("-j: нужно число от 1 до 64"), std::string::npos) << bad.err;
}

}  // namespace
