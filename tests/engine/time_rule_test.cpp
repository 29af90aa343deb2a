// The time rule in real runs of the scripted contestant, with the sandbox and
// without it: the CPU time of all the test's processes against the limit,
// the wall clock as the backstop against sleeping, `clock wall` keeping the
// wall clock against the limit, and the selective test's longer limit.
#include "engine/time_rule.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/run_fixture.h"
#include "engine/run_log.h"
#include "engine/verdicts.h"
#include "platform/process.h"

namespace engine {
void PrintTo(EndingClock clock, std::ostream* os) {
    *os << (clock == EndingClock::Cpu ? "cpu" : clock == EndingClock::Wall ? "wall" : "none");
}
}  // namespace engine

using engine::EndingClock;
using engine::MakeTimeRule;
using engine::TimeClock;
using engine::TimeRule;

namespace {

TEST(TimeRule, TheCpuRuleHasABackstopOfTwiceTheLimitAndASecond) {
    struct Case {
        TimeClock clock;
        long long limitMs;
        uint32_t cpuMs, wallMs;
    } cases[] = {
        {TimeClock::Cpu, 1000, 1000, 3000},
        {TimeClock::Cpu, 200, 200, 1400},
        {TimeClock::Wall, 1000, 1000, 1000},
        {TimeClock::Wall, 200, 200, 200},
        // A limit of nothing gives no time at all, as the wall rule did.
        {TimeClock::Cpu, 0, 0, 0},
        // Ten times the longest limit, doubled, still leaves an end to the wait.
        {TimeClock::Cpu, 10ll * 2147483647, 0xFFFFFFFEu, 0xFFFFFFFEu},
    };
    for (const Case& c : cases) {
        TimeRule rule = MakeTimeRule(c.clock, c.limitMs);
        SCOPED_TRACE(std::to_string(c.limitMs) + (c.clock == TimeClock::Cpu ? " cpu" : " wall"));
        EXPECT_EQ(rule.cpuMs, c.cpuMs);
        EXPECT_EQ(rule.wallMs, c.wallMs);
        EXPECT_NE(rule.wallMs, platform::kWaitInfinite);
    }
}

TEST(TimeRule, OnlyTheWallClockUnderTheWallRuleWithUnder5PercentOfCpuIsIdle) {
    const TimeRule wall = MakeTimeRule(TimeClock::Wall, 200);
    const TimeRule cpu = MakeTimeRule(TimeClock::Cpu, 200);
    struct Case {
        const TimeRule* rule;
        EndingClock ended;
        long long cpuMs;
        bool idle;
    } cases[] = {
        {&wall, EndingClock::Wall, 0, true},   {&wall, EndingClock::Wall, 9, true},
        {&wall, EndingClock::Wall, 10, false}, {&wall, EndingClock::Wall, -1, false},
        {&wall, EndingClock::Cpu, 0, false},   {&wall, EndingClock::None, 0, false},
        {&cpu, EndingClock::Wall, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::EndedIdle(*c.rule, c.ended, c.cpuMs), c.idle)
            << c.cpuMs << " ms, rule " << static_cast<int>(c.rule->clock) << ", ended by "
            << static_cast<int>(c.ended);
}

// A limit of 0.2 s: the CPU rule's backstop is 1.4 s.
constexpr long long kLimitMs = 200;
constexpr long long kBackstopMs = 1400;

struct ClockCase {
    const char* name;
    TimeClock clock;
    const char* input;
    int verdict;
    EndingClock endedBy;
    bool idle;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

const ClockCase kCases[] = {
    {"WorkWithinTheLimit", TimeClock::Cpu, "burn 50 1", 0, EndingClock::None, false},
    {"BusyPastTheLimitEndsByCpu", TimeClock::Cpu, "spin", 9, EndingClock::Cpu, false},
    // Each child alone is within the limit; together they are past it.
    {"ChildrenThatEndAreCharged", TimeClock::Cpu, "burn-children 4 120 1", 9, EndingClock::Cpu,
     false},
    {"ChildrenBusyWithoutEndAreStopped", TimeClock::Cpu, "burn-children 3 100000 1", 9,
     EndingClock::Cpu, false},
    {"ThreadsBusyWithoutEndAreStopped", TimeClock::Cpu, "burn-threads 3 100000 1", 9,
     EndingClock::Cpu, false},
    // Asleep past the limit but within the backstop, with no work to speak of.
    {"ASleepWithinTheBackstopIsOk", TimeClock::Cpu, "sleep-before-output 400 1", 0,
     EndingClock::None, false},
    {"ASleeperEndsAtTheBackstop", TimeClock::Cpu, "hang", 9, EndingClock::Wall, false},
    // The settings file's original rule: the same sleep is out of time.
    {"TheWallRuleEndsTheSameSleep", TimeClock::Wall, "sleep-before-output 400 1", 9,
     EndingClock::Wall, true},
    {"TheWallRuleLetsWorkWithinTheLimitPass", TimeClock::Wall, "burn 10 1", 0, EndingClock::None,
     false},
};

class Clock : public RunFixture, public ::testing::WithParamInterface<std::tuple<ClockCase, bool>> {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        doc.sandbox = std::get<1>(GetParam());
        doc.task.timeLimitMs = kLimitMs;
        doc.task.options.clock = std::get<0>(GetParam()).clock;
    }
};

TEST_P(Clock, TheVerdictAndTheClockThatEndedIt) {
    const ClockCase& c = std::get<0>(GetParam());
    AddTest(c.input, "1", 10, 1);
    view.Driver().OnTestAll();
    const engine::RunRecord& record = view.Driver().RunRecords()[0];
    EXPECT_EQ(record.verdict, c.verdict);
    EXPECT_EQ(record.endedBy, c.endedBy);
    EXPECT_EQ(record.idle, c.idle) << record.cpuMs << " ms of CPU";
    ASSERT_GE(record.cpuMs, 0) << "the CPU time is known";
    if (c.endedBy == EndingClock::Cpu) {
        EXPECT_GE(record.cpuMs, kLimitMs);
        EXPECT_LT(record.wallMs, kBackstopMs) << "ended by its CPU time, not at the backstop";
    }
    if (c.endedBy == EndingClock::Wall) {
        EXPECT_LT(record.cpuMs, kLimitMs);
        const long long wallLimit = c.clock == TimeClock::Cpu ? kBackstopMs : kLimitMs;
        EXPECT_GE(record.wallMs, wallLimit);
        EXPECT_LT(record.wallMs, wallLimit + 1000);
    }
    // The run log's line ends with both times, after the old form's four columns.
    const std::string line = LogLine(0);
    ASSERT_EQ(line.size(), 53u) << line;
    EXPECT_EQ(std::stoll(line.substr(33, 10)), record.cpuMs) << line;
    EXPECT_EQ(std::stoll(line.substr(43, 10)), record.wallMs) << line;
    EXPECT_EQ(platform::OpenProcessCount(), 0);
}

std::string ClockName(const ::testing::TestParamInfo<std::tuple<ClockCase, bool>>& info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) ? "Sandboxed" : "Plain");
}

