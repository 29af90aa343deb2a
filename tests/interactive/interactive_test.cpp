// Interactive tasks through the real tarnwell-run: the guessing game's
// interactors in both conventions against right, wrong, slow, silent,
// flooding, quitting and crashing programs, and hostile interactors. Each
// case says whose verdict a contestant would think fair.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "console/exit_status.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace {

std::string Fixture(const std::string& name) {
    return std::string(TARNWELL_INTERACTIVE_DIR) + "/" + name;
}

struct Case {
    const char* program;
    const char* interactor;
    const char* options;  // more lines of the options tail
    int verdict;
    const char* comment;  // a part of the test's comment; "" for none asked
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.program << " with " << c.interactor; }

// One test: the secret 123456789 within 40 questions, a time limit of 1 s.
class Interactive : public ::testing::TestWithParam<Case> {
  protected:
    void WriteTask(const Case& c) {
        dir_.Write("t1.in", "123456789 40\n");
        dir_.Write("t1.ans", "123456789\n");
        dir_.Write("task.prm", std::string("1 1\ntask.in\ntask.out\nt1.in t1.ans 10 1\n") +
                                   "interactor " + Fixture(c.interactor) + "\n" + c.options);
    }

    nlohmann::json RunTask(const Case& c, ProcessRun& run) {
        WriteTask(c);
        run = RunProcess(
            {TARNWELL_RUN, "--json", dir_.Path("run.json"), "task.prm", Fixture(c.program)},
            {.workDir = dir_.Folder()});
        std::ifstream in(dir_.Path("run.json"));
        return nlohmann::json::parse(in, nullptr, false);
    }

    TempDir dir_{"interactive"};
};

TEST_P(Interactive, TheFairVerdict) {
    const Case& c = GetParam();
    ProcessRun run;
    nlohmann::json result = RunTask(c, run);
    ASSERT_TRUE(run.exited) << run.Describe() << run.err;
    ASSERT_FALSE(result.is_discarded()) << run.out << run.err;
    const nlohmann::json& test = result["tests"][0];
    EXPECT_EQ(test["verdict"], c.verdict) << test.dump();
    EXPECT_EQ(run.exitCode, c.verdict == 0 ? console::kAllPassed : console::kSomeFailed);
    if (*c.comment != '\0') {
        ASSERT_TRUE(test.contains("comment")) << test.dump();
        EXPECT_NE(test["comment"].get<std::string>().find(c.comment), std::string::npos)
            << test.dump();
    }
}

// The selective run (-t) passes the conversation on itself and shows both
// directions; who is to blame stays the same.
class Selective : public Interactive {};

TEST_P(Selective, ARunShowsTheConversationAndKeepsTheVerdict) {
    const Case& c = GetParam();
    WriteTask(c);
    ProcessRun run = RunProcess({TARNWELL_RUN, "-t", "1", "task.prm", Fixture(c.program)},
                                {.workDir = dir_.Folder()});
    ASSERT_TRUE(run.exited) << run.Describe() << run.err;
    const std::string shown = run.out + run.err;
    EXPECT_EQ(run.exitCode, c.verdict == 0 ? console::kAllPassed : console::kSomeFailed) << shown;
    if (std::string(c.program) == "guess_right" &&
        std::string(c.interactor) == "guess_interactor") {
        EXPECT_NE(shown.find("? 500000000\n? 250000000\n"), std::string::npos) << shown;
        EXPECT_NE(shown.find("<\n<\n"), std::string::npos) << shown;
    }
}

// A checker after the interactor judges its OUTPUT: an interactor that
// accepted hands over, one that rejected is final.
TEST(InteractorAndChecker, TheCheckerJudgesWhatTheInteractorAccepted) {
    struct {
        const char* most;  // questions the checker allows
        const char* program;
        int verdict;
    } cases[] = {{"40", "guess_right", 0}, {"20", "guess_right", 1}, {"40", "guess_wrong", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " within " + c.most);
        TempDir dir("interactive-checker");
        dir.Write("t1.in", "123456789 40\n");
        dir.Write("t1.ans", "123456789\n");
        dir.Write("check.sh",
                  std::string("#!/bin/sh\nread word count < \"$2\"\n[ \"$count\" -le ") + c.most +
                      " ] && exit 0\necho \"wrong answer $count questions\" >&2\nexit 1\n");
        ASSERT_EQ(chmod(dir.Path("check.sh").c_str(), 0755), 0);
        dir.Write("task.prm", "1 1\ntask.in\ntask.out\nt1.in t1.ans 10 1\ninteractor " +
                                  Fixture("guess_interactor") + "\nchecker check.sh\n");
        ProcessRun run = RunProcess(
            {TARNWELL_RUN, "--json", dir.Path("run.json"), "task.prm", Fixture(c.program)},
            {.workDir = dir.Folder()});
        ASSERT_TRUE(run.exited) << run.Describe();
        nlohmann::json test =
            nlohmann::json::parse(dir.Read("run.json"), nullptr, false)["tests"][0];
        EXPECT_EQ(test["verdict"], c.verdict) << test.dump();
        if (c.verdict != 0 && std::string(c.program) == "guess_right") {
            EXPECT_EQ(test["comment"], "wrong answer 29 questions") << test.dump();
        }
    }
}

// The time rule in an interactive test: the program's CPU time against the
// limit, the wall clock's backstop (3 s) for both sides waiting, and under
// `clock wall` a program that sleeps its time away said to have used almost
// no CPU time. Each case: the clock in the JSON, and the least wall time.
class InteractiveClock : public Interactive {};

