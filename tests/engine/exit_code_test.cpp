// exit_code strict through the real driver: a program that writes the right
// answer and then fails (an exit code, a signal) gets verdict 99 naming how
// it ended, and voids its group; limits keep their own verdicts; a task
// without the option keeps the classic rule, where only the output counts.
#include <gtest/gtest.h>

#include "engine/run_driver.h"
#include "engine/run_fixture.h"
#include "engine/verdicts.h"

namespace {

using ExitCodeTest = RunFixture;

struct Case {
    const char* input;
    int strictVerdict;
    const char* strictMessage;  // the report's text under exit_code strict
    int classicVerdict;
};

const Case kCases[] = {
    {"echo 5", engine::kVerdictOk, "Ok!   ", engine::kVerdictOk},
    {"exit 3 5", engine::kVerdictRunTimeError, "Ошибка выполнения: код выхода 3",
     engine::kVerdictOk},
    {"exit 255 5", engine::kVerdictRunTimeError, "Ошибка выполнения: код выхода 255",
     engine::kVerdictOk},
    {"crash-after-output 5", engine::kVerdictRunTimeError, "Ошибка выполнения: сигнал 11 (SIGSEGV)",
     engine::kVerdictOk},
    // Without output, the crash is still what happened, not a missing file.
    {"crash", engine::kVerdictRunTimeError, "Ошибка выполнения: сигнал 11 (SIGSEGV)",
     engine::kVerdictNoOutput},
    // A wrong answer with exit code 1 is a run-time error on Polygon and Kattis too.
    {"exit 1 6", engine::kVerdictRunTimeError, "Ошибка выполнения: код выхода 1",
     engine::kVerdictWrong},
};

TEST_F(ExitCodeTest, StrictJudgesHowTheProgramEndedClassicOnlyItsOutput) {
    for (bool strict : {true, false}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.input) + (strict ? " strict" : " classic"));
            doc.task.testCount = 0;
            AddTest(c.input, "5\n", 10, 1);
            AddTest("echo 5", "5\n", 10, 1);
            doc.task.options.strictExit = strict;
            view.answers[engine::Prompt::SaveWindowText] = {engine::BoxAnswer::No};
            view.Driver().OnTestAll();
            const engine::RunRecord& record = view.Driver().RunRecords()[0];
            const int want = strict ? c.strictVerdict : c.classicVerdict;
            EXPECT_EQ(record.verdict, want);
            if (strict) {
                EXPECT_STREQ(doc.results[0].message, Cp(c.strictMessage).c_str());
            }
            // A failed run voids its group under the classic group rule.
            EXPECT_EQ(view.Driver().GroupFailed()[1],
                      want == engine::kVerdictRunTimeError || want == engine::kVerdictNoOutput);
            const std::string sum = want == engine::kVerdictOk ? "20" : "10";
            const std::string shownSum = view.Driver().GroupFailed()[1] ? "0" : sum;
            EXPECT_NE(view.text_.find(Cp("Сумма баллов = ") + shownSum), std::string::npos)
                << view.text_;
        }
    }
}

// A limit the program went past is named as such, not as the failure it ended with.
TEST_F(ExitCodeTest, LimitsKeepTheirOwnVerdicts) {
    doc.task.timeLimitMs = 1000;
    doc.task.options.strictExit = true;
    doc.task.options.outputMb = 1;
    AddTest("hang-after-output 5", "5\n", 10, 0);
    AddTest("fill 2048", "5\n", 10, 0);
    view.answers[engine::Prompt::SaveWindowText] = {engine::BoxAnswer::No};
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, engine::kVerdictTimeLimit);
    EXPECT_EQ(view.Driver().RunRecords()[1].verdict, engine::kVerdictOutputLimit);
}

TEST(RunTimeErrorMessage, NamesTheCodeOrTheSignal) {
    struct {
        uint32_t code;
        const char* message;
    } cases[] = {{1, "Ошибка выполнения: код выхода 1"},
                 {128, "Ошибка выполнения: код выхода 128"},
                 {134, "Ошибка выполнения: сигнал 6 (SIGABRT)"},
                 {136, "Ошибка выполнения: сигнал 8 (SIGFPE)"},
                 {137, "Ошибка выполнения: сигнал 9 (SIGKILL)"},
                 {141, "Ошибка выполнения: сигнал 13 (SIGPIPE)"}};
    for (const auto& c : cases)
        EXPECT_STREQ(engine::RunTimeErrorMessage(c.code), engine::Text(c.message)) << c.code;
    // One text per code, kept: the report compares messages by their bytes.
    EXPECT_EQ(engine::RunTimeErrorMessage(139), engine::RunTimeErrorMessage(139));
}

}  // namespace
