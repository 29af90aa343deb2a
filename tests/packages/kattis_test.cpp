// Kattis problems: limits of problem.yaml, samples before secret tests in the
// order of their names, groups under data/secret, the default validator's
// flags, the output validator built as a checker, and a time limit from the
// accepted submissions.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "import_fixture.h"

using packages::kImported;
using packages::kRefused;

namespace {

// Lays down one test pair below kat/data. The input holds its own stem and the answer the stem
// plus the word answer, so a test that reads a numbered copy back under tester/kat can tell which
// source it came from. The stem may contain folders, as secret/g1/a does.
void WriteTest(const ImportFolder& folder, const std::string& stem) {
    folder.Write("kat/data/" + stem + ".in", stem + "\n");
    folder.Write("kat/data/" + stem + ".ans", stem + " answer\n");
}

// Each test here follows the same path: build a package tree under kat/, import it, then read back
// the generated tester/kat.prm, the copied tests and the report's notes. This one covers a package
// whose limits are all stated, so the whole prm text can be compared at once.
TEST(Kattis, SamplesFirstThenSecretTestsInTheOrderOfTheirNames) {
    ImportFolder folder;
    // The yaml mixes what a simple line splitter would trip over: a colon inside a quoted value,
    // comments after values, and a comment that itself speaks of a limit. Only the nested keys may
    // reach the prm, as memory 512, output 16 and the 2.5 in its first line.
    folder.Write("kat/problem.yaml",
                 "# a problem\n"
                 "name: 'Hello: world'\n"
                 "author: Someone # not a limit\n"
                 "limits:\n"
                 "  memory: 512   # MiB\n"
                 "  output: 16\n"
                 "  time_limit: 2.5\n"
                 "validation: default\n");
    // The stems are written out of order on purpose, so the expected order can come only from the
    // importer's sorting and not from the order in which the files were created.
    for (const char* stem : {"sample/2", "sample/1", "secret/b", "secret/a", "secret/10"})
        WriteTest(folder, stem);
    // A file in secret that is neither .in nor .ans must not be counted, which the leading 5 of
    // the prm confirms.
    folder.Write("kat/data/secret/notes.txt", "no test\n");
    packages::ImportReport report;
    std::string error;
    ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << error;
    // The first line is the number of tests and the time limit in seconds. Each test line ends in
    // its points and its group: without any scores the 100 points are split evenly, 100 / 5 = 20,
    // and all five tests, samples included, share group 1 under groups complete.
    EXPECT_EQ(
        folder.Read("tester/kat.prm"),
        "5 2.5\ntask.in\ntask.out\n"
        "kat/01.in kat/01.ans 20 1\n"
        "kat/02.in kat/02.ans 20 1\n"
        "kat/03.in kat/03.ans 20 1\n"
        "kat/04.in kat/04.ans 20 1\n"
        "kat/05.in kat/05.ans 20 1\n"
        "exit_code strict\nclock cpu\nmemory 512\noutput 16\nstdio yes\ngroups complete\ncompare "
        "tokens-nocase\n");
    // Samples come first, then the secret tests. Names compare as text, not as numbers: secret/10
    // goes before secret/a because the character 1 sorts before letters.
    const char* order[] = {"sample/1", "sample/2", "secret/10", "secret/a", "secret/b"};
    for (int k = 0; k < 5; ++k) {
        // Numbers are padded to two digits. The literal 0 in front is enough here only because the
        // five tests stop at 05; a tenth test would need another way to build the stem.
        std::string stem = "tester/kat/0" + std::to_string(k + 1);
        EXPECT_EQ(folder.Read(stem + ".in"), std::string(order[k]) + "\n");
        EXPECT_EQ(folder.Read(stem + ".ans"), std::string(order[k]) + " answer\n");
    }
    // With a stated time limit and the default validation nothing was guessed or dropped, so there
    // must be nothing to tell the user.
    EXPECT_TRUE(report.notes.empty());
}

// Checks which source of the limit wins: problem.yaml, then .timelimit, then one second by
// default. Just the rows that end in the default expect a note, because the user has to learn that
// the number came from nowhere in the package.
TEST(Kattis, TheTimeLimitAsStatedElseTheDefault) {
    const struct {
        const char* label;
        const char* yaml;
        const char* timelimitFile;  // null: none
        const char* head;
        const char* note;  // null: none
    } cases[] = {
        {"stated, a fraction kept", "limits:\n  time_limit: 0.2\n", nullptr, "1 0.2\n", nullptr},
        {"the .timelimit file", "name: x\n", "3\n", "1 3\n", nullptr},
        {"problem.yaml before .timelimit", "limits:\n  time_limit: 6\n", "3\n", "1 6\n", nullptr},
        {"a flow mapping", "limits: {memory: 128, time_limit: 4}\n", nullptr, "1 4\n", nullptr},
        {"a multiplier and nothing to time", "limits:\n  time_multiplier: 5\n", nullptr, "1 1\n",
         "время 1 с — это время по умолчанию: ни одно верное решение"},
        {"nothing", "", nullptr, "1 1\n", "время по умолчанию"},
    };
    for (const auto& c : cases) {
        // Every row needs a tree of its own. A .timelimit left from an earlier row would supply a
        // limit to the later rows that must fall back to the default.
        ImportFolder folder;
        folder.Write("kat/problem.yaml", c.yaml);
        if (c.timelimitFile) folder.Write("kat/.timelimit", c.timelimitFile);
        WriteTest(folder, "secret/1");
        packages::ImportReport report;
        std::string error;
        // ASSERT leaves the whole test function, so a failed import also skips the remaining rows;
        // the label in the message tells which row stopped it. The EXPECT checks below let the
        // loop go on.
        ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << c.label << error;
        std::string prm = folder.Read("tester/kat.prm");
        // The newline is kept in the compared text, so the head must match to the end of the line:
        // 1 3 cannot pass for a longer number such as 1 3.5.
        EXPECT_EQ(prm.substr(0, prm.find('\n') + 1), c.head) << c.label;
        EXPECT_EQ(report.notes.size(), c.note ? 1u : 0u) << c.label;
        // The size check above does not stop the test when it fails, hence the second test for
        // emptiness before notes[0] is read.
        if (c.note && !report.notes.empty()) {
            EXPECT_NE(report.notes[0].find(c.note), std::string::npos) << report.notes[0];
        }
    }
}

// An accepted submission that echoes its input after some work.
const char* const kAccepted =
    "#include <cstdio>\n"
    "int main() {\n"
    "    volatile unsigned long x = 0;\n"
    "    for (unsigned long i = 0; i < 20000000; ++i) x += i;\n"
    "    char line[100];\n"
    "    while (fgets(line, sizeof line, stdin)) fputs(line, stdout);\n"
    "}\n";

// The measured time differs between machines and runs, so no fixed limit can be expected. The test
// takes the milliseconds the importer printed in its note, applies the multiplier and rounding
// itself, and compares the result with the limit printed beside them and with the prm.
TEST(Kattis, WithoutALimitTheSlowestAcceptedSubmissionGivesItByTheFormatsRule) {
    // The multiplier and stepMs columns are what the importer should have used for that yaml: 5
    // and whole seconds for the legacy default, 2 and whole seconds for the 2023 format, or the
    // stated 1.5 and steps of 100 ms. The origin column is the wording by which the note names the
    // key and whether it was a default.
    const struct {
        const char* label;
        const char* yaml;
        double multiplier;
        long long stepMs;
        const char* origin;
    } cases[] = {
        {"legacy, the default multiplier", "name: x\n", 5, 1000,
         "(time_multiplier старого формата по умолчанию)"},
        {"legacy, a stated multiplier", "limits:\n  time_multiplier: 3\n", 3, 1000,
         "(time_multiplier)"},
        {"the 2023 format", "problem_format_version: 2023-07-draft\n", 2, 1000,
         "(ac_to_time_limit по умолчанию)"},
        {"the 2023 format, its resolution",
         "problem_format_version: 2023-07-draft\nlimits:\n  time_multipliers:\n"
         "    ac_to_time_limit: 1.5\n  time_resolution: 0.1\n",
         1.5, 100, "(ac_to_time_limit)"},
    };
    for (const auto& c : cases) {
        ImportFolder folder;
        folder.Write("kat/problem.yaml", c.yaml);
        WriteTest(folder, "sample/1");
        WriteTest(folder, "secret/1");
        folder.Write("kat/submissions/accepted/echo.cpp", kAccepted);
        // A text file among the accepted submissions must be passed over. Were it taken for a
        // program, it could not be built or timed, and the single note expected below would not be
        // the whole story.
        folder.Write("kat/submissions/accepted/notes.txt", "not a program\n");
        packages::ImportReport report;
        std::string error;
        ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << c.label << error;
        ASSERT_EQ(report.notes.size(), 1u) << c.label;
        std::smatch match;
        // The match results keep iterators into the searched string, so the string has to outlive
        // them. A reference into report.notes does, as report lives to the end of the iteration; a
        // temporary copy would not.
        const std::string& note = report.notes[0];
        // The first group captures the limit in seconds, the second the slowest time in
        // milliseconds. ASSERT is needed here because the lines below convert both groups with
        // std::stod, which throws on the empty text of a failed match.
        ASSERT_TRUE(std::regex_search(note, match,
                                      std::regex("время ([0-9.]+) с — это время самого "
                                                 "медленного верного решения, ([0-9]+) мс, "
                                                 "умноженное на")))
            << note;
        EXPECT_NE(note.find(c.origin), std::string::npos) << note;
        // The limit is the slowest time times the multiplier, rounded up to the step.
        double slowest = std::max(1.0, std::stod(match[2].str()));
        // For example, 130 ms times 5 is 650 ms, which is 0.65 of a 1000 ms step and rounds up to
        // 1000. With the last row's values 130 times 1.5 is 195 ms, 1.95 steps of 100, so the
        // limit is 200 ms.
        long long expected =
            static_cast<long long>(std::ceil(slowest * c.multiplier / c.stepMs)) * c.stepMs;
        // Seconds are brought back to whole milliseconds by rounding, not by truncation: a decimal
        // such as 0.3 has no exact double, and a product just below the whole number would
        // otherwise lose a millisecond.
        long long limitMs = std::llround(std::stod(match[1].str()) * 1000);
        // One step is the least limit there can be. Together with the lower bound of 1 ms for the
        // slowest time, this keeps a program measured at 0 ms from giving an expected limit of
        // zero.
        EXPECT_EQ(limitMs, std::max(expected, c.stepMs)) << note;
        std::string prm = folder.Read("tester/kat.prm");
        // The prm must carry the limit in the very text the note shows, after the count of 2 for
        // the sample and the secret test.
        EXPECT_EQ(prm.substr(0, prm.find('\n')), "2 " + match[1].str()) << c.label;
        EXPECT_NE(report.built.find(" с: верное решение echo"), std::string::npos) << report.built;
    }
}

// A wrong answer that spins 700 ms of CPU time before it writes.
const char* const kSlowWrong =
    "#include <cstdio>\n#include <ctime>\n"
    "int main() {\n"
    "    while (std::clock() < CLOCKS_PER_SEC * 7 / 10) {}\n"
    "    std::puts(\"wrong\");\n"
    "}\n";

// From the 2023 format on, every submission that may not run out of time
// bounds the limit from below (wrong_answer and run_time_error too): a slow
// wrong answer raises it; the legacy format times only the accepted ones.
TEST(Kattis, TheCurrentFormatTimesTheRejectedSubmissionsThatMayNotRunOutOfTime) {
    // The spin of 700 ms separates the formats. In the 2023 row 700 times 2 is 1400 ms, rounded up
    // to 2 seconds. In the legacy row only the echo counts, giving 1 second; had the wrong answer
    // counted, 700 times 5 would be 3500 ms and the limit 4. The legacy row therefore needs the
    // echo to finish within 200 ms, so a longer loop in kAccepted can upset it.
    struct Case {
        const char* yaml;
        const char* firstLine;  // the tests and the limit
    } cases[] = {
        {"problem_format_version: 2023-07-draft\n", "2 2"},
        {"name: legacy\n", "2 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaml);
        ImportFolder folder;
        folder.Write("kat/problem.yaml", c.yaml);
        WriteTest(folder, "sample/1");
        WriteTest(folder, "secret/1");
        folder.Write("kat/submissions/accepted/echo.cpp", kAccepted);
        folder.Write("kat/submissions/wrong_answer/slow.cpp", kSlowWrong);
        std::string error;
        // The import may be called without a report, as here; the error text is still wanted for
        // the message of a failed assertion.
        ASSERT_EQ(folder.Import("kat", "", false, nullptr, &error), kImported) << error;
        const std::string prm = folder.Read("tester/kat.prm");
        EXPECT_EQ(prm.substr(0, prm.find('\n')), c.firstLine) << prm;
    }
}

// Each row turns one validator_flags line into the end of the prm. Without case_sensitive the
// comparison ignores case; float_tolerance sets the absolute and the relative tolerance alike,
// while the two longer flags set one each.
TEST(Kattis, TheDefaultValidatorsFlagsBecomeTheComparison) {
    // In the last row the flags come as a yaml list instead of a string, and
    // space_change_sensitive has no counterpart in the comparison: the import still succeeds with
    // compare tokens, and the loss is told in a note.
    const struct {
        const char* flags;  // the validator_flags line; empty: none
        const char* tail;   // after "stdio yes\n"
        const char* lost;   // null: nothing lost
    } cases[] = {
        {"", "compare tokens-nocase\n", nullptr},
        {"validator_flags: case_sensitive\n", "compare tokens\n", nullptr},
        {"validator_flags: float_tolerance 1e-6\n",
         "compare tokens-nocase\ntolerance_abs 1e-6\ntolerance_rel 1e-6\n", nullptr},
        {"validator_flags: case_sensitive float_absolute_tolerance 0.5 "
         "float_relative_tolerance 1e-3\n",
         "compare tokens\ntolerance_abs 0.5\ntolerance_rel 1e-3\n", nullptr},
        {"validator_flags: [space_change_sensitive, case_sensitive]\n", "compare tokens\n",
         "space_change_sensitive"},
    };
    for (const auto& c : cases) {
        ImportFolder folder;
        // The stated limit keeps the note about the default time away, so that any note counted
        // below can only be about the flags.
        folder.Write("kat/problem.yaml", std::string("limits:\n  time_limit: 1\n") + c.flags);
        WriteTest(folder, "secret/1");
        packages::ImportReport report;
        std::string error;
        ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << c.flags << error;
        std::string prm = folder.Read("tester/kat.prm");
        // One test and no points: the task is all or nothing.
        EXPECT_EQ(prm.substr(prm.find("stdio yes\n") + 10),
                  "groups complete\n" + std::string(c.tail))
            << c.flags;
        EXPECT_EQ(report.notes.size(), c.lost ? 1u : 0u) << c.flags;
        if (c.lost && !report.notes.empty()) {
            // Calling rfind with position 0 can match only at the very start, so this checks a
            // prefix: the note must open with the words for what was not kept.
            EXPECT_EQ(report.notes[0].rfind("не сохранено: ", 0), 0u) << report.notes[0];
            EXPECT_NE(report.notes[0].find(c.lost), std::string::npos) << report.notes[0];
        }
    }
}

// Follows two legacy groups with different rules through the import. Their tests are numbered
// after the sample, group by group, and the rule of each group decides both the points on a test
// line and the group number that follows them.
TEST(Kattis, FoldersUnderSecretAreGroupsWithTheirScores) {
    ImportFolder folder;
    folder.Write("kat/problem.yaml", "type: scoring\n");
    WriteTest(folder, "sample/1");
    WriteTest(folder, "secret/g1/a");
    WriteTest(folder, "secret/g1/b");
    WriteTest(folder, "secret/g2/a");
    WriteTest(folder, "secret/g2/deeper/b");
    WriteTest(folder, "secret/g2/deeper/c");
    // g1 takes the least of its tests: a group worth its accept_score. g2
    // sums them: each test is worth accept_score, and counts on its own.
    folder.Write("kat/data/secret/g1/testdata.yaml", "grader_flags: min\naccept_score: 30\n");
    folder.Write("kat/data/secret/g2/testdata.yaml", "on_reject: break\naccept_score: 7\n");
    packages::ImportReport report;
    std::string error;
    ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << error;
    // In g1 the 30 points are divided between its two tests, 15 each, and both carry group 1, so
    // they are won together or not at all. The three tests of g2 keep 7 points each, with group 0
    // marking tests that count alone. The sample is worth 0. No time limit is stated, hence the 1
    // in the first line.
    EXPECT_EQ(folder.Read("tester/kat.prm"),
              "6 1\ntask.in\ntask.out\n"
              "kat/01.in kat/01.ans 0 0\n"
              "kat/02.in kat/02.ans 15 1\n"
              "kat/03.in kat/03.ans 15 1\n"
              "kat/04.in kat/04.ans 7 0\n"
              "kat/05.in kat/05.ans 7 0\n"
              "kat/06.in kat/06.ans 7 0\n"
              "exit_code strict\nclock cpu\nstdio yes\ngroups min\ncompare tokens-nocase\n");
    // The folder deeper forms no group of its own: its tests belong to g2 and follow g2/a, which
    // makes b the fifth test.
    EXPECT_EQ(folder.Read("tester/kat/05.in"), "secret/g2/deeper/b\n");
    // Two notes are due, one for the default time limit and one for what the prm could not keep.
    // ASSERT guards the index used below.
    ASSERT_EQ(report.notes.size(), 2u);
    EXPECT_EQ(report.notes[1].rfind("не сохранено: ", 0), 0u) << report.notes[1];
    EXPECT_NE(report.notes[1].find("on_reject: break"), std::string::npos) << report.notes[1];
}

// The group files state only accept_score, so the min rule that makes them groups must come down
// from data/secret/testdata.yaml. No type is given in problem.yaml, and the legacy scores still
// set the points.
TEST(Kattis, GraderFlagsAreInheritedFromSecretsTestdata) {
    ImportFolder folder;
    folder.Write("kat/problem.yaml", "limits: {time_limit: 1}\n");
    WriteTest(folder, "secret/g1/a");
    WriteTest(folder, "secret/g2/a");
    WriteTest(folder, "secret/g2/b");
    folder.Write("kat/data/secret/testdata.yaml", "grader_flags: min\non_reject: continue\n");
    folder.Write("kat/data/secret/g1/testdata.yaml", "accept_score: 40\n");
    // Here the whole document is one flow mapping in braces, which has to be read like the block
    // form used for g1.
    folder.Write("kat/data/secret/g2/testdata.yaml", "{accept_score: 60}\n");
    std::string error;
    ASSERT_EQ(folder.Import("kat", "", false, nullptr, &error), kImported) << error;
    // The single test of g1 takes all 40 points; g2 splits 60 into 30 and 30. Group numbers go up
    // in the order of the folder names, 1 for g1 and 2 for g2.
    EXPECT_EQ(folder.Read("tester/kat.prm"),
              "3 1\ntask.in\ntask.out\n"
              "kat/01.in kat/01.ans 40 1\n"
              "kat/02.in kat/02.ans 30 2\n"
              "kat/03.in kat/03.ans 30 2\n"
              "exit_code strict\nclock cpu\nstdio yes\ngroups min\ncompare tokens-nocase\n");
}

// Tests that lie in secret without a subfolder form no group. Each is worth the full accept_score,
// so two tests give 5 and 5, not a share of 5, and with group 0 throughout the prm has no groups
// line at all.
TEST(Kattis, TestsDirectlyInSecretAreWorthItsAcceptScore) {
    ImportFolder folder;
    folder.Write("kat/problem.yaml", "type: scoring\nlimits: {time_limit: 1}\n");
    WriteTest(folder, "sample/1");
    WriteTest(folder, "secret/1");
    WriteTest(folder, "secret/2");
    folder.Write("kat/data/secret/testdata.yaml", "on_reject: continue\naccept_score: 5\n");
    std::string error;
    ASSERT_EQ(folder.Import("kat", "", false, nullptr, &error), kImported) << error;
    EXPECT_EQ(folder.Read("tester/kat.prm"),
              "3 1\ntask.in\ntask.out\n"
              "kat/01.in kat/01.ans 0 0\n"
              "kat/02.in kat/02.ans 5 0\n"
              "kat/03.in kat/03.ans 5 0\n"
              "exit_code strict\nclock cpu\nstdio yes\ncompare tokens-nocase\n");
}

// The smallest validator that compiles, for the tests that need one to be present but never run it
// on an output. 42 is the exit status for an accepted output, as in the fuller validator further
// down.
const char* const kValidatorSource = "int main() { return 42; }\n";

// Goes through packages that must be turned down. Besides the status, each check looks for the
// words that tell the user which file, key or value was at fault, since a bare refusal would not
// help to mend the package.
TEST(Kattis, WhatTheTesterCannotTakeIsRefused) {
    const struct {
        const char* label;
        const char* yaml;
        const char* expected;
    } cases[] = {
        {"an input without its answer", "name: x\n", "secret/3.ans"},
        {"interactive", "validation: custom interactive\n", "интерактивная задача"},
        {"a memory limit that is no number", "limits:\n  memory: lots\n", "limits.memory"},
    };
    for (const auto& c : cases) {
        ImportFolder folder;
        folder.Write("kat/problem.yaml", c.yaml);
        WriteTest(folder, "secret/1");
        // This input without an answer is written for each row, not just the first. The other two
        // rows thus also show that a fault in problem.yaml is still named when the tests are
        // faulty too.
        folder.Write("kat/data/secret/3.in", "3\n");
        std::string error;
        EXPECT_EQ(folder.Import("kat", "", false, nullptr, &error), kRefused) << c.label;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.label << ": " << error;
    }
    // Rules of a group's score the tester has none of: refused by name, never approximated.
    const struct {
        // These rows are tried both in secret itself and in a group below it, because a rule can
        // be stated at either level and must be refused at both. In the list form ignore_sample is
        // accepted and only max is named.
        const char* testdata;
        const char* expected;
    } grading[] = {
        {"grader_flags: avg\n", "grader_flags avg"},
        {"grader_flags: [ignore_sample, max]\n", "grader_flags max"},
        {"grader_flags: always_accept\n", "grader_flags always_accept"},
        {"grading: custom\n", "grading: custom"},
        {"reject_score: 1\n", "reject_score 1"},
        {"scoring: {score: 30, aggregation: min}\n", "scoring"},
    };
    for (const auto& c : grading) {
        for (const char* where :
             {"kat/data/secret/testdata.yaml", "kat/data/secret/g/testdata.yaml"}) {
            ImportFolder folder;
            folder.Write("kat/problem.yaml", "type: scoring\n");
            WriteTest(folder, "secret/g/1");
            folder.Write(where, c.testdata);
            std::string error;
            EXPECT_EQ(folder.Import("kat", "", false, nullptr, &error), kRefused) << c.testdata;
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
            // Adding 4 to the pointer skips the leading kat/, since the error gives the path
            // inside the package, from data/ on.
            EXPECT_NE(error.find(where + 4), std::string::npos) << error;  // the file, named
        }
    }
    // A validator its own build and run scripts make (BAPC's) is theirs, not
    // built as plain sources beside them nor left to the default comparison:
    // a build that fails refuses the import; a run alone is the program,
    // placed with its folder.
    for (const char* script : {"build", "run"}) {
        ImportFolder scripted;
        scripted.Write("kat/problem.yaml", "validation: custom\n");
        WriteTest(scripted, "secret/1");
        // A source that would compile on its own lies beside the script. If the importer built it
        // and ignored the script, the build case would be imported instead of refused, and the run
        // case would have no script in check.d.
        scripted.Write("kat/output_validators/bool/validate.cpp", kValidatorSource);
        // The same script serves both cases, but its status means different things: for build, 43
        // is a failed build and is quoted in the refusal; as run it is merely the validator's
        // body, copied without being executed for a verdict.
        scripted.WriteExecutable(std::string("kat/output_validators/bool/") + script,
                                 "#!/bin/sh\nexit 43\n");
        std::string refusal;
        const int imported = scripted.Import("kat", "", false, nullptr, &refusal);
        if (std::string(script) == "build") {
            EXPECT_EQ(imported, kRefused);
            EXPECT_NE(refusal.find("сценарий build не выполнился (код завершения 43)"),
                      std::string::npos)
                << refusal;
        } else {
            EXPECT_EQ(imported, kImported) << refusal;
            // The validator's folder is placed as check.d, and the file check is what the tester
            // starts; it must refer to check.d/run, or the copied script would never be reached.
            EXPECT_NE(scripted.Read("tester/kat/check.d/run").find("exit 43"), std::string::npos);
            EXPECT_NE(scripted.Read("tester/kat/check").find("check.d/run"), std::string::npos);
        }
    }
    // Several output validators: an output is right only when all accept it.
    ImportFolder several;
    several.Write("kat/problem.yaml", "validation: custom\n");
    WriteTest(several, "secret/1");
    several.Write("kat/output_validators/a.cpp", kValidatorSource);
    // One validator is a single file, the other a folder, and both forms count towards the number.
    // The message lists the folder b before the file a.
    several.Write("kat/output_validators/b/b.cpp", kValidatorSource);
    std::string both;
    EXPECT_EQ(several.Import("kat", "", false, nullptr, &both), kRefused);
    EXPECT_NE(both.find("2 программы проверки (b, a"), std::string::npos) << both;
    ImportFolder grouped;
    grouped.Write("kat/problem.yaml", "problem_format_version: 2025-09\ntype: scoring\n");
    WriteTest(grouped, "secret/g/1");
    // The key scoring belongs to the testdata.yaml of the 2023 draft. In a 2025-09 package the
    // same content in test_group.yaml is refused, with the group's file named.
    grouped.Write("kat/data/secret/g/test_group.yaml", "scoring: {score: 30}\n");
    std::string refusal;
    EXPECT_EQ(grouped.Import("kat", "", false, nullptr, &refusal), kRefused);
    EXPECT_NE(refusal.find("g/test_group.yaml"), std::string::npos) << refusal;
    // A data folder that holds only a readme gives no tests, and a package without tests is
    // refused instead of yielding a prm with a count of 0.
    ImportFolder empty;
    empty.Write("kat/problem.yaml", "name: x\n");
    empty.Write("kat/data/sample/readme.md", "none\n");
    std::string error;
    EXPECT_EQ(empty.Import("kat", "", false, nullptr, &error), kRefused);
    EXPECT_NE(error.find("нет тестов"), std::string::npos) << error;
}

// An output validator of Kattis's shape: it reads the judge's answer, the
// output on its standard input, and writes its judge message.
const char* const kValidator =
    "#include <fstream>\n#include <iostream>\n#include <string>\n"
    "int main(int argc, char* argv[]) {\n"
    "    if (argc < 4) return 1;\n"
    "    std::string answer, output;\n"
    "    std::ifstream(argv[2]) >> answer;\n"
    "    std::cin >> output;\n"
    "    std::ofstream(std::string(argv[3]) + \"/judgemessage.txt\") << output;\n"
    "    return output == answer ? 42 : 43;\n"
    "}\n";

// Beyond reading the prm, this test runs the built checker by hand, once on a right and once on a
// wrong output, to show that the arguments, standard input and exit status pass through it
// unchanged.
TEST(Kattis, TheOutputValidatorIsBuiltAsTheTasksCheckerInKattisStyle) {
    // In output_validators/NAME/ (one folder of several files), or as its own
    // file; the 2023 format's output_validator/ may hold the program's folder.
    for (const char* path : {"output_validators/cmp/cmp.cpp", "output_validators/cmp.cc",
                             "output_validator/cmp/cmp.cpp"}) {
        ImportFolder folder;
        folder.Write("kat/problem.yaml", "validation: custom\nlimits: {time_limit: 2}\n");
        folder.Write(std::string("kat/") + path, kValidator);
        // In the second and third layout this leaves a folder output_validators/cmp with nothing
        // but a README. It must not count as another validator, or the import would be refused for
        // having two.
        folder.Write("kat/output_validators/cmp/README", "a note\n");
        WriteTest(folder, "secret/1");
        packages::ImportReport report;
        std::string error;
        ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << path << error;
        // The message after the check is evaluated only when the check fails, that is when there
        // is at least one note, so notes[0] is not read from an empty list.
        EXPECT_TRUE(report.notes.empty()) << report.notes[0];
        EXPECT_NE(report.built.find(" с: проверка вывода cmp"), std::string::npos) << report.built;
        std::string prm = folder.Read("tester/kat.prm");
        // With a validator the checker lines replace the compare line altogether. Comparing to the
        // end of the text makes sure that no comparison is left beside them.
        EXPECT_EQ(prm.substr(prm.find("stdio yes\n")),
                  "stdio yes\nchecker kat/check\nchecker_style kattis\ngroups complete\n")
            << path;
        // The protocol: validator INPUT ANSWER FEEDBACK_DIR < OUTPUT.
        folder.Write("feedback/.keep", "");
        folder.Write("out", "secret/1 answer\n");
        std::string check = folder.Path("tester/kat/check");
        // A shell is needed for the input redirection. The argument after the command string
        // becomes $0, so the checker's path is passed without being spliced into the command and
        // may contain spaces. The relative paths rely on the run starting in the tester folder,
        // next to feedback and out.
        ProgramRun run =
            folder.Run({"/bin/sh", "-c", "\"$0\" kat/01.in kat/01.ans ../feedback < ../out", check},
                       folder.Tester());
        EXPECT_EQ(run.status, 42) << path;
        // The validator reads with >>, so it takes just the first word of the output and of the
        // answer. Both are secret/1, and the message holds that word without a newline.
        EXPECT_EQ(folder.Read("feedback/judgemessage.txt"), "secret/1");
        folder.Write("out", "wrong\n");
        run =
            folder.Run({"/bin/sh", "-c", "\"$0\" kat/01.in kat/01.ans ../feedback < ../out", check},
                       folder.Tester());
        EXPECT_EQ(run.status, 43) << path;
    }
}

// The undeclared name in the source must turn up in the error, which shows that the compiler's own
// message is handed on and not only the fact that the build failed.
TEST(Kattis, AnOutputValidatorThatDoesNotCompileRefusesTheImport) {
    ImportFolder folder;
    folder.Write("kat/problem.yaml", "validation: custom\n");
    folder.Write("kat/output_validators/v/v.cpp", "int main() { return missing; }\n");
    WriteTest(folder, "secret/1");
    std::string error;
    EXPECT_EQ(folder.Import("kat", "", false, nullptr, &error), kRefused);
    for (const char* part : {"проверка вывода v", "не компилируется", "missing"})
        EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
    // A refused import must leave no task description behind, or the tester could find a task
    // whose checker was never built.
    EXPECT_FALSE(folder.Exists("tester/kat.prm"));
}

// A missing validator is no reason to refuse: the task is imported without a checker line, and one
// note tells the user. The stated time limit keeps the note about the default time out of the
// count.
TEST(Kattis, ACustomValidationWithoutAValidatorIsNoted) {
    ImportFolder folder;
    folder.Write("kat/problem.yaml", "validation: custom\nlimits: {time_limit: 2}\n");
    WriteTest(folder, "secret/1");
    packages::ImportReport report;
    std::string error;
    ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << error;
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_NE(report.notes[0].find("но в задаче её нет"), std::string::npos) << report.notes[0];
    EXPECT_EQ(folder.Read("tester/kat.prm").find("checker"), std::string::npos);
}

}  // namespace

namespace {

// A scoring problem that states no points is no pass/fail task: legacy
// accept_score is 1 unless stated; the 2023 format's secret group is worth
// 100, shared by its test cases, the samples scoring nothing.
TEST(Kattis, AScoringProblemWithoutPointsHasTheFormatsDefaults) {
    // The tests column joins what follows .ans on each test line. A total of 100 over three secret
    // tests gives 34, 33 and 33, the spare point going to the first, while the pass-fail row
    // splits 100 over all four tests, the sample included, as 25 each in group 1.
    struct Case {
        const char* yaml;
        const char* tests;  // the test lines' points and groups
    } cases[] = {
        {"type: scoring\n", "0 0;1 0;1 0;1 0;"},
        {"problem_format_version: 2023-07-draft\ntype: scoring\n", "0 0;34 0;33 0;33 0;"},
        {"problem_format_version: 2023-07-draft\ntype: pass-fail\n", "25 1;25 1;25 1;25 1;"},
    };
    for (const Case& c : cases) {
        ImportFolder folder;
        folder.Write("kat/problem.yaml", std::string(c.yaml) + "limits: {time_limit: 1}\n");
        WriteTest(folder, "sample/1");
        for (const char* stem : {"secret/a", "secret/b", "secret/c"}) WriteTest(folder, stem);
        std::string error;
        ASSERT_EQ(folder.Import("kat", "", false, nullptr, &error), kImported) << error;
        std::string prm = folder.Read("tester/kat.prm"), lines;
        // Collects the points and group of every test line. The 5 skips the searched text, a dot,
        // three letters and a space, and the cut ends before the newline: from kat/01.ans 0 0 it
        // keeps 0 0. Starting the next search one character further on avoids finding the same
        // line again.
        for (size_t at = prm.find(".ans "); at != std::string::npos; at = prm.find(".ans ", at + 1))
            lines += prm.substr(at + 5, prm.find('\n', at) - at - 5) + ";";
        EXPECT_EQ(lines, c.tests) << c.yaml << prm;
        // The line groups complete must be present exactly when the problem is pass-fail, so both
        // sides are turned into booleans and compared; this covers its absence in the scoring rows
        // as well.
        EXPECT_EQ(prm.find("groups complete") != std::string::npos,
                  std::string(c.yaml).find("pass-fail") != std::string::npos)
            << prm;
    }
}

// A legacy scoring problem whose data/secret does not accept on any accepted
// group gives a rejected submission no score on Kattis: the note says so.
TEST(Kattis, AScoreKattisWouldNotCountIsNoted) {
    for (const char* flags : {"min", "min accept_if_any_accepted"}) {
        ImportFolder folder;
        folder.Write("kat/problem.yaml", "type: scoring\nlimits: {time_limit: 1}\n");
        // Setting ignore_sample for all of data settles the samples' side, leaving the flags of
        // data/secret as the only difference between the two rounds.
        folder.Write("kat/data/testdata.yaml", "grader_flags: ignore_sample\n");
        WriteTest(folder, "sample/1");
        folder.Write("kat/data/secret/testdata.yaml",
                     std::string("on_reject: continue\ngrader_flags: ") + flags + "\n");
        folder.Write("kat/data/secret/g1/testdata.yaml", "accept_score: 40\n");
        WriteTest(folder, "secret/g1/a");
        packages::ImportReport report;
        std::string error;
        ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << error;
        // Other notes may stand in the report, so all are searched for the flag's name instead of
        // relying on a position or a count.
        bool noted = false;
        for (const std::string& note : report.notes)
            noted = noted || note.find("accept_if_any_accepted") != std::string::npos;
        EXPECT_EQ(noted, std::string(flags) == "min") << flags;
    }
}

// The 2025 format's test_group.yaml: the default validator's flags from
// output_validator_args of data/secret; flags of one group alone, which the
// tester cannot give, refused by name.
TEST(Kattis, TheCurrentFormatsTestGroupFiles) {
    // Most rows here end in an import; the others in a refusal that must name the key. The newline
    // in the expected compare tokens matters, because without it the text compare tokens-nocase
    // would match too and the case_sensitive flag could be lost unnoticed.
    struct Case {
        const char* file;
        const char* content;
        const char* expected;  // in the tail, or in the refusal
        bool imported;
    } cases[] = {
        {"kat/data/secret/test_group.yaml", "output_validator_args: [case_sensitive]\n",
         "compare tokens\n", true},
        {"kat/data/test_group.yaml", "output_validator_args: [float_tolerance, '1e-6']\n",
         "tolerance_rel 1e-6\n", true},
        {"kat/data/secret/g/test_group.yaml", "output_validator_args: [case_sensitive]\n",
         "output_validator_args", false},
        // A pass-fail problem is accepted only when every test is: a
        // group's score changes nothing.
        {"kat/data/secret/g/test_group.yaml", "max_score: 30\n", "groups complete\n", true},
        {"kat/data/secret/test_group.yaml", "score_aggregation: min\n", "groups complete\n", true},
        {"kat/data/secret/g/test_group.yaml", "grader_flags: min\n", "groups complete\n", true},
        {"kat/data/secret/test_group.yaml", "static_validation: true\n", "static_validation",
         false},
    };
    for (const Case& c : cases) {
        ImportFolder folder;
        folder.Write("kat/problem.yaml",
                     "problem_format_version: 2025-09\nlimits: {time_limit: 1}\n");
        WriteTest(folder, "secret/g/1");
        folder.Write(c.file, c.content);
        std::string error;
        int imported = folder.Import("kat", "", false, nullptr, &error);
        EXPECT_EQ(imported, c.imported ? kImported : kRefused) << c.content << error;
        // One column serves both outcomes: an imported row is looked up in the generated prm, a
        // refused one in the error text.
        const std::string said = c.imported ? folder.Read("tester/kat.prm") : error;
        EXPECT_NE(said.find(c.expected), std::string::npos) << c.content << said;
    }
}

// Legacy samples score on Kattis unless data/ says ignore_sample; here they
// are worth nothing, and the note says so.
TEST(Kattis, SamplesKattisWouldScoreAreNoted) {
    for (const char* flags : {"", "grader_flags: ignore_sample\n"}) {
        ImportFolder folder;
        folder.Write("kat/problem.yaml", "type: scoring\nlimits: {time_limit: 1}\n");
        folder.Write("kat/data/secret/testdata.yaml", "grader_flags: accept_if_any_accepted\n");
        // The file is left out in the first round instead of being written empty, so that round
        // stands for a package which says nothing at all about its samples.
        if (*flags != '\0') folder.Write("kat/data/testdata.yaml", flags);
        WriteTest(folder, "sample/1");
        WriteTest(folder, "secret/1");
        packages::ImportReport report;
        std::string error;
        ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << error;
        bool noted = false;
        for (const std::string& note : report.notes)
            noted = noted || note.find("ignore_sample") != std::string::npos;
        EXPECT_EQ(noted, *flags == '\0') << flags;
        // The sample stays at 0 points in group 0 in both rounds: ignore_sample decides whether
        // there is a note, never what is written to the prm.
        EXPECT_NE(folder.Read("tester/kat.prm").find("kat/01.ans 0 0\n"), std::string::npos);
    }
}

// The current format's group rules the tester has none of, or a package
// that breaks the format's own rules: refused, naming the file and the key.
TEST(Kattis, CurrentGroupRulesTheTesterCannotKeepAreRefused) {
    // Rows differ in version because the keys do: accept_score, grader_flags and on_reject are
    // refused in the 2023 draft, as is max_score, and scoring is refused in 2025-09. The score of
    // 120 is over the 100 that the secret group is worth unless stated otherwise.
    struct Case {
        const char* version;
        const char* file;  // under kat/data/secret/
        const char* content;
        const char* expected;
    } cases[] = {
        {"2023-07-draft", "g/testdata.yaml", "scoring: {score: unbounded}\n", "unbounded"},
        {"2023-07-draft", "g/testdata.yaml", "scoring: {score: 120}\n", "больше наибольшего"},
        {"2023-07-draft", "g/testdata.yaml", "scoring: {aggregation: avg}\n", "avg"},
        {"2023-07-draft", "g/testdata.yaml", "accept_score: 5\n", "accept_score"},
        {"2023-07-draft", "g/testdata.yaml", "grader_flags: min\n", "grader_flags"},
        {"2023-07-draft", "testdata.yaml", "on_reject: continue\n", "on_reject"},
        {"2023-07-draft", "g/testdata.yaml", "max_score: 5\n", "max_score"},
        {"2025-09", "g/test_group.yaml", "scoring: {score: 5}\n", "scoring"},
        {"2025-09", "g/test_group.yaml", "static_validation_score: 5\n", "static_validation"},
        {"2025-09", "g/test_group.yaml", "score_aggregation: sum\n", "вложенности"},
        {"2025-09", "h/test_group.yaml", "require_pass: secret/g\n", "require-pass secret/g"},
        {"2025-09", "g/test_group.yaml", "require_pass: sample\n", "require-pass sample"},
        {"2025-09", "test_group.yaml", "score_aggregation: min\n", "aggregation min у secret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        ImportFolder folder;
        folder.Write("kat/problem.yaml", std::string("problem_format_version: ") + c.version +
                                             "\ntype: scoring\nlimits: {time_limit: 1}\n");
        // Two groups exist in each row, so that one group can name the other in require_pass and
        // secret has something to combine when it states score_aggregation itself.
        WriteTest(folder, "secret/g/1");
        WriteTest(folder, "secret/h/1");
        // h needs g, which takes the least of its tests.
        if (std::string(c.file).rfind("h/", 0) == 0)
            folder.Write("kat/data/secret/g/test_group.yaml", "score_aggregation: min\n");
        else
            WriteTest(folder, "secret/g/deeper/2");
        // Written after the common tree, so the row's file is the last thing added. In the other
        // rows g holds a nested folder, deeper, which is what the row with score_aggregation: sum
        // in g is refused for.
        folder.Write(std::string("kat/data/secret/") + c.file, c.content);
        std::string error;
        EXPECT_EQ(folder.Import("kat", "", false, nullptr, &error), kRefused);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// The samples of the current format: .interaction files and what
// data/sample/statement/ and download/ hold are shown or handed out, not
// judged; the .in and .ans pairs of data/sample are tests.
TEST(Kattis, CurrentSamplesShownOrDownloadedAreNoTests) {
    // Both types must treat the sample folder alike, so the same tree is imported twice with only
    // the type changed.
    for (const char* type : {"interactive", "pass-fail"}) {
        SCOPED_TRACE(type);
        ImportFolder folder;
        folder.Write("kat/problem.yaml", std::string("problem_format_version: 2023-07-draft\n"
                                                     "type: ") +
                                             type + "\nlimits: {time_limit: 1}\n");
        folder.Write("kat/output_validator/validate.cpp", kValidatorSource);
        WriteTest(folder, "sample/1");
        folder.Write("kat/data/sample/1.interaction", "< 1\n> 1\n");
        folder.Write("kat/data/sample/2.interaction", "< 2\n> 2\n");
        // This input has an .out beside it but no .ans. If the folder statement were searched for
        // tests, the input would lack its answer and the import would be refused, so success
        // already shows that it was passed over.
        folder.Write("kat/data/sample/statement/1.in", "1\n");
        folder.Write("kat/data/sample/statement/1.out", "1\n");
        folder.Write("kat/data/sample/download/testing_tool.py", "print(1)\n");
        WriteTest(folder, "secret/1");
        std::string error;
        ASSERT_EQ(folder.Import("kat", "", false, nullptr, &error), kImported) << error;
        // The map file ties the numbered tests to their source names, which the prm does not show.
        // It must list the sample pair and the secret pair and mention neither the statement
        // folder nor an .interaction file.
        std::string map = folder.Read("tester/kat.map");
        EXPECT_NE(map.find("sample/1.in"), std::string::npos) << map;
        EXPECT_NE(map.find("secret/1.in"), std::string::npos) << map;
        EXPECT_EQ(map.find("statement"), std::string::npos) << map;
        EXPECT_EQ(map.find("interaction"), std::string::npos) << map;
        // Two pairs were written as tests, so numbers 01 and 02 are taken and a third would mean
        // that a shown or downloaded file was counted.
        EXPECT_EQ(folder.Read("tester/kat.prm").find("kat/03"), std::string::npos);
    }
}

}  // namespace

namespace {

// Limits of the contest system's side, which never change a verdict the
// tester gives (the tester's compilers, a source's size, the validator's
// memory), are said in the note, not dropped silently.
TEST(Kattis, LimitsTheTesterDoesNotKeepAreNoted) {
    ImportFolder folder;
    folder.Write("kat/problem.yaml",
                 "problem_format_version: 2023-07-draft\n"
                 "limits: {time_limit: 1, code: 128, validation_memory: 1024}\n");
    WriteTest(folder, "secret/1");
    packages::ImportReport report;
    std::string error;
    ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << error;
    std::string notes;
    // The notes are joined before the search, so the test does not depend on whether the two
    // limits share one note or have one each.
    for (const std::string& note : report.notes) notes += note + "\n";
    EXPECT_NE(notes.find("limits.code 128"), std::string::npos) << notes;
    EXPECT_NE(notes.find("limits.validation_memory 1024"), std::string::npos) << notes;
    // Without a validator there is no validator's time to keep.
    EXPECT_EQ(folder.Read("tester/kat.prm").find("checker_time"), std::string::npos);
}

}  // namespace

namespace {

// submissions.yaml says what each submission must get: the verifier checks
// it, and the import's note says so (only when the package has one).
TEST(Kattis, SubmissionExpectationsAreLeftToTheVerifierAndSaid) {
    // The second round leaves submissions.yaml out and expects silence, which proves that the note
    // depends on the file and is not added to every import.
    for (bool stated : {true, false}) {
        ImportFolder folder;
        folder.Write("kat/problem.yaml",
                     "problem_format_version: 2023-07-draft\nlimits: {time_limit: 1}\n");
        WriteTest(folder, "secret/1");
        if (stated)
            folder.Write("kat/submissions/submissions.yaml", "accepted:\n  permitted: [AC]\n");
        packages::ImportReport report;
        std::string error;
        ASSERT_EQ(folder.Import("kat", "", false, &report, &error), kImported) << error;
        bool said = false;
        for (const std::string& note : report.notes)
            said = said || note.find("tarnwell-verify") != std::string::npos;
        EXPECT_EQ(said, stated);
    }
}

}  // namespace

namespace {

// type takes the format's words only, compatible ones only; submit-answer
// (answers, not programs) has no judging in the tester.
TEST(Kattis, ATypeTheTesterCannotJudgeIsRefusedByName) {
    // The refused rows cover a known type that cannot be judged, two types that exclude each
    // other, a misspelt word and a multi-pass problem. The conflicting pair is given as scoring,
    // pass-fail but named the other way round, so the message does not follow the package's order.
    struct Case {
        const char* type;
        const char* expected;  // "": imported
    } cases[] = {
        {"submit-answer", "type submit-answer"}, {"[scoring, pass-fail]", "pass-fail и scoring"},
        {"scorring", "type scorring"},           {"multi-pass", "многопроходная"},
        {"[interactive, scoring]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ImportFolder folder;
        folder.Write("kat/problem.yaml",
                     std::string("problem_format_version: 2023-07-draft\ntype: ") + c.type +
                         "\nlimits: {time_limit: 1}\n");
        // A validator is supplied for every type, so that no row can be refused for the lack of
        // one and the type alone decides.
        folder.Write("kat/output_validator/validate.cpp", kValidatorSource);
        WriteTest(folder, "secret/1");
        std::string error;
        const int imported = folder.Import("kat", "", false, nullptr, &error);
        EXPECT_EQ(imported, *c.expected == '\0' ? kImported : kRefused) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace

namespace {

// A test of the current format may give the submission arguments or files,
// or its validator flags of its own: the tester passes none of them, so the
// package is refused naming the test.
TEST(Kattis, ATestsArgumentsOrFilesAreRefusedByName) {
    // Arguments may come from a file of their own or from the key args in the test's yaml, and
    // both must lead to the same words in the refusal. Flags for the validator and a folder of
    // extra files are told apart from them.
    struct Case {
        const char* file;
        const char* content;  // "": a folder
        const char* expected;
    } cases[] = {
        {"kat/data/secret/1.args", "--fast\n", "аргументы командной строки"},
        {"kat/data/secret/1.yaml", "args: [--fast]\n", "аргументы командной строки"},
        {"kat/data/secret/1.files/data.txt", "x\n", "файлы теста"},
        {"kat/data/secret/1.yaml", "output_validator_args: [case_sensitive]\n", "флаги проверки"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ImportFolder folder;
        folder.Write("kat/problem.yaml",
                     "problem_format_version: 2023-07-draft\nlimits: {time_limit: 1}\n");
        WriteTest(folder, "secret/1");
        folder.Write(c.file, c.content);
        std::string error;
        EXPECT_EQ(folder.Import("kat", "", false, nullptr, &error), kRefused);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // The test is named by its input, whichever side file caused the refusal, so the user can
        // find the test even when the fault lies in 1.args or 1.files.
        EXPECT_NE(error.find("secret/1.in"), std::string::npos) << error;
    }
    // A test's .yaml of what it is for only (a description) is no bar.
    ImportFolder described;
    described.Write("kat/problem.yaml",
                    "problem_format_version: 2023-07-draft\nlimits: {time_limit: 1}\n");
    WriteTest(described, "secret/1");
    // Shows that a test's yaml is judged by its keys and not by its presence: the same path with
    // args or output_validator_args was refused above.
    described.Write("kat/data/secret/1.yaml", "description: the smallest case\n");
    std::string error;
    EXPECT_EQ(described.Import("kat", "", false, nullptr, &error), kImported) << error;
}

}  // namespace