INSTANTIATE_TEST_SUITE_P(Rule, Clock,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         ClockName);

class SelectiveClock : public RunFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        doc.sandbox = GetParam();
        doc.task.timeLimitMs = kLimitMs;
    }
};

// Ten times the limit, under the same rule: CPU time past the full run's
// limit passes, past the longer one it does not, and the backstop grows too.
TEST_P(SelectiveClock, TheSelectiveTestKeepsTheRuleOnItsLongerLimit) {
    AddTest("burn 400 1", "1", 10, 0);
    AddTest("spin", "1", 10, 0);
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, engine::kVerdictTimeLimit);
    EXPECT_EQ(view.Driver().RunRecords()[0].endedBy, EndingClock::Cpu);

    doc.selectedTest = 1;
    view.Driver().OnTestAll();
    view.Driver().ReleaseRun();
    EXPECT_EQ(view.Driver().RunTimeRule().cpuMs, 10 * kLimitMs);
    EXPECT_EQ(view.Driver().RunTimeRule().wallMs, 20 * kLimitMs + 1000);
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, engine::kVerdictOk);

    doc.selectedTest = 2;
    view.Driver().OnTestAll();
    view.Driver().ReleaseRun();
    const engine::RunRecord& spin = view.Driver().RunRecords()[1];
    EXPECT_EQ(spin.verdict, engine::kVerdictTimeLimit);
    EXPECT_EQ(spin.endedBy, EndingClock::Cpu);
    EXPECT_GE(spin.cpuMs, 10 * kLimitMs);
    EXPECT_LT(spin.wallMs, 20 * kLimitMs + 1000);
}

INSTANTIATE_TEST_SUITE_P(Rule, SelectiveClock, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Sandboxed" : "Plain";
                         });

}  // namespace
