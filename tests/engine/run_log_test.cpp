// The run log's lines: each in the file as soon as it is written, on the disk
// at most a second later while the run goes on, and all of them at Close.
#include "engine/run_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"

namespace {

using engine::RunLog;
using std::chrono::milliseconds;

RunLog::Clock::time_point fakeNow{};
RunLog::Clock::time_point FakeNow() { return fakeNow; }

struct Line {
    int atMs;     // since the log was opened
    bool synced;  // every line so far is on the disk after this one
};

void ExpectSyncs(const std::vector<Line>& lines) {
    TempDir dir;
    const std::string path = dir.Path("Logfile.txt");
    const RunLog::Clock::time_point opened = RunLog::Clock::now();
    fakeNow = opened;
    RunLog log(&FakeNow);
    ASSERT_TRUE(log.Open(path));
    std::string expected;
    int number = 0;
    for (const Line& line : lines) {
        fakeNow = opened + milliseconds(line.atMs);
        ASSERT_TRUE(log.WriteLine(++number, platform::WaitResult::Ended, 0, 0));
        expected += RunLog::FormatLine(number, platform::WaitResult::Ended, 0, 0);
        EXPECT_EQ(ReadFile(path).value_or(""), expected) << "in the file at once";
        EXPECT_EQ(log.Synced(), line.synced) << "line " << number << " at " << line.atMs << " ms";
    }
    EXPECT_TRUE(log.Close());
    EXPECT_FALSE(log.IsOpen());
    EXPECT_TRUE(log.Synced());
    EXPECT_EQ(ReadFile(path).value_or(""), expected);
}

TEST(RunLogSync, AtMostOnceASecondWhileTheRunGoesOn) {
    ExpectSyncs({{0, false},
                 {100, false},
                 {999, false},
                 {1000, true},
                 {1500, false},
                 {1999, false},
                 {2000, true},
                 {2500, false}});
}

TEST(RunLogSync, ALineAfterALongTestIsSyncedAtOnce) {
    ExpectSyncs({{5000, true}, {5001, false}, {9000, true}});
}

TEST(RunLogSync, CloseWithoutLinesOrWhenClosedSucceeds) {
    TempDir dir;
    RunLog log;
    EXPECT_TRUE(log.Close());
    ASSERT_TRUE(log.Open(dir.Path("Logfile.txt")));
    EXPECT_TRUE(log.Close());
    EXPECT_FALSE(log.WriteLine(1, platform::WaitResult::Ended, 0, 0));
    EXPECT_EQ(ReadFile(dir.Path("Logfile.txt")).value_or("missing"), "");
}

}  // namespace
