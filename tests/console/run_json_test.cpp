// The results of a run as JSON: tarnwell-run's --json document byte for byte
// (its fields' names, order, nulls and lines), a contest record's tests and
// groups, and both read back as contest mode reads them.
#include "console/run_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "contest/job_record.h"

namespace {

console::TestEntry Judged() {
    console::TestEntry test;
    test.number = 7;
    test.verdict = 16;
    test.message = "Частичное решение";
    test.points = 4;
    test.group = 2;
    test.wallMs = 35;
    test.cpuMs = 12;
    test.memoryKb = 2048;
    test.exitCode = 0;
    test.comment = "points \"4\"";
    test.stderrText = "line\n\x01";
    test.clock = "wall";
    test.lowCpu = true;
    return test;
}

// What is unknown or absent: no verdict, no usage figures, no program and,
// for tarnwell-run, no checker.
console::TestEntry Skipped() {
    console::TestEntry test;
    test.number = 1;
    test.commented = false;
    test.comment = "not shown";
    return test;
}

console::GroupEntry Group(int group, const char* reason) {
    console::GroupEntry entry;
    entry.group = group;
    entry.policy = "complete";
    entry.reason = reason;
    return entry;
}

console::GroupEntry Incomplete() {
    console::GroupEntry group = Group(2, "incomplete");
    group.worth = 10;
    group.test = 7;
    return group;
}

TEST(RunJson, TheRunDocumentHasATestOrAGroupALine) {
    console::RunResults run;
    run.program = "sol.py";
    run.haveSum = true;
    run.sum = 4;
    run.tests = {Judged(), Skipped()};
    run.groups = {Incomplete(), Group(3, "needs")};
    run.groups[1].needsGroup = 2;
    EXPECT_EQ(console::RunJsonText(run),
              "{\n"
              "  \"program\": \"sol.py\",\n"
              "  \"sum\": 4,\n"
              "  \"stopped\": null,\n"
              "  \"memory\": \"group\",\n"
              "  \"tests\": [\n"
              "    {\"number\": 7, \"verdict\": 16, \"message\": \"Частичное решение\", "
              "\"points\": 4, \"group\": 2, \"wall_ms\": 35, \"cpu_ms\": 12, "
              "\"memory_kb\": 2048, \"exit_code\": 0, \"comment\": \"points \\\"4\\\"\", "
              "\"stderr\": \"line\\u000a\\u0001\", \"clock\": \"wall\", "
              "\"low_cpu\": true},\n"  // each control character by its code
              "    {\"number\": 1, \"verdict\": null, \"message\": \"\", \"points\": 0, "
              "\"group\": 0, \"wall_ms\": 0, \"cpu_ms\": null, \"memory_kb\": null, "
              "\"exit_code\": null, \"comment\": null, \"stderr\": \"\", \"clock\": null, "
              "\"low_cpu\": false}\n"
              "  ],\n"
              "  \"groups\": [\n"
              "    {\"group\": 2, \"policy\": \"complete\", \"worth\": 10, \"points\": 0, "
              "\"full\": false, \"reason\": \"incomplete\", \"test\": 7, \"needs_group\": null},\n"
              "    {\"group\": 3, \"policy\": \"complete\", \"worth\": 0, \"points\": 0, "
              "\"full\": false, \"reason\": \"needs\", \"test\": null, \"needs_group\": 2}\n"
              "  ]\n"
              "}\n");
}

// A run that did not reach every test has no sum and no groups; one the
// sandbox stopped says why.
TEST(RunJson, ARunCutShortHasNoSumAndNoGroups) {
    console::RunResults run;
    run.program = "a";
    run.stopped = "песочница";
    run.memorySampled = true;
    run.groups = {Incomplete()};
    EXPECT_EQ(console::RunJsonText(run),
              "{\n  \"program\": \"a\",\n  \"sum\": null,\n  \"stopped\": \"песочница\",\n"
              "  \"memory\": \"sampled\",\n  \"tests\": []\n}\n");
}

// Contest mode reads the document back into the same entries: the groups
// come as entries, not as text to parse again.
TEST(RunJson, TheRunDocumentReadsBackWhole) {
    console::RunResults run;
    run.haveSum = true;
    run.sum = 4;
    run.tests = {Judged()};
    run.groups = {Incomplete()};
    console::RunResults read;
    ASSERT_TRUE(console::ReadRunJson(console::RunJsonText(run), read));
    EXPECT_TRUE(read.haveSum);
    EXPECT_EQ(read.sum, 4);
    ASSERT_EQ(read.tests.size(), 1u);
    EXPECT_EQ(read.tests[0].stderrText, "line\n\x01");
    EXPECT_EQ(read.tests[0].comment, "points \"4\"");
    EXPECT_EQ(read.tests[0].clock, "wall");
    ASSERT_EQ(read.groups.size(), 1u);
    EXPECT_EQ(console::GroupJson(read.groups[0]), console::GroupJson(Incomplete()));
    for (const char* bad : {"", "[]", "{\"sum\": 1}", "{\"tests\": {}}", "{\"tests\": [1]}"})
        EXPECT_FALSE(console::ReadRunJson(bad, read)) << bad;
}

// A contest record holds the same fields in the same order, with the
// comment as text even when the run had none.
TEST(RunJson, AContestRecordWritesTheSameFields) {
    console::TestEntry skipped;
    skipped.number = 2;
    nlohmann::ordered_json tests = console::TestsJson({Judged(), skipped});
    EXPECT_EQ(tests[0], console::TestJson(Judged()));
    EXPECT_EQ(tests[1].dump(),
              "{\"number\":2,\"verdict\":null,\"message\":\"\",\"points\":0,\"group\":0,"
              "\"wall_ms\":0,\"cpu_ms\":null,\"memory_kb\":null,\"exit_code\":null,"
              "\"comment\":\"\",\"stderr\":\"\",\"clock\":null,\"low_cpu\":false}");
}

// A record read back keeps the clock that ended a test, the word on its CPU
// time and the groups, as the standings and a rerun read them.
TEST(RunJson, AContestRecordReadBackKeepsTheClockAndTheGroups) {
    contest::JobRecord record;
    record.key = "k";
    console::TestEntry cpu = Judged();
    cpu.clock = "cpu";
    cpu.lowCpu = false;
    record.tests = {Judged(), cpu, console::TestEntry{}};
    record.groups = {Incomplete()};
    contest::JobRecord read;
    ASSERT_TRUE(contest::RecordFromJson(contest::RecordToJson(record), read));
    ASSERT_EQ(read.tests.size(), 3u);
    EXPECT_EQ(read.tests[0].clock, "wall");
    EXPECT_TRUE(read.tests[0].lowCpu);
    EXPECT_EQ(read.tests[1].clock, "cpu");
    EXPECT_FALSE(read.tests[1].lowCpu);
    EXPECT_EQ(read.tests[2].clock, "");
    EXPECT_FALSE(read.tests[2].lowCpu);
    EXPECT_EQ(console::GroupsJson(read.groups), console::GroupsJson(record.groups));
}

}  // namespace
