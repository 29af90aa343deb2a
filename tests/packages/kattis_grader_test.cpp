// Kattis legacy packages whose groups have grading: custom, through the real
// tarnwell-import and tarnwell-run: the grader of graders/ is built, gets
// grader_flags as its arguments and each group's results, and the group's
// points are what Kattis would give.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "import_fixture.h"
#include "packages/importer.h"

namespace {

// Kattis's default grader's verdict and two of its scores: AC when every
// result is, else the first other verdict; the sum of the scores, or the
// least with the argument min, or the count of results with count.
const char* const kGrader =
    "#include <cstdio>\n#include <cstring>\n#include <string>\n"
    "int main(int argc, char* argv[]) {\n"
    "    bool min = false, count = false;\n"
    "    for (int i = 1; i < argc; ++i) {\n"
    "        min = min || !strcmp(argv[i], \"min\");\n"
    "        count = count || !strcmp(argv[i], \"count\");\n"
    "    }\n"
    "    char word[16];\n"
    "    double score, total = 0, least = 1e18;\n"
    "    int lines = 0;\n"
    "    std::string verdict = \"AC\";\n"
    "    while (scanf(\"%15s %lf\", word, &score) == 2) {\n"
    "        ++lines;\n"
    "        total += score;\n"
    "        if (score < least) least = score;\n"
    "        if (verdict == \"AC\" && strcmp(word, \"AC\")) verdict = word;\n"
    "    }\n"
    "    if (count) verdict = \"AC\";\n"
    "    printf(\"%s %g\\n\", verdict.c_str(), count ? lines : min ? least : total);\n"
    "    return 0;\n"
    "}\n";

struct Group {
    std::string name;
    std::string testdata;  // its testdata.yaml
    int tests;
};

// A legacy scoring problem of groups below data/secret, test k (from 1 on,
// across the groups) holding k with answer k, and graders/grader.cpp. Every
// group is judged and a group that is not accepted leaves the others their
// scores (on_reject: continue, accept_if_any_accepted at data/secret).
void WritePackage(const ImportFolder& folder, const std::vector<Group>& groups,
                  const std::string& grader = kGrader) {
    folder.Write("kat/problem.yaml", "type: scoring\nlimits: {time_limit: 2}\n");
    folder.Write("kat/data/secret/testdata.yaml",
                 "on_reject: continue\ngrader_flags: accept_if_any_accepted\n");
    if (!grader.empty()) folder.Write("kat/graders/grader.cpp", grader);
    int k = 0;
    for (const Group& group : groups) {
        const std::string path = "kat/data/secret/" + group.name + "/";
        folder.Write(path + "testdata.yaml", group.testdata);
        for (int t = 0; t < group.tests; ++t) {
            ++k;
            folder.Write(path + (t < 9 ? "0" : "") + std::to_string(t + 1) + ".in",
                         std::to_string(k) + "\n");
            folder.Write(path + (t < 9 ? "0" : "") + std::to_string(t + 1) + ".ans",
                         std::to_string(k) + "\n");
        }
    }
}

// Right on every test but those of wrong (1-based, across the groups).
std::string WrongOn(const std::vector<int>& wrong) {
    std::string script = "read x\ncase $x in\n";
    for (int k : wrong) script += std::to_string(k) + ") echo 0 ;;\n";
    return script + "*) echo $x ;;\nesac\n";
}

struct Judged {
    nlohmann::json json;
    ProgramRun run;
};

Judged Judge(const ImportFolder& folder, const std::string& script) {
    folder.Write("solution/s.sh", script);
    Judged judged;
    judged.run = folder.Run({TARNWELL_RUN, "--json", folder.Path("run.json"), "-i", "/bin/sh",
                             "kat.prm", folder.Path("solution/s.sh")},
                            folder.Tester());
    judged.json = nlohmann::json::parse(folder.Read("run.json"), nullptr, false);
    return judged;
}

// Sums, the least, a verdict other than AC, and on_reject: break cutting
// the results the grader reads; each sum is what Kattis gives with
// accept_if_any_accepted at data/secret (the groups' scores summed).
TEST(KattisGrader, TheGroupsScoreIsTheGradersAsOnKattis) {
    struct Case {
        const char* label;
        std::vector<Group> groups;
        std::vector<int> wrong;
        const char* prmLines;  // what the settings file says of the grader
        long long kattis;
        std::vector<long long> points;  // each group's
    } cases[] = {
        {"sums, one group rejected",
         {{"g1", "grading: custom\non_reject: continue\naccept_score: 10\n", 2},
          {"g2", "grading: custom\non_reject: continue\naccept_score: 5\n", 3}},
         {2},
         "grader kat/grader\n",
         15,
         {0, 15}},
        {"grader_flags min are its arguments",
         {{"g1", "grading: custom\non_reject: continue\ngrader_flags: min\naccept_score: 10\n", 2},
          {"g2", "grading: custom\non_reject: continue\ngrader_flags: min\naccept_score: 5\n", 3}},
         {},
         "grader kat/grader\ngrader_args min\n",
         15,
         {10, 5}},
        {"on_reject: break: the results up to the first rejected",
         {{"g1", "grading: custom\non_reject: break\ngrader_flags: count\n", 3},
          {"g2", "grading: custom\non_reject: break\ngrader_flags: count\n", 3}},
         {1, 6},
         "grader kat/grader\ngrader_args count\ngrader_on_reject break\n",
         4,
         {1, 3}},
        {"on_reject: continue: all the results",
         {{"g1", "grading: custom\ngrader_flags: count\non_reject: continue\n", 3}},
         {1},
         "grader kat/grader\ngrader_args count\n",
         3,
         {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ImportFolder folder;
        WritePackage(folder, c.groups);
        ProgramRun imported = folder.RunImport({folder.Path("kat"), "kat"});
        ASSERT_EQ(imported.status, packages::kImported) << imported.err;
        EXPECT_NE(imported.out.find("оценщик групп kat/grader"), std::string::npos) << imported.out;
        const std::string prm = folder.Read("tester/kat.prm");
        EXPECT_NE(prm.find(c.prmLines), std::string::npos) << prm;
        EXPECT_TRUE(folder.Exists("tester/kat/grader"));
        Judged judged = Judge(folder, WrongOn(c.wrong));
        ASSERT_FALSE(judged.json.is_discarded()) << judged.run.out << judged.run.err;
        EXPECT_EQ(judged.json["sum"], c.kattis) << judged.run.out;
        ASSERT_EQ(judged.json["groups"].size(), c.points.size()) << judged.run.out;
        for (size_t g = 0; g < c.points.size(); ++g)
            EXPECT_EQ(judged.json["groups"][g]["points"], c.points[g]) << g << judged.run.out;
    }
}

// grading: custom at data/secret is inherited by its groups; above them
// its grader would aggregate the groups, which the tester sums and says so.
// A data/secret of tests alone is the grader's one group.
TEST(KattisGrader, CustomGradingOfDataSecret) {
    ImportFolder grouped;
    WritePackage(grouped, {{"g1", "", 1}, {"g2", "", 2}});
    grouped.Write("kat/data/secret/testdata.yaml", "grading: custom\non_reject: continue\n");
    ProgramRun imported = grouped.RunImport({grouped.Path("kat"), "kat"});
    ASSERT_EQ(imported.status, packages::kImported) << imported.err;
    EXPECT_NE(imported.err.find("оценщик data/secret (grading: custom) над группами: тестер "
                                "складывает баллы групп"),
              std::string::npos)
        << imported.err;
    Judged judged = Judge(grouped, WrongOn({}));
    EXPECT_EQ(judged.json["sum"], 3) << judged.run.out;
    EXPECT_EQ(judged.json["groups"].size(), 2u) << judged.run.out;

    ImportFolder single;
    WritePackage(single, {});
    single.Write("kat/data/secret/testdata.yaml",
                 "grading: custom\non_reject: continue\ngrader_flags: min\naccept_score: 4\n");
    for (int k = 1; k <= 3; ++k) {
        single.Write("kat/data/secret/" + std::to_string(k) + ".in", std::to_string(k) + "\n");
        single.Write("kat/data/secret/" + std::to_string(k) + ".ans", std::to_string(k) + "\n");
    }
    imported = single.RunImport({single.Path("kat"), "kat"});
    ASSERT_EQ(imported.status, packages::kImported) << imported.err;
    judged = Judge(single, WrongOn({}));
    ASSERT_EQ(judged.json["groups"].size(), 1u) << judged.run.out;
    EXPECT_EQ(judged.json["groups"][0]["worth"], 12);
    EXPECT_EQ(judged.json["sum"], 4) << judged.run.out;  // the least of 4, 4 and 4
}

// A grader that fails makes each group a jury error with no points.
TEST(KattisGrader, AFailingGraderIsAJuryErrorOfTheGroup) {
    ImportFolder folder;
    WritePackage(folder, {{"g1", "grading: custom\non_reject: continue\naccept_score: 10\n", 2}},
                 "#include <cstdio>\nint main() { puts(\"AC 10\"); return 3; }\n");
    ProgramRun imported = folder.RunImport({folder.Path("kat"), "kat"});
    ASSERT_EQ(imported.status, packages::kImported) << imported.err;
    Judged judged = Judge(folder, WrongOn({}));
    ASSERT_FALSE(judged.json.is_discarded()) << judged.run.out << judged.run.err;
    EXPECT_EQ(judged.json["sum"], 0);
    EXPECT_EQ(judged.json["groups"][0]["reason"], "grader_failed");
    EXPECT_NE(judged.run.out.find("Группа 1 не засчитана: Ошибка программы проверки (13), "
                                  "оценщик групп: оценщик завершился с кодом 3"),
              std::string::npos)
        << judged.run.out;
}

// What the tester cannot keep of a custom grader refuses the import, naming it.
TEST(KattisGrader, WhatCannotBeKeptIsRefusedByName) {
    struct Case {
        const char* label;
        std::vector<Group> groups;
        std::string grader;  // graders/grader.cpp; "": none
        const char* refusal;
    } cases[] = {
        {"no grader", {{"g1", "grading: custom\n", 2}}, "", "в graders/ нет оценщика групп"},
        {"flags differ",
         {{"g1", "grading: custom\ngrader_flags: min\n", 1},
          {"g2", "grading: custom\ngrader_flags: sum\n", 1}},
         kGrader,
         "g2/testdata.yaml: grader_flags оценщика групп не те, что у других групп"},
        {"a min group beside",
         {{"g1", "grading: custom\n", 1}, {"g2", "grader_flags: min\n", 1}},
         kGrader,
         "grading: custom в одних группах и grader_flags: min в других"},
        {"an unknown grading",
         {{"g1", "grading: own\n", 1}},
         kGrader,
         "g1/testdata.yaml: grading: own — формат знает только default и custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ImportFolder folder;
        WritePackage(folder, c.groups, c.grader);
        ProgramRun imported = folder.RunImport({folder.Path("kat"), "kat"});
        EXPECT_NE(imported.status, packages::kImported) << imported.out;
        EXPECT_NE(imported.err.find(c.refusal), std::string::npos) << imported.err;
        EXPECT_FALSE(folder.Exists("tester/kat.prm"));
    }
}

// A group of subgroups would give the grader their results, and a pass-fail
// problem's verdict would be the grader's: the tester has neither.
TEST(KattisGrader, SubgroupsAndPassFailAreRefused) {
    ImportFolder nested;
    WritePackage(nested, {{"g1", "grading: custom\n", 1}});
    nested.Write("kat/data/secret/g1/sub/01.in", "9\n");
    nested.Write("kat/data/secret/g1/sub/01.ans", "9\n");
    ProgramRun imported = nested.RunImport({nested.Path("kat"), "kat"});
    EXPECT_NE(imported.status, packages::kImported) << imported.out;
    EXPECT_NE(imported.err.find("g1: grading: custom в группе с подгруппами"), std::string::npos)
        << imported.err;

    ImportFolder passFail;
    WritePackage(passFail, {{"g1", "grading: custom\n", 1}});
    passFail.Write("kat/problem.yaml", "limits: {time_limit: 2}\n");
    imported = passFail.RunImport({passFail.Path("kat"), "kat"});
    EXPECT_NE(imported.status, packages::kImported) << imported.out;
    EXPECT_NE(imported.err.find("g1/testdata.yaml: grading: custom в задаче pass-fail"),
              std::string::npos)
        << imported.err;
}

// A grader the tester cannot start as a program of its own is refused.
TEST(KattisGrader, AGraderThatIsNoNativeProgramIsRefused) {
    ImportFolder folder;
    WritePackage(folder, {{"g1", "grading: custom\n", 1}}, "");
    folder.Write("kat/graders/grader.py", "#!/usr/bin/env python3\nprint('AC 1')\n");
    ProgramRun imported = folder.RunImport({folder.Path("kat"), "kat"});
    EXPECT_NE(imported.status, packages::kImported) << imported.out;
    EXPECT_NE(imported.err.find("оценщик групп"), std::string::npos) << imported.err;
    EXPECT_NE(imported.err.find("grader.py"), std::string::npos) << imported.err;
}

}  // namespace
