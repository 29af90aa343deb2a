// Kattis problems: limits of problem.yaml, samples before secret tests in the
// order of their names, groups under data/secret.
#include <gtest/gtest.h>

#include <string>

#include "import_fixture.h"

using packages::kImported;
using packages::kRefused;

namespace {

void WriteTest(const ImportFolder& folder, const std::string& stem) {
    folder.Write("kat/data/" + stem + ".in", stem + "\n");
    folder.Write("kat/data/" + stem + ".ans", stem + " answer\n");
}

TEST(Kattis, SamplesFirstThenSecretTestsInTheOrderOfTheirNames) {
    ImportFolder folder;
    folder.Write("kat/problem.yaml",
                 "# a problem\n"
                 "name: 'Hello: world'\n"
                 "author: Someone # not a limit\n"
                 "limits:\n"
                 "  memory: 512   # MiB\n"
                 "  output: 16\n"
                 "  time_limit: 2.5\n"
                 "validation: default\n");
    for (const char* stem : {"sample/2", "sample/1", "secret/b", "secret/a", "secret/10"})
        WriteTest(folder, stem);
    folder.Write("kat/data/secret/notes.txt", "no test\n");
    packages::ImportReport report;
    std::string error;
    ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << error;
    EXPECT_EQ(folder.Read("tester/kat.prm"),
              "5 3\ntask.in\ntask.out\n"
              "kat/01.in kat/01.ans 20 0\n"
              "kat/02.in kat/02.ans 20 0\n"
              "kat/03.in kat/03.ans 20 0\n"
              "kat/04.in kat/04.ans 20 0\n"
              "kat/05.in kat/05.ans 20 0\n"
              "memory 512\noutput 16\nstdio yes\n");
    const char* order[] = {"sample/1", "sample/2", "secret/10", "secret/a", "secret/b"};
    for (int k = 0; k < 5; ++k) {
        std::string stem = "tester/kat/0" + std::to_string(k + 1);
        EXPECT_EQ(folder.Read(stem + ".in"), std::string(order[k]) + "\n");
        EXPECT_EQ(folder.Read(stem + ".ans"), std::string(order[k]) + " answer\n");
    }
    EXPECT_TRUE(report.notes.empty());
}

TEST(Kattis, TheTimeLimitAsStatedElseTheDefault) {
    const struct {
        const char* label;
        const char* yaml;
        const char* timelimitFile;  // null: none
        const char* head;
        bool note;  // a note that the limit is a multiplier
    } cases[] = {
        {"stated", "limits:\n  time_limit: 0.2\n", nullptr, "1 1\n", false},
        {"the .timelimit file", "name: x\n", "3\n", "1 3\n", false},
        {"problem.yaml before .timelimit", "limits:\n  time_limit: 6\n", "3\n", "1 6\n", false},
        {"a flow mapping", "limits: {memory: 128, time_limit: 4}\n", nullptr, "1 4\n", false},
        {"a multiplier only", "limits:\n  time_multiplier: 5\n", nullptr, "1 1\n", true},
        {"nothing", "", nullptr, "1 1\n", false},
    };
    for (const auto& c : cases) {
        ImportFolder folder;
        folder.Write("kat/problem.yaml", c.yaml);
        if (c.timelimitFile) folder.Write("kat/.timelimit", c.timelimitFile);
        WriteTest(folder, "secret/1");
        packages::ImportReport report;
        std::string error;
        ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << c.label << error;
        EXPECT_EQ(folder.Read("tester/kat.prm").substr(0, 4), c.head) << c.label;
        EXPECT_EQ(report.notes.size(), c.note ? 1u : 0u) << c.label;
        if (c.note) {
            EXPECT_NE(report.notes[0].find("5 times"), std::string::npos);
        }
    }
}

TEST(Kattis, FoldersUnderSecretAreGroupsWithTheirScores) {
    ImportFolder folder;
    folder.Write("kat/problem.yaml", "type: scoring\n");
    WriteTest(folder, "sample/1");
    WriteTest(folder, "secret/g1/a");
    WriteTest(folder, "secret/g1/b");
    WriteTest(folder, "secret/g2/a");
    WriteTest(folder, "secret/g2/deeper/b");
    WriteTest(folder, "secret/g2/deeper/c");
    folder.Write("kat/data/secret/g1/testdata.yaml", "accept_score: 30\n");
    folder.Write("kat/data/secret/g2/testdata.yaml", "on_reject: break\naccept_score: 70\n");
    std::string error;
    ASSERT_EQ(folder.Import("kat", "", false, nullptr, &error), kImported) << error;
    EXPECT_EQ(folder.Read("tester/kat.prm"),
              "6 1\ntask.in\ntask.out\n"
              "kat/01.in kat/01.ans 0 0\n"
              "kat/02.in kat/02.ans 15 1\n"
              "kat/03.in kat/03.ans 15 1\n"
              "kat/04.in kat/04.ans 24 2\n"
              "kat/05.in kat/05.ans 23 2\n"
              "kat/06.in kat/06.ans 23 2\n"
              "stdio yes\n");
    EXPECT_EQ(folder.Read("tester/kat/05.in"), "secret/g2/deeper/b\n");
}

TEST(Kattis, WhatTheTesterCannotTakeIsRefused) {
    const struct {
        const char* label;
        const char* yaml;
        const char* expected;
    } cases[] = {
        {"an input without its answer", "name: x\n", "secret/3.ans"},
        {"interactive", "validation: custom interactive\n", "interactive"},
        {"a memory limit that is no number", "limits:\n  memory: lots\n", "limits.memory"},
    };
    for (const auto& c : cases) {
        ImportFolder folder;
        folder.Write("kat/problem.yaml", c.yaml);
        WriteTest(folder, "secret/1");
        folder.Write("kat/data/secret/3.in", "3\n");
        std::string error;
        EXPECT_EQ(folder.Import("kat", "", false, nullptr, &error), kRefused) << c.label;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.label << ": " << error;
    }
    ImportFolder empty;
    empty.Write("kat/problem.yaml", "name: x\n");
    empty.Write("kat/data/sample/readme.md", "none\n");
    std::string error;
    EXPECT_EQ(empty.Import("kat", "", false, nullptr, &error), kRefused);
    EXPECT_NE(error.find("no tests"), std::string::npos) << error;
}

TEST(Kattis, AnOutputValidatorIsNotedAsUnused) {
    ImportFolder folder;
    folder.Write("kat/problem.yaml", "validation: custom\n");
    folder.Write("kat/output_validators/check/check.cpp", "int main() {}\n");
    WriteTest(folder, "secret/1");
    packages::ImportReport report;
    std::string error;
    ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << error;
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_NE(report.notes[0].find("validator"), std::string::npos) << report.notes[0];
    EXPECT_EQ(folder.Read("tester/kat.prm").find("checker"), std::string::npos);
}

}  // namespace
