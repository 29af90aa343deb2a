// The test-run driver end to end, with a real contestant program.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/run_fixture.h"
#include "engine/run_log.h"
#include "platform/process.h"
#include "support/process_checks.h"

using engine::BoxAnswer;
using engine::CopyToField;
using engine::ProgramKind;
using engine::Prompt;
using engine::RunLog;
using engine::TaskDocument;

namespace {

using DriverTest = RunFixture;

TEST_F(DriverTest, FullRunJudgesEveryTestLogsItAndEndsWithTheSum) {
    // Test 2 fails in the same group as test 1, yet test 1 keeps its points and the sum is 10 +
    // 300 = 310. A wrong answer does not void a group; a time-out does, as the next test shows.
    AddTest("echo 5\n", "5", 10, 1);
    AddTest("echo 6\n", "5", 20, 1);
    AddTest("crash", "5", 5, 2);
    AddTest("exit 3 7", "7", 300, 0);
    // Answers are scripted for each prompt and given out in order. "No" here is why protocolWrites
    // stays 0.
    view.answers[Prompt::SaveWindowText] = {BoxAnswer::No};
    view.Driver().OnTestAll();

    EXPECT_EQ(view.text_,
              "contestant\n"
              "  1  10  Ok!   \n"
              "  2   0  " +
                  Cp("Решение не совпадает!  ") +
                  "\n"
                  "  3   0  " +
                  Cp("Нет выходного файла участника\nили неправильное имя файла") +
                  "\n"
                  "  4 300  Ok!   \n" +
                  Cp("Сумма баллов = 310"));
    EXPECT_EQ(view.texts.size(), 4u);
    EXPECT_EQ(view.messages, std::vector<std::string>{Cp("Сохранить содержимое окна?")});
    EXPECT_EQ(view.prompts, std::vector<Prompt>{Prompt::SaveWindowText});
    EXPECT_EQ(view.protocolWrites, 0);

    // The first 23 characters are the number, the wait result and the exit code (2 + 11 + 10). The
    // last column is left out of the comparison.
    EXPECT_EQ(LogLine(0).substr(0, 23),
              RunLog::FormatLine(1, platform::WaitResult::Ended, 0, 0).substr(0, 23));
    // The crash is a normal end for the wait, so its column is 0. The exit code is 128 + 11 = 139,
    // a death by SIGSEGV.
    EXPECT_EQ(LogLine(2).substr(0, 23), " 3          0       139");
    // The program ended with code 3 and was still judged Ok above: a nonzero exit code alone does
    // not fail a test.
    EXPECT_EQ(LogLine(3).substr(0, 23), " 4          0         3");
    EXPECT_EQ(LogLine(4), "");
    EXPECT_FALSE(dir.Exists("work/task.out"));        // deleted after a full run
    EXPECT_EQ(dir.Read("work/task.in"), "exit 3 7");  // the last input stays
    // The range is the number of tests, with one step for each, and the bar returns to 0 at the
    // end.
    EXPECT_EQ(view.progress, (std::vector<std::string>{"step 1", "range 0 4", "pos 0", "stepit",
                                                       "stepit", "stepit", "stepit", "pos 0"}));
    // The driver must have closed the process objects of all four tests by now.
    EXPECT_EQ(platform::OpenProcessCount(), 0);
}

TEST_F(DriverTest, ATimeOutGivesVerdict9AndVoidsItsGroup) {
    doc.task.timeLimitMs = 1000;
    AddTest("echo 1", "1", 7, 2);
    // The right output is written before the hang, yet the verdict is still 9: running out of time
    // outweighs what the file holds.
    AddTest("hang-after-output 1", "1", 8, 2);
    AddTest("hang", "1", 9, 0);
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, 0);
    EXPECT_EQ(view.Driver().RunRecords()[1].verdict, 9);
    EXPECT_EQ(view.Driver().RunRecords()[2].verdict, 9);
    // The voided group shows in the sum and not here: test 1 keeps its 7 points in the results,
    // while the sum below is 0.
    EXPECT_EQ(doc.results[0].points, 7);
    EXPECT_TRUE(view.Driver().GroupFailed()[2]);
    EXPECT_TRUE(view.Driver().GroupFailed()[0]);
    EXPECT_NE(view.text_.find(Cp("Сумма баллов = 0")), std::string::npos);
    // 258 says that the time passed, and 259 stands for the exit code the program did not have
    // yet.
    EXPECT_EQ(LogLine(1).substr(0, 23), " 2        258       259");
}

