// Imported packages judged through the real tarnwell-import and tarnwell-run
// as their own systems judge them: the verdict and the points each test and
// the whole run get there, for Polygon and Kattis packages made for the case.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "console/exit_status.h"
#include "import_fixture.h"
#include "packages/importer.h"

namespace {

// What tarnwell-run said of one solution: its JSON and its report.
struct Judged {
    nlohmann::json json;
    ProgramRun run;

    int Verdict(int test) const { return json["tests"][test - 1]["verdict"].get<int>(); }
    std::string Message(int test) const {
        return json["tests"][test - 1]["message"].get<std::string>();
    }
    long long Sum() const {
        long long sum = 0;
        for (const nlohmann::json& test : json["tests"]) sum += test["points"].get<long long>();
        return sum;
    }
    // The sum line of the report: the group rules' sum.
    bool Says(const std::string& text) const { return run.out.find(text) != std::string::npos; }
};

// Runs the shell script on the imported task NAME; the script reads the
// test on its standard input.
Judged Judge(const ImportFolder& folder, const std::string& name, const std::string& script) {
    static int count = 0;
    std::string path = "solution/s" + std::to_string(++count) + ".sh";
    folder.Write(path, script);
    Judged judged;
    judged.run = folder.Run({TARNWELL_RUN, "--json", folder.Path("run.json"), "-i", "/bin/sh",
                             name + ".prm", folder.Path(path)},
                            folder.Tester());
    judged.json = nlohmann::json::parse(folder.Read("run.json"), nullptr, false);
    return judged;
}

void ImportOrFail(const ImportFolder& folder, const std::string& package, const std::string& name) {
    ProgramRun imported = folder.RunImport({folder.Path(package), name});
    ASSERT_EQ(imported.status, packages::kImported) << imported.err;
}

// A Kattis problem of the given problem.yaml with tests data/STEM.in holding
// the number k and answers k.
void WriteKattis(const ImportFolder& folder, const std::string& yaml,
                 const std::vector<std::string>& stems) {
    folder.Write("kat/problem.yaml", yaml);
    for (size_t k = 0; k < stems.size(); ++k) {
        folder.Write("kat/data/" + stems[k] + ".in", std::to_string(k + 1) + "\n");
        folder.Write("kat/data/" + stems[k] + ".ans", std::to_string(k + 1) + "\n");
    }
}

// Right on every test; on test 2 it then fails as `fail` says.
std::string RightThenOnTwo(const std::string& fail) {
    return "read x; echo $x; [ \"$x\" = 2 ] && " + fail + "\nexit 0\n";
}

// A crash or an exit code other than 0 after the right answer is a run-time
// error on both systems, whatever was written.
TEST(JudgedAsThere, ARightAnswerThenAFailedExitIsARunTimeError) {
    struct Case {
        const char* fail;
        const char* message;
    } cases[] = {{"exit 3", "Ошибка выполнения: код выхода 3"},
                 {"kill -SEGV $$", "Ошибка выполнения: сигнал 11 (SIGSEGV)"},
                 {"kill -ABRT $$", "Ошибка выполнения: сигнал 6 (SIGABRT)"}};
    ImportFolder folder;
    folder.Write("pkg/problem.xml",
                 PolygonXml("",
                            "<time-limit>2000</time-limit><tests><test points=\"40\"/>"
                            "<test points=\"60\"/></tests>"));
    WritePolygonTests(folder, "pkg", 2);
    ImportOrFail(folder, "pkg", "pol");
    WriteKattis(folder, "limits: {time_limit: 2}\n", {"secret/1", "secret/2"});
    ImportOrFail(folder, "kat", "kat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fail);
        Judged polygon = Judge(folder, "pol", RightThenOnTwo(c.fail));
        ASSERT_FALSE(polygon.json.is_discarded()) << polygon.run.out << polygon.run.err;
        EXPECT_EQ(polygon.Verdict(1), 0);
        EXPECT_EQ(polygon.Verdict(2), 99);
        EXPECT_EQ(polygon.Message(2), c.message);
        EXPECT_TRUE(polygon.Says("Сумма баллов = 40")) << polygon.run.out;
        EXPECT_EQ(polygon.run.status, console::kSomeFailed);
        Judged kattis = Judge(folder, "kat", RightThenOnTwo(c.fail));
        ASSERT_FALSE(kattis.json.is_discarded()) << kattis.run.out << kattis.run.err;
        EXPECT_EQ(kattis.Verdict(1), 0);
        EXPECT_EQ(kattis.Verdict(2), 99);
        EXPECT_EQ(kattis.run.status, console::kSomeFailed);
    }
    Judged right = Judge(folder, "pol", RightThenOnTwo("exit 0"));
    EXPECT_TRUE(right.Says("Сумма баллов = 100")) << right.run.out;
}

// Right on every test but the one whose input is `wrong`.
std::string WrongOn(int wrong) {
    return "read x; [ \"$x\" = " + std::to_string(wrong) + " ] && x=0; echo $x\n";
}

// A Kattis scoring problem of min groups, each worth its accept_score over
// its count of tests, as the olympiad packages have them (djur, monopol,
// kortlek: 36 points over 104 tests and the like, so that the import spreads
// a group's points and leaves some tests worth 0).
struct MinShape {
    const char* label;
    std::vector<std::pair<int, int>> groups;  // accept_score, tests
    int wrong;                                // the 1-based test answered wrong; 0: none
    long long kattis;                         // what Kattis gives
};

TEST(JudgedAsThere, AKattisMinGroupCountsEveryTestWhateverItsShare) {
    const MinShape shapes[] = {
        {"djur: a test worth 0 of the 36 fails", {{36, 40}, {64, 3}}, 40, 64},
        {"djur: right", {{36, 40}, {64, 3}}, 0, 100},
        {"monopol: a test worth 0 of the second 50", {{50, 60}, {50, 60}}, 120, 50},
        {"kortlek: a test worth 0 of the 65", {{35, 8}, {65, 70}}, 78, 35},
        {"kortlek: the first test of the 35", {{35, 8}, {65, 70}}, 1, 65},
    };
    for (const MinShape& shape : shapes) {
        SCOPED_TRACE(shape.label);
        ImportFolder folder;
        folder.Write("kat/problem.yaml", "type: scoring\nlimits: {time_limit: 2}\n");
        folder.Write("kat/data/secret/testdata.yaml", "on_reject: continue\ngrader_flags: sum\n");
        int k = 0;
        for (size_t g = 0; g < shape.groups.size(); ++g) {
            const std::string group = "kat/data/secret/group" + std::to_string(g + 1) + "/";
            folder.Write(group + "testdata.yaml",
                         "on_reject: break\ngrader_flags: min\naccept_score: " +
                             std::to_string(shape.groups[g].first) + "\n");
            for (int t = 0; t < shape.groups[g].second; ++t) {
                char stem[16];
                std::snprintf(stem, sizeof stem, "%03d", t);
                folder.Write(group + stem + ".in", std::to_string(++k) + "\n");
                folder.Write(group + stem + ".ans", std::to_string(k) + "\n");
            }
        }
        ImportOrFail(folder, "kat", "kat");
        Judged judged = Judge(folder, "kat", WrongOn(shape.wrong));
        ASSERT_FALSE(judged.json.is_discarded()) << judged.run.out << judged.run.err;
        EXPECT_TRUE(judged.Says("Сумма баллов = " + std::to_string(shape.kattis)))
            << judged.run.out.substr(judged.run.out.rfind("Сумма"));
        if (shape.wrong > 0) {
            EXPECT_EQ(judged.Verdict(shape.wrong), 1);
        }
    }
}

// A package without points is pass/fail, however many tests share the 100
// points: one wrong test, even one worth 0 once spread, leaves nothing.
TEST(JudgedAsThere, APackageWithoutPointsIsAllOrNothing) {
    constexpr int kTests = 120;
    ImportFolder folder;
    std::string tests;
    for (int k = 0; k < kTests; ++k) tests += "<test/>";
    folder.Write("pkg/problem.xml",
                 PolygonXml("", "<time-limit>2000</time-limit><tests>" + tests + "</tests>"));
    WritePolygonTests(folder, "pkg", kTests);
    ImportOrFail(folder, "pkg", "pol");
    std::vector<std::string> stems;
    for (int k = 0; k < kTests; ++k) {
        char stem[24];
        std::snprintf(stem, sizeof stem, "secret/%03d", k);
        stems.push_back(stem);
    }
    WriteKattis(folder, "limits: {time_limit: 2}\n", stems);
    ImportOrFail(folder, "kat", "kat");
    for (const char* name : {"pol", "kat"}) {
        SCOPED_TRACE(name);
        for (int wrong : {110, 1}) {
            Judged judged = Judge(folder, name, WrongOn(wrong));
            ASSERT_FALSE(judged.json.is_discarded()) << judged.run.err;
            EXPECT_TRUE(judged.Says("Сумма баллов = 0")) << wrong;
            EXPECT_EQ(judged.run.status, console::kSomeFailed);
        }
        EXPECT_TRUE(Judge(folder, name, WrongOn(0)).Says("Сумма баллов = 100"));
    }
}

// A Kattis output validator that accepts and gives the score the program
// printed, in score.txt.
const char* const kScoreValidator =
    "#include <cstdio>\n#include <string>\n"
    "int main(int, char* argv[]) {\n"
    "    double score = 0;\n"
    "    if (scanf(\"%lf\", &score) != 1) return 43;\n"
    "    FILE* f = fopen((std::string(argv[3]) + \"/score.txt\").c_str(), \"w\");\n"
    "    fprintf(f, \"%g\\n\", score);\n"
    "    fclose(f);\n"
    "    return 42;\n"
    "}\n";

// The score each test gets: the program prints the score of the test whose
// input is k.
std::string Scores(const std::vector<std::string>& scores) {
    std::string script = "read x\ncase $x in\n";
    for (size_t k = 0; k < scores.size(); ++k)
        script += std::to_string(k + 1) + ") echo " + scores[k] + " ;;\n";
    return script + "esac\n";
}

// Legacy score.txt is the test's score itself: summed by default, the least
// in a min group, never the verdict 13 of a share above 1.
TEST(JudgedAsThere, AKattisScoreValidatorsScoreIsTheTestsScore) {
    struct Case {
        const char* label;
        bool minGroup;
        std::vector<std::string> scores;
        long long kattis;
    } cases[] = {
        {"summed, 0 to 100", false, {"100", "40", "0"}, 140},
        {"a min group of 36", true, {"36", "20", "30"}, 20},
        {"a min group, all of it", true, {"36", "36", "50"}, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ImportFolder folder;
        folder.Write("kat/problem.yaml",
                     "type: scoring\nvalidation: custom score\nlimits: {time_limit: 2}\n");
        folder.Write("kat/output_validators/score/score.cpp", kScoreValidator);
        const std::string secret = c.minGroup ? "kat/data/secret/group1/" : "kat/data/secret/";
        folder.Write("kat/data/secret/testdata.yaml", "on_reject: continue\nrange: 0 100\n");
        if (c.minGroup)
            folder.Write(secret + "testdata.yaml", "grader_flags: min\naccept_score: 36\n");
        for (int k = 1; k <= 3; ++k) {
            folder.Write(secret + std::to_string(k) + ".in", std::to_string(k) + "\n");
            folder.Write(secret + std::to_string(k) + ".ans", "\n");
        }
        ImportOrFail(folder, "kat", "kat");
        EXPECT_NE(folder.Read("tester/kat.prm").find("points absolute\n"), std::string::npos)
            << folder.Read("tester/kat.prm");
        Judged judged = Judge(folder, "kat", Scores(c.scores));
        ASSERT_FALSE(judged.json.is_discarded()) << judged.run.out << judged.run.err;
        for (int k = 1; k <= 3; ++k) EXPECT_NE(judged.Verdict(k), 13) << judged.run.out;
        EXPECT_TRUE(judged.Says("Сумма баллов = " + std::to_string(c.kattis))) << judged.run.out;
    }
}

// Polygon's treat-points-from-checker-as-percent: quitp's points are a
// percent of the test's points.
TEST(JudgedAsThere, PolygonPointsFromTheCheckerAsAPercent) {
    for (bool percent : {true, false}) {
        SCOPED_TRACE(percent ? "percent" : "points");
        ImportFolder folder;
        folder.Write("pkg/problem.xml",
                     PolygonXml(percent ? "treat-points-from-checker-as-percent=\"true\"" : "",
                                "<time-limit>2000</time-limit><tests><test points=\"10\"/>"
                                "<test points=\"30\"/></tests>",
                                "<assets><checker type=\"testlib\"><binary path=\"files/check\" "
                                "type=\"exe.linux\"/></checker></assets>\n"));
        WritePolygonTests(folder, "pkg", 2);
        folder.WriteExecutable("pkg/files/check",
                               "#!/bin/sh\nread p < \"$2\"\necho \"points $p\" >&2\nexit 7\n");
        ImportOrFail(folder, "pkg", "pol");
        Judged judged = Judge(folder, "pol", "echo 5\n");
        ASSERT_FALSE(judged.json.is_discarded()) << judged.run.err;
        // 5 percent: 1 of 10 (0.5 rounded up) and 2 of 30; 5 points: 5 and 5.
        EXPECT_TRUE(judged.Says(percent ? "Сумма баллов = 3" : "Сумма баллов = 10"))
            << judged.run.out;
    }
}

// The current Kattis format's groups: each subgroup of secret is pass-fail
// unless it says otherwise, the 100 points of secret shared by the groups
// that state no score, a min group the least of its tests, a sum group its
// tests one by one, require-pass a group scored only when another passed.
TEST(JudgedAsThere, TheCurrentKattisFormatsGroupsScoreAsThere) {
    struct Case {
        const char* label;
        const char* version;
        std::vector<std::pair<std::string, std::string>> files;  // group files under data/secret
        std::vector<std::string> stems;                          // tests under data/secret
        int wrong;                                               // 1-based; 0: none
        long long kattis;
    } cases[] = {
        {"pass-fail groups share 100, one test wrong",
         "2023-07-draft",
         {},
         {"a/1", "a/2", "b/1", "b/2"},
         3,
         50},
        {"pass-fail groups share 100, right",
         "2023-07-draft",
         {},
         {"a/1", "a/2", "b/1", "b/2"},
         0,
         100},
        {"a stated score, the rest shared by two",
         "2023-07-draft",
         {{"a/testdata.yaml", "scoring: {score: 30}\n"}},
         {"a/1", "b/1", "c/1", "c/2"},
         4,
         65},
        {"a min group and a sum group",
         "2023-07-draft",
         {{"a/testdata.yaml", "scoring: {score: 40, aggregation: min}\n"},
          {"b/testdata.yaml", "scoring: {aggregation: sum}\n"}},
         {"a/1", "a/2", "b/1", "b/2"},
         4,
         70},
        {"require-pass: the needed group failed",
         "2023-07-draft",
         {{"b/testdata.yaml", "scoring: {require-pass: secret/a}\n"}},
         {"a/1", "a/2", "b/1", "b/2"},
         1,
         0},
        {"require-pass: the needing group failed",
         "2023-07-draft",
         {{"b/testdata.yaml", "scoring: {require-pass: secret/a}\n"}},
         {"a/1", "a/2", "b/1", "b/2"},
         4,
         50},
        {"tests directly in secret, summed", "2023-07-draft", {}, {"1", "2", "3", "4"}, 2, 75},
        {"secret pass-fail",
         "2023-07-draft",
         {{"testdata.yaml", "scoring: {aggregation: pass-fail}\n"}},
         {"1", "2", "3", "4"},
         2,
         0},
        {"the 2025 spelling",
         "2025-09",
         {{"a/test_group.yaml", "max_score: 30\n"},
          {"b/test_group.yaml", "require_pass: [secret/a]\n"}},
         {"a/1", "a/2", "b/1", "b/2"},
         4,
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ImportFolder folder;
        std::vector<std::string> stems;
        for (const std::string& stem : c.stems) stems.push_back("secret/" + stem);
        WriteKattis(folder,
                    std::string("problem_format_version: ") + c.version +
                        "\ntype: scoring\nlimits: {time_limit: 2}\n",
                    stems);
        for (const auto& [file, content] : c.files)
            folder.Write("kat/data/secret/" + file, content);
        ImportOrFail(folder, "kat", "kat");
        Judged judged = Judge(folder, "kat", WrongOn(c.wrong));
        ASSERT_FALSE(judged.json.is_discarded()) << judged.run.out << judged.run.err;
        EXPECT_TRUE(judged.Says("Сумма баллов = " + std::to_string(c.kattis)))
            << judged.run.out << folder.Read("tester/kat.prm");
        if (c.wrong > 0) {
            EXPECT_EQ(judged.Verdict(c.wrong), 1);
        }
    }
}

// An output validator in Kattis's style that compares the first number of
// the output with the input's; interactive, it first tells the program the
// number.
std::string NumberValidator(bool interactive) {
    return std::string(
               "#include <cstdio>\n"
               "int main(int, char* argv[]) {\n"
               "    int x = 0, y = -1;\n"
               "    FILE* in = fopen(argv[1], \"r\");\n"
               "    if (!in || fscanf(in, \"%d\", &x) != 1) return 1;\n") +
           (interactive ? "    printf(\"%d\\n\", x);\n    fflush(stdout);\n" : "") +
           "    if (scanf(\"%d\", &y) != 1) return 43;\n"
           "    return y == x ? 42 : 43;\n"
           "}\n";
}

// A validator made by its own build and run scripts (BAPC's boolfind): built
// by build in a copy of its folder, run by run, which finds what build made
// by its own path; a run without "#!" is a POSIX shell script.
TEST(JudgedAsThere, AValidatorOfBuildAndRunScriptsJudges) {
    struct Case {
        const char* label;
        const char* yaml;
        const char* folder;  // the program's folder in the package
        const char* run;
    } cases[] = {
        {"output_validator/ itself", "problem_format_version: 2023-07-draft\n", "output_validator",
         "#!/bin/sh\nexec \"$(dirname \"$0\")/bin/validator\" \"$@\"\n"},
        {"interactive, in guess_validator/, run without #!",
         "problem_format_version: 2023-07-draft\ntype: interactive\n",
         "output_validator/guess_validator", "exec \"$(dirname \"$0\")/bin/validator\" \"$@\"\n"},
        {"legacy output_validators/NAME/", "validation: custom\n", "output_validators/bool",
         "#!/bin/sh\nexec \"$(dirname \"$0\")/bin/validator\" \"$@\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ImportFolder folder;
        WriteKattis(folder, std::string(c.yaml) + "limits: {time_limit: 2}\n",
                    {"secret/1", "secret/2", "secret/3"});
        // Answers no comparison would accept: only the validator judges.
        for (const char* stem : {"1", "2", "3"})
            folder.Write(std::string("kat/data/secret/") + stem + ".ans", "-\n");
        const std::string program = std::string("kat/") + c.folder + "/";
        const bool interactive = std::string(c.yaml).find("interactive") != std::string::npos;
        folder.Write(program + "validator.cpp", NumberValidator(interactive));
        folder.WriteExecutable(program + "build",
                               "#!/bin/sh\nset -e\nmkdir -p bin\n"
                               "g++ -O2 -o bin/validator validator.cpp\n");
        folder.Write(program + "run", c.run);
        ImportOrFail(folder, "kat", "kat");
        Judged wrong = Judge(folder, "kat", WrongOn(2));
        ASSERT_FALSE(wrong.json.is_discarded()) << wrong.run.out << wrong.run.err;
        EXPECT_EQ(wrong.Verdict(1), 0) << wrong.run.out;
        EXPECT_EQ(wrong.Verdict(2), 1) << wrong.run.out;
        EXPECT_EQ(wrong.Verdict(3), 0) << wrong.run.out;
        EXPECT_TRUE(wrong.Says("Сумма баллов = 0")) << wrong.run.out;
        Judged right = Judge(folder, "kat", WrongOn(0));
        EXPECT_TRUE(right.Says("Сумма баллов = 100")) << right.run.out;
        EXPECT_EQ(right.run.status, console::kAllPassed) << right.run.out;
    }
}

// A build script that fails, or leaves no run, refuses the import by name.
TEST(JudgedAsThere, AValidatorWhoseBuildFailsRefusesTheImport) {
    struct Case {
        const char* build;
        const char* expected;
    } cases[] = {
        {"#!/bin/sh\necho 'no compiler here' >&2\nexit 1\n", "no compiler here"},
        {"#!/bin/sh\nexit 0\n", "нет файла run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        ImportFolder folder;
        WriteKattis(folder, "problem_format_version: 2023-07-draft\nlimits: {time_limit: 2}\n",
                    {"secret/1"});
        folder.WriteExecutable("kat/output_validator/build", c.build);
        ProgramRun imported = folder.RunImport({folder.Path("kat"), "kat"});
        EXPECT_EQ(imported.status, packages::kRefused);
        EXPECT_NE(imported.err.find(c.expected), std::string::npos) << imported.err;
        EXPECT_NE(imported.err.find("validator"), std::string::npos) << imported.err;
    }
}

// type may combine scoring with interactive: the validator is the
// interactor, and the groups score as in any scoring problem.
TEST(JudgedAsThere, AnInteractiveScoringProblemOfTheCurrentFormat) {
    ImportFolder folder;
    WriteKattis(folder,
                "problem_format_version: 2023-07-draft\ntype: [scoring, interactive]\n"
                "limits: {time_limit: 2}\n",
                {"secret/a/1", "secret/a/2", "secret/b/1", "secret/b/2"});
    folder.Write("kat/output_validator/validate.cpp", NumberValidator(true));
    ImportOrFail(folder, "kat", "kat");
    const std::string prm = folder.Read("tester/kat.prm");
    EXPECT_NE(prm.find("interactor kat/interactor\n"), std::string::npos) << prm;
    for (const auto& [wrong, kattis] : {std::pair<int, int>{3, 50}, {0, 100}, {1, 50}}) {
        Judged judged = Judge(folder, "kat", WrongOn(wrong));
        ASSERT_FALSE(judged.json.is_discarded()) << judged.run.out << judged.run.err;
        EXPECT_TRUE(judged.Says("Сумма баллов = " + std::to_string(kattis))) << wrong << "\n"
                                                                             << judged.run.out;
    }
}

// limits.validation_time is the output validator's own time for a test: one
// that takes longer is the jury's failure (13), not the program's; without
// it the validator has the tester's 10 s.
TEST(JudgedAsThere, TheValidatorKeepsItsValidationTime) {
    for (const char* stated : {"validation_time: 1, ", ""}) {
        SCOPED_TRACE(stated);
        ImportFolder folder;
        WriteKattis(folder,
                    std::string("problem_format_version: 2023-07-draft\nlimits: {") + stated +
                        "time_limit: 2}\n",
                    {"secret/1"});
        folder.WriteExecutable("kat/output_validator/run", "#!/bin/sh\nsleep 2\nexit 42\n");
        ImportOrFail(folder, "kat", "kat");
        EXPECT_EQ(folder.Read("tester/kat.prm").find("checker_time 1\n") != std::string::npos,
                  *stated != '\0')
            << folder.Read("tester/kat.prm");
        Judged judged = Judge(folder, "kat", WrongOn(0));
        ASSERT_FALSE(judged.json.is_discarded()) << judged.run.out << judged.run.err;
        EXPECT_EQ(judged.Verdict(1), *stated != '\0' ? 13 : 0) << judged.run.out;
    }
}

// A package of more groups than a settings file made by hand may have
// (ljusshow2 has 10): every group is kept, the tail says how many.
TEST(JudgedAsThere, MoreThanNineGroupsAreKept) {
    constexpr int kGroups = 12;
    ImportFolder folder;
    folder.Write("kat/problem.yaml", "type: scoring\nlimits: {time_limit: 2}\n");
    folder.Write("kat/data/secret/testdata.yaml", "on_reject: continue\ngrader_flags: min\n");
    int k = 0;
    for (int g = 1; g <= kGroups; ++g) {
        char group[32];
        std::snprintf(group, sizeof group, "kat/data/secret/g%02d/", g);
        folder.Write(std::string(group) + "testdata.yaml",
                     "accept_score: " + std::to_string(g) + "\n");
        for (const char* stem : {"a", "b"}) {
            folder.Write(std::string(group) + stem + ".in", std::to_string(++k) + "\n");
            folder.Write(std::string(group) + stem + ".ans", std::to_string(k) + "\n");
        }
    }
    ImportOrFail(folder, "kat", "kat");
    EXPECT_NE(folder.Read("tester/kat.prm").find("group_count 12\n"), std::string::npos)
        << folder.Read("tester/kat.prm");
    // Wrong on the second test of group 11: 1 + ... + 12 = 78 less 11.
    Judged judged = Judge(folder, "kat", WrongOn(22));
    ASSERT_FALSE(judged.json.is_discarded()) << judged.run.out << judged.run.err;
    EXPECT_TRUE(judged.Says("Сумма баллов = 67")) << judged.run.out;
    EXPECT_NE(judged.run.out.find("Группа 11 не засчитана: тест 22 не принёс баллов"),
              std::string::npos)
        << judged.run.out;
    EXPECT_EQ(judged.json["tests"][23]["group"], 12);
    // A settings file made by hand keeps groups 1 to 9.
    std::string prm = folder.Read("tester/kat.prm");
    prm.erase(prm.find("group_count 12\n"), 15);
    folder.Write("tester/hand.prm", prm);
    folder.Write("solution/any.sh", "cat\n");
    ProgramRun refused =
        folder.Run({TARNWELL_RUN, "-i", "/bin/sh", "hand.prm", folder.Path("solution/any.sh")},
                   folder.Tester());
    EXPECT_EQ(refused.status, console::kNotStarted);
    EXPECT_NE(refused.err.find("Номер группы должен быть от 0 до 9 у теста 19: 10"),
              std::string::npos)
        << refused.err;
}

}  // namespace
