// The time rule through the real tarnwell-run: which clock ended a test and
// both times in the JSON, under each test's line of the report and at the
// end of its run-log line; `clock wall` and a test it ended with almost no
// CPU time, which the report asks the jury to run again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_task.h"
#include "cli_text.h"

namespace {

// Three tests under a limit of 0.2 s and the task's clock: one that works
// within it, then second.
CliRun RunThree(CliTask& task, const std::string& second, const std::string& clock) {
    task.WriteTask({{"burn 20 1\n", "1\n"}, {second, "1\n"}, {"hang", "1\n"}});
    std::string settings = task.Read("task.prm").value_or("");
    task.Write("task.prm", "3 0.2" + settings.substr(settings.find('\n')) + clock);
    return task.RunTask(task.AddContestant(), {"--json", "r.json"});
}

struct Expected {
    const char* clock;  // nullptr: null
    bool lowCpu;
    const char* note;  // the line under the test's line; nullptr: none
};

void ExpectRun(const CliTask& task, const CliRun& run, const std::vector<Expected>& expected) {
    nlohmann::json json = ParseJson(task.Read("r.json").value_or(""));
    ASSERT_TRUE(json.is_object()) << run.err;
    std::vector<std::string> log = SplitLines(task.Read("Logfile.txt").value_or(""), "\r\n");
    ASSERT_EQ(log.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("test " + std::to_string(k + 1));
        const nlohmann::json& test = json["tests"][k];
        if (expected[k].clock == nullptr) {
            EXPECT_TRUE(test["clock"].is_null()) << test.dump();
        } else {
            EXPECT_EQ(test["clock"], expected[k].clock) << test.dump();
        }
        EXPECT_EQ(test["low_cpu"], expected[k].lowCpu) << test.dump();
        LogLine line = ParseLogLine(log[k]);
        ASSERT_TRUE(line.ok && line.timed) << log[k];
        EXPECT_EQ(line.cpuMs, test["cpu_ms"].get<long long>()) << log[k];
        EXPECT_EQ(line.wallMs, test["wall_ms"].get<long long>()) << log[k];
        const std::string number = "  " + std::to_string(k + 1) + "   0  ";
        size_t at = run.out.find("\n" + number);
        if (expected[k].note == nullptr) continue;
        ASSERT_NE(at, std::string::npos) << run.out;
        size_t below = run.out.find('\n', at + 1);
        const std::string note = std::string("\n         по ") + expected[k].note;
        EXPECT_EQ(run.out.compare(below, note.size(), note), 0) << run.out;
    }
}

TEST(Clock, TheCpuRuleSaysWhichClockEndedEachTestOutOfTime) {
    CliTask task;
    CliRun run = RunThree(task, "spin", "");
    EXPECT_EQ(
        WithoutClockNotes(run.out),
        "Программа contestant, задача task.prm\n  1   1  Ok!   \n  2   0  Превышен лимит времени\n"
        "  3   0  Превышен лимит времени\nСумма баллов = 1\n")
        << run.err;
    ExpectRun(task, run,
              {{nullptr, false, nullptr},
               {"cpu", false, "процессорному времени: "},
               {"wall", false, "реальному времени: "}});
    EXPECT_EQ(run.out.find("перезапустить"), std::string::npos) << run.out;
}

// The settings file's original rule: the wall clock against the limit; a
// test it ends with almost no CPU time is the machine's load or a program
// that waits, and the report says to run it again.
TEST(Clock, TheWallRuleSaysATestEndedWithAlmostNoCpuIsToRunAgain) {
    CliTask task;
    CliRun run = RunThree(task, "sleep-before-output 400 1\n", "clock wall\n");
    ExpectRun(task, run,
              {{nullptr, false, nullptr},
               {"wall", true, "реальному времени: "},
               {"wall", true, "реальному времени: "}});
    EXPECT_NE(run.out.find("процессор почти не работал: машина была занята или программа ждала, "
                           "тест стоит перезапустить\n"),
              std::string::npos)
        << run.out;
    nlohmann::json json = ParseJson(task.Read("r.json").value_or(""));
    EXPECT_LT(json["tests"][2]["wall_ms"].get<long long>(), 1400) << "ended at the limit itself";
}

}  // namespace
