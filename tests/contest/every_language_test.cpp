// Every language of the built-in table, end to end: a right and a wrong
// solution of "sum" compiled and run in the sandbox by tarnwell-contest.
// A language whose compiler or runtime is not installed is skipped, saying
// which; a language of the table without programs here fails.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "contest/exit_status.h"
#include "contest_fixture.h"
#include "languages/language_table.h"

namespace {

// One row of kPrograms. The text of right must hold "a + b" with exactly these spaces, since Wrong
// finds the operator by it; a row that leaves out stderrText expects an empty standard error.
struct Programs {
    const char* extension;
    const char* needs;            // the compiler or runtime that must be installed
    std::string right;            // reads sum.in, writes a + b to sum.out
    const char* stderrText = "";  // what right writes to its standard error
};

const char* const kSumPython =
    "a, b = map(int, open('sum.in').read().split())\n"
    "open('sum.out', 'w').write(str(a + b) + '\\n')\n";

// Delphi mode: Result, and a string that is an AnsiString.
const char* const kSumDelphi =
    "program sum;\n"
    "function Add(a, b: Int64): Int64;\n"
    "begin\n"
    "  Result := a + b;\n"
    "end;\n"
    "var f, g: TextFile; x, y: Int64; s: string;\n"
    "begin\n"
    "  AssignFile(f, 'sum.in'); Reset(f); Read(f, x, y); CloseFile(f);\n"
    "  Str(Add(x, y), s);\n"
    "  AssignFile(g, 'sum.out'); Rewrite(g); WriteLn(g, s); CloseFile(g);\n"
    "end.\n";

// The public class is not named after the file, and a comment names another.
const char* const kSumJava =
    "import java.io.*;\n"
    "import java.util.*;\n"
    "// public class Decoy\n"
    "public class Solution {\n"
    "    public static void main(String[] args) throws IOException {\n"
    "        Scanner in = new Scanner(new File(\"sum.in\"));\n"
    "        long a = in.nextLong(), b = in.nextLong();\n"
    "        try (PrintWriter out = new PrintWriter(\"sum.out\")) { out.println(a + b); }\n"
    "        System.err.println(\"java <ok>\");\n"
    "    }\n"
    "}\n";

// The backslashes pass through two languages: four here are two in the Kotlin source, whose string
// then holds the regular expression \s+.
const char* const kSumKotlin =
    "import java.io.File\n"
    "fun main() {\n"
    "    val (a, b) = File(\"sum.in\").readText().trim().split(Regex(\"\\\\s+\")).map { "
    "it.toLong() }\n"
    "    File(\"sum.out\").writeText(\"${a + b}\\n\")\n"
    "}\n";

// The doubled backslash leaves \x01 for JavaScript to interpret, so the source stays printable
// while the running program writes a real control byte. The test expects that byte back unchanged
// from the JSON record.
const char* const kSumNode =
    "const fs = require('fs');\n"
    "const [a, b] = fs.readFileSync('sum.in', 'utf8').trim().split(/\\s+/).map(Number);\n"
    "fs.writeFileSync('sum.out', String(a + b) + '\\n');\n"
    "process.stderr.write('node\\x01\\n');\n";

const char* const kSumRust =
    "use std::fs;\n"
    "fn main() {\n"
    "    let s = fs::read_to_string(\"sum.in\").unwrap();\n"
    "    let v: Vec<i64> = s.split_whitespace().map(|x| x.parse().unwrap()).collect();\n"
    "    let (a, b) = (v[0], v[1]);\n"
    "    fs::write(\"sum.out\", format!(\"{}\\n\", a + b)).unwrap();\n"
    "}\n";

// Sprintln ends its text with a newline itself, so none is added here.
const char* const kSumGo =
    "package main\n"
    "import (\n\t\"fmt\"\n\t\"os\"\n)\n"
    "func main() {\n"
    "\tf, _ := os.Open(\"sum.in\")\n"
    "\tvar a, b int64\n"
    "\tfmt.Fscan(f, &a, &b)\n"
    "\tos.WriteFile(\"sum.out\", []byte(fmt.Sprintln(a + b)), 0644)\n"
    "}\n";

// Rows go by extension, not by language: the four C++ extensions repeat one source, so that each
// is compiled under its own file name. Extensions have no leading dot, as in the built-in table
// they are compared with.
const Programs kPrograms[] = {
    {"c", "/usr/bin/gcc", kSumC},           {"cpp", "/usr/bin/g++", kSumCpp},
    {"cc", "/usr/bin/g++", kSumCpp},        {"cxx", "/usr/bin/g++", kSumCpp},
    {"c++", "/usr/bin/g++", kSumCpp},       {"pas", "/usr/bin/fpc", kSumPascal},
    {"dpr", "/usr/bin/fpc", kSumDelphi},    {"pp", "/usr/bin/fpc", kSumDelphi},
    {"py", "/usr/bin/python3", kSumPython}, {"java", "/usr/bin/javac", kSumJava, "java <ok>\n"},
    {"kt", "/usr/bin/kotlinc", kSumKotlin}, {"js", "/usr/bin/node", kSumNode, "node\x01\n"},
    {"rs", "/usr/bin/rustc", kSumRust},     {"go", "/usr/bin/go", kSumGo},
};

// Returns a pointer into the static table, or nullptr for an extension that has no row; the test
// turns nullptr into a failure, not a skip.
const Programs* ProgramsFor(const std::string& extension) {
    for (const Programs& p : kPrograms)
        if (extension == p.extension) return &p;
    return nullptr;
}

// The same program, one character off: a - b.
std::string Wrong(const std::string& right) {
    std::string wrong = right;
    // The operator is two characters into the match. With inputs 2 and 3 the changed program
    // writes -1 instead of 5. Text without a match comes back unchanged, which the test checks for
    // before it runs anything.
    size_t at = wrong.find("a + b");
    if (at != std::string::npos) wrong[at + 2] = '-';
    return wrong;
}

// The cases come from the program's own table, so a language added there gets a test without a
// change here, and fails until kPrograms has a row for it.
std::vector<std::string> TableExtensions() {
    std::vector<std::string> extensions;
    for (const languages::Language& language : languages::BuiltInLanguages())
        extensions.push_back(language.extension);
    return extensions;
}

class EveryLanguage : public testing::TestWithParam<std::string> {};

// Two participants submit the same file name, one with the right source and one with the wrong,
// and a single run grades both. The standings are compared first, then the record of each job.
TEST_P(EveryLanguage, ARightProgramGetsEveryPointAndAWrongOneNone) {
    const Programs* programs = ProgramsFor(GetParam());
    ASSERT_NE(programs, nullptr) << "no programs here for ." << GetParam();
    if (!Installed(programs->needs))
        GTEST_SKIP() << "." << GetParam() << " not tested: no " << programs->needs;
    ASSERT_NE(Wrong(programs->right), programs->right);
    ContestFolder folder;
    std::string file = std::string("sum.") + programs->extension;
    folder.Write("subs/right/" + file, programs->right);
    folder.Write("subs/wrong/" + file, Wrong(programs->right));
    ProcessRun run = folder.Run({"-j", "2", "subs"});
    EXPECT_EQ(run.exitCode, contest::kAllGraded) << run.err;
    // The right program earns 10 + 20 + 30 = 60. The column of "twice" is empty because nobody
    // submitted it, while a submission that failed every test shows 0.
    EXPECT_EQ(folder.Read("results/standings.csv"),
              "participant,sum,twice,total\nright,60,,60\nwrong,0,,0\n")
        << folder.Read("results/right/sum.compile.txt") << folder.Read("results/right/sum.json");
    // A score of 0 alone would not tell a wrong answer from a program that never started, so the
    // records are examined for both participants.
    for (const char* who : {"right", "wrong"}) {
        SCOPED_TRACE(who);
        auto record =
            nlohmann::json::parse(folder.Read(std::string("results/") + who + "/sum.json"));
        ASSERT_EQ(record["outcome"], "graded");
        ASSERT_EQ(record["tests"].size(), 3u);
        for (const auto& test : record["tests"]) {
            // The program ran to its end: a runtime that cannot start fails here.
            EXPECT_EQ(test["exit_code"], 0) << test["stderr"];
            // Verdict 0 is required of the right program and forbidden to the wrong one, on each
            // of the three tests.
            EXPECT_EQ(test["verdict"] == 0, std::string(who) == "right") << test;
        }
        // Holds for the wrong program too, as it differs only in the operator and writes the same
        // standard error.
        EXPECT_EQ(record["tests"][0]["stderr"], programs->stderrText);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryLanguage, testing::ValuesIn(TableExtensions()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "c++" needs a spelling of its own; "cpp" is already taken
                             // by another case.
                             return info.param == "c++" ? std::string("cplusplus") : info.param;
                         });

TEST(Java, TheHeapIsTheTasksMemoryLimit) {
    if (!Installed("/usr/bin/javac")) GTEST_SKIP() << "no /usr/bin/javac (Debian's default-jdk)";
    ContestFolder folder;
    // The task borrows the first test of "sum", whose files ContestFolder has already written, and
    // the program prints the expected 3 without reading its input.
    folder.Write("heap.prm", "1 2\nheap.in\nheap.out\nsum/1.in sum/1.ans 10 0\nmemory 96\n");
    // What the JVM was given, on standard error: its largest heap in MiB.
    folder.Write("subs/amy/heap.java",
                 "public class Heap {\n"
                 "    public static void main(String[] args) throws Exception {\n"
                 "        java.nio.file.Files.writeString(java.nio.file.Path.of(\"heap.out\"), "
                 "\"3\\n\");\n"
                 "        System.err.print(Runtime.getRuntime().maxMemory() >> 20);\n"
                 "    }\n"
                 "}\n");
    ProcessRun run = folder.Run({"subs"});
    ASSERT_EQ(run.exitCode, contest::kAllGraded) << run.err;
    auto record = nlohmann::json::parse(folder.Read("results/amy/heap.json"));
    ASSERT_EQ(record["tests"][0]["verdict"], 0) << record;
    // The program shifts bytes right by 20, so 100663296 is reported as 96. The verdict is checked
    // first, so that a program that failed is reported as such before its output is parsed as a
    // number.
    int heapMb = std::stoi(record["tests"][0]["stderr"].get<std::string>());
    // The JVM may report a little less than the heap it was given, so a range is accepted: 49 to
    // 96 MiB passes.
    EXPECT_GT(heapMb, 48);
    EXPECT_LE(heapMb, 96);
}

}  // namespace
