// One program run in the box to its end, with the sandbox and without: its
// exit, its wall and CPU time, a stop asked for, and nothing of it left.
#include "engine/box_run.h"

#include <gtest/gtest.h>

#include <string>

#include "support/process_checks.h"
#include "support/temp_dir.h"

namespace {

// The parameter chooses the box: true opens it with the sandbox, false without. The test bodies
// are shared, so both ways of running must give the same results and the same words.
class BoxRunTest : public testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (GetParam()) {
            std::string error;
            // A fatal failure in SetUp makes gtest skip the test body, so nothing runs in a box
            // that did not open.
            ASSERT_TRUE(box.OpenNative(dir.Unslashed(), {}, {}, error)) << error;
        } else {
            box.OpenPlain(dir.Unslashed(), 0);
        }
    }
    void TearDown() override { box.Close(); }

    // The script goes to sh as one argument, so a test can use loops, background jobs and $$ in a
    // single string.
    engine::BoxRunEnd Sh(const std::string& script, uint32_t wallMs, uint32_t cpuMs = 0,
                         const engine::WaitHooks& hooks = {}) {
        platform::StartOptions options;
        options.cpuLimitMs = cpuMs;
        return box.RunNative({"/bin/sh", "-c", script}, options, wallMs, hooks);
    }

    // Declared before the box so that it is destroyed after it: the folder has to outlast the box
    // opened on it.
    TempDir dir{"box-run"};
    engine::BoxRun box;
};

TEST_P(BoxRunTest, AProgramEndsWithItsCodeAndItsTimes) {
    // A death by signal is given as 128 plus the signal number, so SIGSEGV (11) reads as 139,
    // while the description names the bare signal. $$ is the shell's own pid: the program of the
    // run itself dies, not a child whose end the shell would report.
    const struct {
        const char* script;
        uint32_t exitCode;
        bool succeeded;
        const char* described;
    } cases[] = {
        {"exit 0", 0, true, "код завершения 0"},
        {"exit 3", 3, false, "код завершения 3"},
        {"kill -SEGV $$", 128 + 11, false, "завершение по сигналу 11"},
    };
    for (const auto& c : cases) {
        engine::BoxRunEnd end = Sh(c.script, 10000);
        EXPECT_TRUE(end.started) << c.script;
        EXPECT_TRUE(end.inTime) << c.script;
        EXPECT_EQ(end.exitCode, c.exitCode) << c.script;
        EXPECT_EQ(end.Succeeded(), c.succeeded) << c.script;
        EXPECT_EQ(end.Described(10000), c.described) << c.script;
        EXPECT_GE(end.CpuMs(), 0) << c.script;
        EXPECT_FALSE(end.OutOfTime()) << c.script;
    }
}

// A program past its wall time is ended with what it started, at once.
TEST_P(BoxRunTest, PastItsWallTimeTheProgramAndItsChildrenEnd) {
    // "sleep 317" with the sandbox and "sleep 313" without, so that a process left by one variant
    // is not found by the other. Both last far longer than the limit.
    const std::string marker = "sleep 31" + std::to_string(GetParam() ? 7 : 3);
    // One sleep in the background and one in the foreground: ending just the shell would leave the
    // background one alive.
    engine::BoxRunEnd end = Sh(marker + " & " + marker, 300);
    EXPECT_FALSE(end.inTime);
    EXPECT_TRUE(end.OutOfTime());
    EXPECT_FALSE(end.Succeeded());
    EXPECT_GE(end.wallMs, 300);
    // A wide bound for a loaded machine, yet far below the 313 seconds the sleep would take by
    // itself.
    EXPECT_LT(end.wallMs, 20000);
    EXPECT_EQ(end.Described(300), "превышено время 0.3 с");
    EXPECT_TRUE(Within(std::chrono::seconds(5), [&] {
        return ProcessesMentioning(marker).empty();
    })) << "a child outlived the run";
}

TEST_P(BoxRunTest, PastItsCpuTimeTheProgramEnds) {
    // The loop burns CPU without pause, so the 300 ms of CPU run out long before the 60 s of wall
    // time.
    engine::BoxRunEnd end = Sh("while :; do :; done", 60000, 300);
    EXPECT_TRUE(end.usage.cpuExceeded);
    EXPECT_FALSE(end.inTime);
    EXPECT_TRUE(end.OutOfTime());
    // Set under the 300 ms limit to allow for a measured time that falls a little short of it.
    EXPECT_GE(end.CpuMs(), 250);
    EXPECT_LT(end.wallMs, 30000) << "the CPU limit, not the wall, ended it";
    // Described is given the limit to print, here the CPU limit and not the wall limit: 300 ms
    // becomes 0.3 s.
    EXPECT_EQ(end.Described(300), "процессорное время больше 0.3 с");
}

// The one wait asks between slices whether to stop, and waits each slice as asked.
TEST_P(BoxRunTest, AStopEndsTheWaitAndTheProgram) {
    int asked = 0, slices = 0;
    engine::WaitHooks hooks;
    hooks.sliceMs = 10;
    // False three times, then true. The question comes before the slice: asks 1 to 3 are followed
    // by a wait, ask 4 ends the run, hence 4 asks and 3 slices below.
    hooks.stop = [&] { return ++asked > 3; };
    // The hook does the waiting itself and must return the result of Wait, which is how the loop
    // learns whether the program has ended.
    hooks.slice = [&](platform::Process& program, uint32_t ms) {
        ++slices;
        return program.Wait(ms);
    };
    // With no wall limit and a sleep of 3119 seconds, the stop is what ends this run.
    engine::BoxRunEnd end = Sh("sleep 3119", platform::kWaitInfinite, 0, hooks);
    EXPECT_TRUE(end.stopped);
    EXPECT_FALSE(end.inTime);
    EXPECT_FALSE(end.Succeeded());
    EXPECT_FALSE(end.OutOfTime()) << "a stop is not the program's time";
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(slices, 3);
    EXPECT_LT(end.wallMs, 3000);
    EXPECT_TRUE(
        Within(std::chrono::seconds(5), [&] { return ProcessesMentioning("sleep 3119").empty(); }));
}

TEST_P(BoxRunTest, AProgramThatCannotStartIsSaidSo) {
    platform::StartOptions options;
    // Called without Sh on purpose: the shell would start well and turn the missing file into an
    // ordinary exit code.
    engine::BoxRunEnd end = box.RunNative({dir.Path("missing")}, options, 1000);
    EXPECT_FALSE(end.started);
    // Why: the error's words (plain) or the box's step (sandboxed).
    EXPECT_EQ(end.Described(1000).rfind("запуск не удался: ", 0), 0u) << end.Described(1000);
    EXPECT_FALSE(end.notStarted.empty());
    // The box takes the next program.
    EXPECT_TRUE(Sh("exit 0", 10000).Succeeded());
}

// The generator gives the two variants readable names, so a failure shows at once which box it
// came from.
INSTANTIATE_TEST_SUITE_P(Box, BoxRunTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Sandboxed") : std::string("Plain");
                         });

}  // namespace
