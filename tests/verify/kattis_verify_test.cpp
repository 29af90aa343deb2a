// Kattis problems verified end to end: the submission folders and the
// verdict of the first failing test, the time multipliers, a scored problem
// with partially accepted submissions and the scores they declare.
#include <gtest/gtest.h>

#include <string>

#include "support/run_process.h"
#include "verify/submission_rules.h"
#include "verify_fixture.h"

namespace {

// Wrong on the first test, endless on the second.
const char* const kWrongThenLoop =
    "#include <cstdio>\n"
    "int main() { long long a, b; std::scanf(\"%lld %lld\", &a, &b);\n"
    "  if (a == 2) for (volatile int i = 0;; ++i) {}\n"
    "  std::printf(\"%lld\\n\", a + b + (a == 1)); }\n";

TEST(VerifyKattis, EachFolderGetsItsVerdict) {
    VerifyFolder folder;
    WriteKattisSum(folder, "kat", "limits: {time_limit: 1}\n", 3,
                   {{"accepted/sum.cpp", "", kSumCpp},
                    {"accepted/sum.py", "", kSumPython},
                    {"wrong_answer/late.cpp", "", FaultySum("wrong", 3)},
                    {"time_limit_exceeded/loop.cpp", "", FaultySum("loop", 2)},
                    // The first failing test decides: a wrong answer before the loop.
                    {"time_limit_exceeded/wrong-first.cpp", "", kWrongThenLoop}});
    ProgramRun run = folder.Verify({"-j", "5", folder.Path("kat")});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    for (const char* name :
         {"submissions/accepted/sum.cpp", "submissions/accepted/sum.py",
          "submissions/wrong_answer/late.cpp", "submissions/time_limit_exceeded/loop.cpp"})
        EXPECT_EQ(folder.SolutionJson(name)["matches"], true)
            << name << ": " << folder.SolutionJson(name)["reason"];
    nlohmann::json first = folder.SolutionJson("submissions/time_limit_exceeded/wrong-first.cpp");
    EXPECT_EQ(first["matches"], false);
    EXPECT_EQ(first["test"], 1);
    EXPECT_NE(first["reason"].get<std::string>().find("первый непройденный тест"),
              std::string::npos)
        << first["reason"];
    EXPECT_EQ(folder.Json()["format"], "kattis");
    EXPECT_EQ(
        folder.Json()["warnings"],
        nlohmann::json::array({"в задаче нет валидатора входных данных: тесты не проверены"}));
}

// A submission that runs out of time at 1.2 times the limit is out of time,
// but the format wants it slower than time_limit_to_tle times the limit: a
// limit so close to it would pass it on a faster machine.
TEST(VerifyKattis, ATleSubmissionOnlyATadPastTheLimitBreaksTheMultiplierRule) {
    VerifyFolder folder;
    WriteKattisSum(folder, "kat", "limits: {time_limit: 1, time_safety_margin: 2}\n", 2,
                   {{"accepted/sum.cpp", "", kSumCpp},
                    {"time_limit_exceeded/slow.cpp", "", FaultySum("spin 1200", 2)},
                    {"time_limit_exceeded/loop.cpp", "", FaultySum("loop", 2)}});
    ProgramRun run = folder.Verify({"-j", "3", folder.Path("kat")});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    nlohmann::json slow = folder.SolutionJson("submissions/time_limit_exceeded/slow.cpp");
    EXPECT_EQ(slow["matches"], false);
    EXPECT_EQ(slow["test"], 2);
    nlohmann::json cell = slow["tests"][1];
    EXPECT_EQ(cell["short"], "TL");     // out of time by the limit...
    EXPECT_EQ(cell["run_verdict"], 0);  // ...though it ended, and right, under the margin
    EXPECT_EQ(cell["past_limit"], true);
    EXPECT_GE(cell["time_ms"].get<long long>(), 1200);
    EXPECT_LT(cell["time_ms"].get<long long>(), 2000);
    std::string reason = slow["reason"];
    EXPECT_NE(reason.find("time_limit_to_tle"), std::string::npos) << reason;
    EXPECT_NE(reason.find("медленнее в 2 раза (time_limit_to_tle)"), std::string::npos) << reason;
    EXPECT_EQ(folder.SolutionJson("submissions/time_limit_exceeded/loop.cpp")["matches"], true);
    nlohmann::json advice = folder.Json()["time_limit"];
    EXPECT_EQ(advice["fastest_tle"], "submissions/time_limit_exceeded/slow.cpp");
    EXPECT_EQ(advice["fit"], "too loose");
}

// Four tests worth 25 each, every test judged (on_reject: continue).
TEST(VerifyKattis, AScoredProblemWithPartiallyAcceptedSubmissions) {
    VerifyFolder folder;
    const std::string declared = "// @EXPECTED_SCORE@: 70-80\n";
    const std::string tooHigh = "// @EXPECTED_SCORE@: [90, 100]\n";
    WriteKattisSum(folder, "kat", "type: scoring\nlimits: {time_limit: 1}\n", 4,
                   {{"accepted/sum.cpp", "", kSumCpp},
                    {"partially_accepted/three.cpp", "", FaultySum("wrong", 1)},
                    {"partially_accepted/declared.cpp", "", declared + FaultySum("wrong", 4)},
                    {"partially_accepted/too-high.cpp", "", tooHigh + FaultySum("wrong", 2)},
                    {"partially_accepted/all.cpp", "", kSumCpp}});
    folder.Write("kat/data/secret/testdata.yaml", "on_reject: continue\naccept_score: 25\n");
    ProgramRun run = folder.Verify({"-j", "5", folder.Path("kat")});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    const struct {
        const char* name;
        long long score;
        bool matches;
        const char* reason;
    } cases[] = {
        {"accepted/sum.cpp", 100, true, ""},
        {"partially_accepted/three.cpp", 75, true, ""},
        {"partially_accepted/declared.cpp", 75, true, ""},
        {"partially_accepted/too-high.cpp", 75, false,
         "набрано 75 баллов, а ожидается от 90 до 100"},
        {"partially_accepted/all.cpp", 100, false, "все тесты пройдены (AC), а ожидается PAC"},
    };
    for (const auto& c : cases) {
        nlohmann::json solution = folder.SolutionJson(std::string("submissions/") + c.name);
        EXPECT_EQ(solution["score"], c.score) << c.name;
        EXPECT_EQ(solution["max"], 100) << c.name;
        EXPECT_EQ(solution["matches"], c.matches) << c.name << ": " << solution["reason"];
        EXPECT_NE(solution.value("reason", "").find(c.reason), std::string::npos)
            << c.name << ": " << solution["reason"];
    }
}

// The output validator is the interactor (Kattis's 42 and 43): it sends the
// input's first number and wants it plus one back.
TEST(VerifyKattis, AnInteractiveProblem) {
    VerifyFolder folder;
    folder.Write("kat/output_validators/inter/inter.cpp",
                 "#include <cstdio>\n"
                 "int main(int argc, char* argv[]) {\n"
                 "    if (argc < 3) return 1;\n"
                 "    long long n = 0, m = 0, got = 0;\n"
                 "    FILE* in = std::fopen(argv[1], \"r\");\n"
                 "    if (!in || std::fscanf(in, \"%lld %lld\", &n, &m) != 2) return 1;\n"
                 "    std::printf(\"%lld\\n\", n);\n"
                 "    std::fflush(stdout);\n"
                 "    if (std::scanf(\"%lld\", &got) != 1) return 43;\n"
                 "    return got == n + 1 ? 42 : 43;\n"
                 "}\n");
    const char* right = "n = int(input())\nprint(n + 1, flush=True)\n";
    const char* wrongOnTwo = "n = int(input())\nprint(n if n == 2 else n + 1, flush=True)\n";
    WriteKattisSum(folder, "kat", "type: interactive\nlimits: {time_limit: 1}\n", 3,
                   {{"accepted/right.py", "", right},
                    {"wrong_answer/two.py", "", wrongOnTwo},
                    {"accepted/two.py", "", wrongOnTwo}});
    ProgramRun run = folder.Verify({folder.Path("kat")});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_EQ(folder.SolutionJson("submissions/accepted/right.py")["matches"], true)
        << folder.SolutionJson("submissions/accepted/right.py").dump();
    EXPECT_EQ(folder.SolutionJson("submissions/wrong_answer/two.py")["matches"], true);
    nlohmann::json mistagged = folder.SolutionJson("submissions/accepted/two.py");
    EXPECT_EQ(mistagged["matches"], false);
    EXPECT_EQ(mistagged["test"], 2);
}

// A submission's file name with an escape sequence in it: on a terminal the
// matrix shows it as `cat -v` would, and the terminal is not cleared.
TEST(VerifyKattis, NamesWithControlCharactersAreShownNotObeyed) {
    VerifyFolder folder;
    WriteKattisSum(folder, "kat", "limits: {time_limit: 1}\n", 1,
                   {{"accepted/\x1b[2Jclear.py", "", kSumPython},
                    {"wrong_answer/\x1b[2Jsame.py", "", kSumPython}});
    ProcessRun run = RunProcess({TARNWELL_VERIFY, "-o", folder.Path("out"), folder.Path("kat")},
                                {.workDir = folder.Path(""),
                                 .terminal = OnTerminal::Output,
                                 .limit = std::chrono::minutes(4)});
    EXPECT_TRUE(run.exited && run.exitCode == 1) << run.Describe() << run.out << run.err;
    EXPECT_EQ(run.out.find("\x1b[2J"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("submissions/accepted/^[[2Jclear.py"), std::string::npos) << run.out;
    // The colours are the verifier's own.
    EXPECT_NE(run.out.find("\x1b[31mНЕ СОВПАДАЕТ\x1b[0m"), std::string::npos) << run.out;
    // The files keep the name as it is.
    EXPECT_EQ(folder.SolutionJson("submissions/accepted/\x1b[2Jclear.py")["matches"], true);
}

// The problem's input validators run on every test: 42 is valid, anything
// else names the test and the validator.
TEST(VerifyKattis, TheInputValidatorsRunOnEveryTest) {
    const char* upToTwo =
        "#include <cstdio>\nint main() { long long a, b;\n"
        "  if (std::scanf(\"%lld %lld\", &a, &b) != 2) return 43;\n"
        "  if (a > 2) { std::fprintf(stderr, \"a is too large\\n\"); return 43; }\n"
        "  return 42; }\n";
    const char* everything = "import sys\nsys.stdin.read()\nsys.exit(42)\n";
    const struct {
        const char* label;
        const char* path;  // under input_validators/
        const char* source;
        int status;
        const char* said;  // on standard error; "": nothing
    } cases[] = {
        {"C++ refusing test 3", "range.cpp", upToTwo, 2,
         "тест 3 не проходит валидатор входных данных range.cpp (он завершился с кодом 43, а "
         "верный вход — код 42): a is too large"},
        {"Python in a folder, taking all", "all/validate.py", everything, 0, ""},
        // Flags the verifier cannot pass yet: a refusal is said, not failed.
        {"C++ refusing test 3, with flags", "range.cpp", upToTwo, 0, ""},
    };
    for (const auto& c : cases) {
        VerifyFolder folder;
        WriteKattisSum(folder, "kat", "limits: {time_limit: 1}\n", 3,
                       {{"accepted/sum.cpp", "", kSumCpp}});
        folder.Write(std::string("kat/input_validators/") + c.path, c.source);
        bool flags = std::string(c.label).find("flags") != std::string::npos;
        if (flags) folder.Write("kat/data/secret/testdata.yaml", "input_validator_flags: max=9\n");
        ProgramRun run = folder.Verify({folder.Path("kat")});
        EXPECT_EQ(run.status, c.status) << c.label << ": " << run.out << run.err;
        if (*c.said != '\0') {
            EXPECT_NE(run.err.find(c.said), std::string::npos) << c.label << ": " << run.err;
        } else if (flags) {
            EXPECT_EQ(folder.Json()["warnings"],
                      nlohmann::json::array(
                          {"тест 3 не проходит валидатор входных данных range.cpp (он завершился "
                           "с кодом 43, а верный вход — код 42): a is too large; его флаги "
                           "input_validator_flags не переданы, так что это не отказ пакета"}))
                << c.label;
        } else {
            EXPECT_EQ(folder.Json()["warnings"], nlohmann::json::array()) << c.label;
        }
    }
}

}  // namespace

namespace {

// The 2023 format judges a submission by all its tests: every verdict must
// be permitted and one at least required, by the folder's defaults and by
// submissions.yaml's globs; what the verifier does not check is a warning.
TEST(VerifyKattis, TheCurrentFormatsPermittedAndRequiredVerdicts) {
    VerifyFolder folder;
    WriteKattisSum(folder, "kat",
                   "problem_format_version: 2023-07-draft\nlimits: {time_limit: 1}\n", 3,
                   {{"accepted/sum.cpp", "", kSumCpp},
                    {"wrong_answer/late.cpp", "", FaultySum("wrong", 3)},
                    {"wrong_answer/late2.cpp", "", FaultySum("wrong", 3)},
                    // A wrong answer before the loop: TLE's folder permits no WA.
                    {"time_limit_exceeded/wrong-first.cpp", "", kWrongThenLoop}});
    folder.Write("kat/submissions/submissions.yaml",
                 "wrong_answer/late2.{cpp,py}:\n  required: [TLE]\n"
                 // The folder's own key replaces its default: late.cpp now must time out.
                 "wrong_answer:\n  permitted: [AC, WA, TLE]\n  required: [TLE]\n"
                 "wrong_answer/*:\n  secret/group1:\n    permitted: [AC]\n");
    ProgramRun run = folder.Verify({"-j", "4", folder.Path("kat")});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    struct Expected {
        const char* name;
        bool matches;
        const char* reason;  // a part of it
    } expected[] = {
        {"submissions/accepted/sum.cpp", true, ""},
        {"submissions/wrong_answer/late.cpp", false, "TLE (submissions.yaml: wrong_answer)"},
        {"submissions/wrong_answer/late2.cpp", false, "ни один тест не получил TLE"},
        {"submissions/time_limit_exceeded/wrong-first.cpp", false, "папка time_limit_exceeded"},
    };
    for (const Expected& e : expected) {
        nlohmann::json solution = folder.SolutionJson(e.name);
        EXPECT_EQ(solution["matches"], e.matches) << e.name << ": " << solution["reason"];
        EXPECT_NE(solution["reason"].get<std::string>().find(e.reason), std::string::npos)
            << e.name << ": " << solution["reason"];
    }
    EXPECT_EQ(folder.SolutionJson("submissions/time_limit_exceeded/wrong-first.cpp")["test"], 1);
    const std::string warnings = folder.Json()["warnings"].dump();
    EXPECT_NE(warnings.find("wrong_answer/*: secret/group1"), std::string::npos) << warnings;
}

// Globs as the format matches them: '*' within one name, braces, and a
// pattern that names a folder a submission lies in.
TEST(VerifyKattis, SubmissionGlobsMatchAsTheFormatSays) {
    struct Case {
        const char* pattern;
        const char* path;
        bool matches;
    } cases[] = {
        {"accepted", "accepted/a.cpp", true},
        {"accepted/*", "accepted/a.cpp", true},
        {"accepted/*", "accepted/dir/main.cpp", true},
        {"accepted/*.py", "accepted/dir/main.py", false},
        {"*/a.cpp", "wrong_answer/a.cpp", true},
        {"*", "accepted/a.cpp", true},
        {"accepted/{a,b}.cpp", "accepted/b.cpp", true},
        {"accepted/{a,b}.cpp", "accepted/c.cpp", false},
        {"accepted/a.c", "accepted/a.cpp", false},
        {"accepted/a?cpp", "accepted/a.cpp", true},
        {"wrong_answer", "accepted/a.cpp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(verify::GlobMatchesPath(c.pattern, c.path), c.matches)
            << c.pattern << " " << c.path;
}

}  // namespace