TEST_F(DriverTest, AMissingTestInputIsSkippedOnYesAndEndsTheRunOnNo) {
    AddTest("echo 1", "1", 5, 0);
    AddTest("echo 1", "1", 5, 0);
    AddTest("echo 1", "1", 5, 0);
    AddTest("echo 1", "1", 5, 0);
    view.Driver().OnTestAll();  // a first run leaves verdicts in every record
    std::filesystem::remove(doc.task.Test(1).input);
    std::filesystem::remove(doc.task.Test(2).input);
    // The first run left its own messages and prompts, which would shift the indexes checked
    // below.
    view.messages.clear();
    view.prompts.clear();
    // Yes skips test 2 and goes on to test 3, which is missing as well. No ends the run there, so
    // test 4 is not reached although its input exists.
    view.answers[Prompt::MissingTest] = {BoxAnswer::Yes, BoxAnswer::No};
    view.answers[Prompt::SaveWindowText] = {BoxAnswer::No};
    view.Driver().OnTestAll();
    EXPECT_EQ(view.messages[0],
              Cp("Отсутствует тест ") + doc.task.Test(1).input + Cp("\nПродолжить?"));
    EXPECT_EQ(view.messages.size(), 3u);  // two prompts and the save prompt
    EXPECT_EQ(view.prompts, (std::vector<Prompt>{Prompt::MissingTest, Prompt::MissingTest,
                                                 Prompt::SaveWindowText}));
    EXPECT_EQ(doc.results[1].points, 0);
    // Not the earlier run's "Ok!": the report says the test was not run.
    EXPECT_EQ(doc.results[1].message, nullptr);
    EXPECT_NE(view.text_.find(Cp("  2   0  Тест не проводился\n")), std::string::npos)
        << view.text_;
    // -1 means not run. The record is reset at the start of the run, or the first run's verdict
    // would still stand here.
    EXPECT_EQ(view.Driver().RunRecords()[1].verdict, -1);
    // A run that was broken off gives no sum, but it does ask about saving the window's text.
    EXPECT_EQ(view.text_.find(Cp("Сумма баллов")), std::string::npos);
    EXPECT_EQ(LogLine(1), "");  // one started program, one line
}

TEST_F(DriverTest, OneTestRunLogsNumberOneAndLeavesTheOutput) {
    AddTest("echo 1", "1", 5, 0);
    AddTest("echo 2", "2", 5, 0);
    // selectedTest counts from 1, so 2 is the test at index 1 in the records.
    doc.selectedTest = 2;
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[1].verdict, 0);
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, -1);
    EXPECT_EQ(LogLine(0).substr(0, 2), " 1");
    // A run of one test keeps the output file for the user to look at, where a full run deletes
    // it.
    EXPECT_EQ(dir.Read("work/task.out"), "2");
    EXPECT_TRUE(view.texts.empty());
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(DriverTest, RefusesToRunWhatCannotBeRun) {
    // One valid test, so that the refusals below come from the spoiled field and not from an empty
    // task.
    AddTest("echo 1", "1", 5, 0);
    // spoil changes one thing in an otherwise runnable document. It also gets the temporary
    // folder, for cases that need a file there or a path to nothing.
    struct Case {
        const char* name;
        void (*spoil)(TaskDocument&, TempDir&);
        const char* message;
        Prompt prompt;
    } cases[] = {
        {"incomplete", [](TaskDocument& d, TempDir&) { d.paramsReady = false; },
         "Задайте программу и\nпараметры тестирования", Prompt::NoParameters},
        {"text file",
         [](TaskDocument& d, TempDir& t) { d.programPath = t.Write("notes.txt", "MZ"); },
         "Тестируемая программа\nне является exe-файлом", Prompt::NotExecutable},
        {"missing program", [](TaskDocument& d, TempDir& t) { d.programPath = t.Path("none"); },
         "Тестируемая программа\nне является exe-файлом", Prompt::NotExecutable},
        {"folder in name", [](TaskDocument& d, TempDir&) { d.task.outputName = "../task.out"; },
         "Имя файла задания должно быть именем файла без папки: \"../task.out\"",
         Prompt::BadTaskName},
        {"dot dot", [](TaskDocument& d, TempDir&) { d.task.inputName = ".."; },
         "Имя файла задания должно быть именем файла без папки: \"..\"", Prompt::BadTaskName},
    };
    for (const Case& c : cases) {
        // The whole document is copied and put back after the case, so the faults do not add up
        // and hide one another.
        TaskDocument saved = doc;
        c.spoil(doc, dir);
        view.messages.clear();
        view.prompts.clear();
        view.Driver().OnTestAll();
        EXPECT_EQ(view.messages, std::vector<std::string>{Cp(c.message)}) << c.name;
        EXPECT_EQ(view.prompts, std::vector<Prompt>{c.prompt}) << c.name;
        EXPECT_FALSE(view.Driver().RunBegan()) << c.name;
        // The refusal comes before the log is opened, so a run that never began leaves no file
        // behind.
        EXPECT_FALSE(dir.Exists("Logfile.txt")) << c.name;
        doc = saved;
    }
}

