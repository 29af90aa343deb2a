// A run stopped by the user between the slices of a wait: the program and
// everything it started end, and the run ends as at "No" to a missing test.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/run_fixture.h"
#include "platform/process.h"

namespace {

// A view that the test tells when the user asks for a stop.
class StoppingView : public FakeView {
  public:
    using FakeView::FakeView;
    std::function<bool()> stopWhen = [] { return false; };
    int asks = 0;

  protected:
    bool RunStopRequested() override {
        ++asks;
        return stopWhen();
    }
};

// Processes whose program file is path, the sandbox's included.
int ProcessesOf(const std::string& path) {
    int count = 0;
    const std::filesystem::path program = std::filesystem::canonical(path);
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::error_code error;
        const auto exe = std::filesystem::read_symlink(entry.path() / "exe", error);
        if (!error && exe == program) ++count;
    }
    return count;
}

class StopTest : public RunFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        RunFixture::SetUp();
        doc.sandbox = GetParam();
        stopper.Driver().SetCopyRetryMs(1);
    }
    StoppingView stopper{doc};
};

TEST_P(StopTest, EndsTheProgramWithWhatItStartedAndTheRunAsNo) {
    AddTest("echo 1", "1", 5, 1);
    AddTest("spawn", "1", 5, 1);  // never ends, and neither does its child
    AddTest("echo 1", "1", 5, 1);
    doc.task.timeLimitMs = 60000;  // a stop that failed would end as a time-out
    const std::string childStarted = dir.Path("work/child.pid");
    int runningAtStop = 0;
    // The work folder lies in the box's memory while the run goes on: the
    // sign that the child runs is the child itself.
    stopper.stopWhen = [&] {
        if (!std::filesystem::exists(childStarted) && ProcessesOf(doc.programPath) < 2)
            return false;
        runningAtStop = ProcessesOf(doc.programPath);
        return true;
    };
    stopper.Driver().OnTestAll();

    EXPECT_TRUE(stopper.Driver().RunStopped());
    EXPECT_EQ(runningAtStop, 2);  // the program and its child, as seen here
    EXPECT_EQ(ProcessesOf(doc.programPath), 0);
    EXPECT_EQ(platform::OpenProcessCount(), 0);
    // The report so far stays, with a line that says where the run was
    // stopped; the stopped test and those after it get nothing.
    ASSERT_EQ(stopper.texts.size(), 2u);
    EXPECT_EQ(stopper.text_, "contestant\n  1   5  Ok!   \n" +
                                 Cp("Тестирование остановлено на тесте 2, баллы за пройденные "
                                    "тесты: 5"));
    EXPECT_EQ(stopper.Driver().RunRecords()[1].verdict, -1);
    EXPECT_EQ(stopper.Driver().RunRecords()[2].verdict, -1);
    EXPECT_EQ(doc.results[1].number, 2);
    EXPECT_EQ(doc.results[1].points, 0);
    EXPECT_FALSE(stopper.Driver().GroupFailed()[1]);
    ASSERT_FALSE(stopper.messages.empty());  // a notice of what the kernel lacks may come first
    EXPECT_EQ(stopper.messages.back(), Cp("Сохранить содержимое окна?"));
    EXPECT_EQ(stopper.progress.back(), "pos 0");
    // Logged as a wait that the program outlived.
    EXPECT_EQ(LogLine(1).substr(0, 23), " 2        258       259");
    EXPECT_EQ(LogLine(2), "");
    EXPECT_FALSE(dir.Exists("work/task.out"));

    // The next run starts afresh.
    stopper.stopWhen = [] { return false; };
    std::filesystem::remove(childStarted);  // handed back with the folder, in the box
    doc.task.testCount = 1;
    stopper.Driver().OnTestAll();
    EXPECT_FALSE(stopper.Driver().RunStopped());
    EXPECT_EQ(stopper.Driver().RunRecords()[0].verdict, 0);
}

INSTANTIATE_TEST_SUITE_P(Sandbox, StopTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

using WaitSliceTest = RunFixture;

// Every wait asks at least once, a long one between slices, and its time
// limit holds as before.
TEST_F(WaitSliceTest, AWaitAsksBetweenSlicesAndKeepsItsLimit) {
    StoppingView counter{doc};
    AddTest("echo 1", "1", 5, 0);
    counter.Driver().OnTestAll();
    EXPECT_GE(counter.asks, 1);

    doc.task.testCount = 0;
    doc.task.timeLimitMs = 1000;
    AddTest("hang", "1", 5, 0);
    counter.asks = 0;
    doc.selectedTest = 0;
    counter.Driver().OnTestAll();
    EXPECT_EQ(counter.Driver().RunRecords()[0].verdict, 9);
    EXPECT_FALSE(counter.Driver().RunStopped());
    EXPECT_GE(counter.asks, 25);  // 1 s in slices of 20 ms
}

}  // namespace