TEST_F(InteractiveClock, TheClockThatEndedTheTestIsInTheJson) {
    struct ClockCase {
        Case task;
        const char* clock;  // nullptr: not out of time
        bool lowCpu;
        long long leastWallMs;
    } cases[] = {
        {{"guess_burn", "guess_interactor", "", 9, ""}, "cpu", false, 0},
        // Without the sandbox the tester watches the program's CPU time itself.
        {{"guess_burn", "guess_interactor", "sandbox off\n", 9, ""}, "cpu", false, 0},
        {{"guess_silent", "guess_interactor", "", 9, ""}, "wall", false, 3000},
        {{"guess_slow", "guess_interactor", "clock wall\n", 9, ""}, "wall", true, 1000},
        {{"guess_right", "guess_interactor", "", 0, ""}, nullptr, false, 0},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(std::string(c.task.program) + " " + c.task.options);
        ProcessRun run;
        nlohmann::json result = RunTask(c.task, run);
        ASSERT_FALSE(result.is_discarded()) << run.out << run.err;
        const nlohmann::json& test = result["tests"][0];
        EXPECT_EQ(test["verdict"], c.task.verdict) << test.dump();
        if (c.clock == nullptr) {
            EXPECT_TRUE(test["clock"].is_null()) << test.dump();
        } else {
            EXPECT_EQ(test["clock"], c.clock) << test.dump();
        }
        EXPECT_EQ(test["low_cpu"], c.lowCpu) << test.dump();
        EXPECT_GE(test["wall_ms"].get<long long>(), c.leastWallMs) << test.dump();
        if (std::string(c.clock ? c.clock : "") == "cpu") {
            EXPECT_GE(test["cpu_ms"].get<long long>(), 1000) << test.dump();
            EXPECT_LT(test["wall_ms"].get<long long>(), 3000) << "not at the backstop";
        }
    }
}

constexpr const char* kKattis = "checker_style kattis\n";
constexpr const char* kStrict = "exit_code strict\n";
constexpr const char* kKattisStrict = "checker_style kattis\nexit_code strict\n";

const Case kCases[] = {

    // The interactor's word when the program plays to the end.
    Case{"guess_right", "guess_interactor", "", 0, "ok guessed in 29 questions"},
    Case{"guess_right", "guess_validator", kKattis, 0, "guessed in 29 questions"},
    Case{"guess_wrong", "guess_interactor", "", 1, "too many questions"},
    Case{"guess_wrong", "guess_validator", kKattis, 1, ""},
    // A program that floods ends the game as its questions run out.
    Case{"guess_flood", "guess_interactor", "", 1, "too many questions"},
    // Quitting early: the interactor finds the end of its input.
    Case{"guess_quit", "guess_interactor", "", 1, "unexpected end of file"},
    // The program's own faults, when it ended first.
    Case{"guess_slow", "guess_interactor", "", 9, ""},
    Case{"guess_crash", "guess_interactor", "", 99, ""},
    Case{"guess_memory", "guess_interactor", "memory 64\n", 11, ""},
    // Both waiting on each other: out of time by the wall clock.
    Case{"guess_silent", "guess_interactor", "", 9, ""},
    // A broken pipe after the interactor accepted is no fault.
    Case{"guess_crash_after", "guess_interactor", "", 0, "ok guessed"},
    // No pipe end reaches either side beyond its own two streams.
    Case{"guess_fdcheck", "leaky_interactor", "", 0, ""},
    // The program's closed input does not make the jury's interactor
    // fail: it learns of the program's end only once the tester has.
    Case{"guess_close_stdin", "guess_interactor_sigpipe", "", 1, ""},
    // What an interactor that ended first left running goes with it.
    Case{"guess_right", "interactor_early_ok", "", 0, ""},
    // The interactor's failures are the jury's, never Ok.
    Case{"guess_right", "interactor_crash", "", 13, ""},
    Case{"guess_right", "interactor_badcode", "", 13, ""},
    Case{"guess_right", "interactor_hang", "", 13, "после программы"},
    // Under exit_code strict, as Polygon and Kattis judge: how the program
    // ended counts after a right answer too, a broken pipe included; a
    // wrong answer the interactor gave first stays one.
    Case{"guess_exit42", "guess_interactor", "", 0, "ok guessed"},
    Case{"guess_exit42", "guess_interactor", kStrict, 99, ""},
    Case{"guess_exit42", "guess_validator", kKattisStrict, 99, ""},
    Case{"guess_crash_after", "guess_interactor", kStrict, 99, ""},
    Case{"guess_crash", "guess_validator", kKattisStrict, 99, ""},
    Case{"guess_right", "guess_validator", kKattisStrict, 0, "guessed in 29 questions"},
    Case{"guess_wrong", "guess_interactor", kStrict, 1, "too many questions"},
    Case{"guess_close_stdin", "guess_interactor_sigpipe", kStrict, 1, ""},
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const bool strict =
        std::string(info.param.options).find("exit_code strict") != std::string::npos;
    return std::string(info.param.program) + "_" + info.param.interactor +
           (strict ? "_strict" : "");
}

INSTANTIATE_TEST_SUITE_P(Tarnwell, Interactive, ::testing::ValuesIn(kCases), CaseName);

// Those that end well within ten times the time limit, which a selective
// run gives: none that waits for a clock.
std::vector<Case> SelectiveCases() {
    std::vector<Case> quick;
    for (const Case& c : kCases)
        if (c.verdict != 9 && std::string(c.interactor) != "interactor_hang") quick.push_back(c);
    return quick;
}

INSTANTIATE_TEST_SUITE_P(Tarnwell, Selective, ::testing::ValuesIn(SelectiveCases()), CaseName);

}  // namespace