TEST_F(DriverTest, RunsAScriptUnderItsInterpreterWithBlanksInThePath) {
    // The script writes to a bare file name, so it passes only if the work folder is its current
    // directory. The blanks in folder and file name break a command line that is joined without
    // care.
    std::string script = dir.Write("work/my dir/run me.sh", "printf 42 > task.out\n");
    doc.programKind = ProgramKind::Script;
    doc.interpreterPath = "/bin/sh";
    doc.programPath = script;
    // workFolder is a fixed character array, so the copy is told its size. The path keeps its
    // closing slash, as the document's own folders do.
    CopyToField(doc.workFolder, sizeof doc.workFolder, dir.Path("work/my dir/"));
    AddTest("", "42", 5, 0);
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, 0);
}

TEST_F(DriverTest, AProgramThatCannotStartOrAnInputThatCannotBeCopied) {
    AddTest("echo 1", "1", 5, 0);
    AddTest("echo 1", "1", 5, 0);
    std::filesystem::remove(doc.task.Test(1).input);
    // A directory passes the check for a missing test, so no prompt appears, and then the copy
    // fails. That costs test 2 its points with verdict 10, but the run goes on to the sum.
    std::filesystem::create_directory(doc.task.Test(1).input);  // exists, but cannot be copied
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[1].verdict, 10);
    EXPECT_STREQ(doc.results[1].message, Cp("Не создана копия тестового файла").c_str());
    EXPECT_NE(view.text_.find(Cp("Сумма баллов = 5")), std::string::npos);

    doc.programKind = ProgramKind::Script;
    // The script kind starts the interpreter, so a path to nothing makes the start itself fail.
    // That is verdict 20, and with no program started the log stays empty.
    doc.interpreterPath = dir.Path("no-such-interpreter");
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, 20);
    EXPECT_EQ(dir.Read("Logfile.txt"), "");
}

// Without the sandbox, the platform's process groups and stray sweep end
// them; the sandbox's own ending is tried in tests/sandbox and tests/hostile.
TEST_F(DriverTest, NoProgramOutlivesItsTestWithoutTheSandbox) {
    doc.sandbox = false;
    doc.task.timeLimitMs = 1000;
    // The two "spawn" commands leave a child behind and write its pid to child.pid. "hang" starts
    // no child and has to be ended by the time limit.
    for (const char* what : {"spawn", "spawn detach", "hang"}) {
        doc.task.testCount = 0;
        AddTest(what, "1", 1, 0);
        view.Driver().OnTestAll();
        std::ifstream pidFile(dir.Path("work/child.pid"));
        pid_t child = 0;
        if (std::string(what) != "hang") {
            // Fatal, because without a pid the check on the next line would ask about process 0.
            ASSERT_TRUE(pidFile >> child) << what;
            EXPECT_TRUE(IsGone(child)) << what;
        }
        // Looks from the other side: the test process itself must have no children left, whatever
        // pid they had.
        EXPECT_EQ(OwnChildren(), std::vector<std::string>{}) << what;
        EXPECT_EQ(platform::OpenProcessCount(), 0);
        // Removed so that the next command cannot be judged by the pid of an earlier child.
        std::filesystem::remove(dir.Path("work/child.pid"));
    }
}

TEST_F(DriverTest, ATimeLimitOfZeroDoesNotWait) {
    doc.task.timeLimitMs = 0;
    AddTest("hang", "1", 1, 0);
    view.Driver().OnTestAll();
    EXPECT_EQ(view.Driver().RunRecords()[0].verdict, 9);
    // No exit code, because the program was still running when the wait of 0 ms returned. It
    // counts as a time-out all the same.
    EXPECT_EQ(view.Driver().RunRecords()[0].exitCode, std::nullopt) << "it still ran";
}

TEST_F(DriverTest, ZeroTestsStillDeletesTheOutputAndAsksToSave) {
    // An old output is planted so that the deletion can be seen: with no tests there is no program
    // to write one, yet the closing steps of a full run still take place.
    dir.Write("work/task.out", "old");
    view.Driver().OnTestAll();
    EXPECT_FALSE(dir.Exists("work/task.out"));
    EXPECT_EQ(view.messages, std::vector<std::string>{Cp("Сохранить содержимое окна?")});
    EXPECT_EQ(view.prompts, std::vector<Prompt>{Prompt::SaveWindowText});
}

}  // namespace
