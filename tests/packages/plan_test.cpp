// The task made to fit the tester: points, time, names and counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/limits.h"
#include "engine/task_options.h"
#include "engine/time_limit.h"
#include "packages/points.h"
#include "packages/settings_plan.h"

using packages::MakePlainName;
using packages::PackageTask;
using packages::PlanSettings;
using packages::SpreadPoints;
using packages::TaskPlan;
using packages::TimeLimitMs;

namespace {

PackageTask TaskOf(int tests) {
    PackageTask task;
    packages::PackageTest test;
    test.input = "in";
    test.answer = "ans";
    for (int k = 0; k < tests; ++k) task.tests.push_back(test);
    return task;
}

// The settings file's tail as it is written, each line ending in ';'.
std::string Tail(const TaskPlan& plan) {
    std::string tail = engine::OptionsTailText(plan.settings.options);
    std::replace(tail.begin(), tail.end(), '\n', ';');
    return tail;
}

TEST(Plan, PointsSpreadSumToTheirTotalTheFirstTestsGettingTheRemainder) {
    const struct {
        int total, count;
        std::vector<int> points;
    } cases[] = {
        {100, 3, {34, 33, 33}}, {100, 7, {15, 15, 14, 14, 14, 14, 14}},
        {100, 1, {100}},        {7, 3, {3, 2, 2}},
        {2, 4, {1, 1, 0, 0}},   {0, 2, {0, 0}},
        {100, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpreadPoints(c.total, c.count), c.points) << c.total << " over " << c.count;
    for (int count = 1; count <= 100; ++count) {
        std::vector<int> points = SpreadPoints(100, count);
        EXPECT_EQ(std::accumulate(points.begin(), points.end(), 0), 100) << count;
        EXPECT_LE(points.front() - points.back(), 1) << count;
    }
}

TEST(Plan, TheTimeLimitIsKeptToTheMillisecondAndWrittenWithItsFraction) {
    const struct {
        long long ms;
        long long kept;
        const char* written;
    } cases[] = {
        {packages::kNotStated, 1000, "1"},
        {0, 1, "0.001"},
        {1, 1, "0.001"},
        {999, 999, "0.999"},
        {1000, 1000, "1"},
        {1001, 1001, "1.001"},
        {1500, 1500, "1.5"},
        {2250, 2250, "2.25"},
        {10000, 10000, "10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeLimitMs(c.ms), c.kept) << c.ms;
        EXPECT_EQ(engine::TimeLimitText(TimeLimitMs(c.ms)), c.written) << c.ms;
    }
}

TEST(Plan, DefaultNamesAreMadePlain) {
    const std::pair<const char*, const char*> cases[] = {
        {"aplusb", "aplusb"}, {"a+b", "a_b"}, {"My Task (2)", "My_Task_2"}, {"--x--", "--x--"},
        {"задача-1", "-1"},   {"...", ""},    {"snake_case", "snake_case"},
    };
    for (const auto& [name, plain] : cases) {
        EXPECT_EQ(MakePlainName(name), plain) << name;
        EXPECT_EQ(packages::IsPlainName(name), std::string(name) == plain) << name;
    }
}

TEST(Plan, NamesLongerThanTheReaderTakesAreRefused) {
    // NAME/01.ans for up to 99 tests, NAME/100.ans for 100.
    const struct {
        int tests;
        size_t nameLength;
        bool accepted;
    } cases[] = {
        {1, 17, true}, {1, 18, false}, {99, 17, true}, {100, 16, true}, {100, 17, false},
    };
    for (const auto& c : cases) {
        TaskPlan plan;
        std::string error;
        bool planned = PlanSettings(TaskOf(c.tests), std::string(c.nameLength, 'n'), plan, error);
        EXPECT_EQ(planned, c.accepted) << c.tests << " tests, name of " << c.nameLength;
        if (!planned) {
            EXPECT_NE(error.find("тестер читает имена не длиннее 24"), std::string::npos) << error;
            continue;
        }
        for (const auto& test : plan.settings.tests) {
            EXPECT_LE(test.answer.size(), 24u) << test.answer;
            EXPECT_LE(test.input.size(), 24u) << test.input;
        }
    }
}

TEST(Plan, TheTestersLimitsOnTestsAndGroups) {
    TaskPlan plan;
    std::string error;
    EXPECT_TRUE(PlanSettings(TaskOf(100), "t", plan, error)) << error;
    EXPECT_EQ(plan.settings.tests.back().input, "t/100.in");
    EXPECT_EQ(plan.settings.tests.front().answer, "t/001.ans");

    const int over = engine::MAX_TESTS + 1;
    EXPECT_FALSE(PlanSettings(TaskOf(over), "t", plan, error));
    EXPECT_NE(error.find("тестов: " + std::to_string(over)), std::string::npos) << error;
    EXPECT_NE(error.find("не больше " + std::to_string(engine::MAX_TESTS)), std::string::npos)
        << error;

    EXPECT_FALSE(PlanSettings(TaskOf(0), "t", plan, error));
    EXPECT_NE(error.find("нет тестов"), std::string::npos) << error;

    // As many groups as the package has: beyond 9, the tail says how many.
    for (int groups : {9, 10, 1000}) {
        PackageTask task = TaskOf(groups);
        for (int k = 0; k < groups; ++k) {
            task.tests[k].group = "g" + std::to_string(k);
            task.tests[k].points = 10;
        }
        ASSERT_TRUE(PlanSettings(task, "t", plan, error)) << groups << " groups: " << error;
        EXPECT_EQ(plan.settings.tests.back().group, groups);
        EXPECT_EQ(plan.groups, groups);
        EXPECT_EQ(
            Tail(plan).find("group_count " + std::to_string(groups) + ";") != std::string::npos,
            groups > 9)
            << Tail(plan);
    }
}

TEST(Plan, OptionsOfTheTail) {
    PackageTask task = TaskOf(1);
    task.inputFile = "a.in";
    task.outputFile = "a.out";
    TaskPlan plan;
    std::string error;
    ASSERT_TRUE(PlanSettings(task, "t", plan, error)) << error;
    // Every imported task judges exit codes as its package's system does;
    // one without points is all or nothing.
    EXPECT_EQ(Tail(plan), "exit_code strict;clock cpu;groups complete;");

    task.memoryMiB = 0;  // a limit below a MiB is one MiB, never "no limit"
    task.outputFile.clear();
    task.checker = "/pkg/check";
    ASSERT_TRUE(PlanSettings(task, "t", plan, error)) << error;
    EXPECT_EQ(Tail(plan),
              "exit_code strict;clock cpu;memory 1;stdio yes;checker t/check;groups complete;");
    EXPECT_EQ(plan.settings.outputName, "task.out");
    EXPECT_EQ(plan.checkerSource, "/pkg/check");
}

}  // namespace

namespace {

PackageTask GroupedTask(const std::vector<std::string>& groups) {
    PackageTask task = TaskOf(static_cast<int>(groups.size()));
    for (size_t k = 0; k < groups.size(); ++k) {
        task.tests[k].group = groups[k];
        task.tests[k].points = 10;
    }
    return task;
}

TEST(Plan, ScoringRulesBecomeOptionsOfTheTail) {
    struct Case {
        const char* label;
        PackageTask task;
        const char* tail;
    };
    std::vector<Case> cases;
    {
        PackageTask task = GroupedTask({"a", "b", "b"});
        task.groupPolicy = packages::GroupPolicy::Complete;
        task.groups = {{"a", packages::kNotStated, true, {}},
                       {"b", packages::kNotStated, true, {"a"}}};
        cases.push_back({"complete groups, one needs another", task,
                         "exit_code strict;clock cpu;stdio yes;groups complete;needs 2:1;"});
    }
    {
        PackageTask task = GroupedTask({"a", "b"});
        task.groupPolicy = packages::GroupPolicy::Min;
        cases.push_back({"Kattis's min", task, "exit_code strict;clock cpu;stdio yes;groups min;"});
    }
    {
        PackageTask task = GroupedTask({"", ""});
        task.groupPolicy = packages::GroupPolicy::Complete;
        cases.push_back({"a policy without groups says nothing", task,
                         "exit_code strict;clock cpu;stdio yes;"});
    }
    {
        PackageTask task = GroupedTask({""});
        task.checker = "/pkg/v";
        task.checkerStyle = packages::CheckerStyle::Kattis;
        task.compare = "tokens-nocase";  // a checker of its own: no comparison
        cases.push_back(
            {"a Kattis validator", task,
             "exit_code strict;clock cpu;stdio yes;checker t/check;checker_style kattis;"});
    }
    {
        PackageTask task = GroupedTask({""});
        task.checker = "/pkg/check";
        task.checkerPoints = engine::PointsMode::Absolute;
        cases.push_back({"absolute points", task,
                         "exit_code strict;clock cpu;stdio yes;checker t/check;points absolute;"});
    }
    {
        PackageTask task = GroupedTask({""});
        task.compare = "tokens";
        task.toleranceRel = "1e-9";
        cases.push_back(
            {"tokens, a relative tolerance", task,
             "exit_code strict;clock cpu;stdio yes;compare tokens;tolerance_rel 1e-9;"});
    }
    for (const Case& c : cases) {
        TaskPlan plan;
        std::string error;
        ASSERT_TRUE(PlanSettings(c.task, "t", plan, error)) << c.label << ": " << error;
        EXPECT_EQ(Tail(plan), c.tail) << c.label;
    }
}

}  // namespace
