// Tests whose program never runs: the program cannot be started (verdict 20),
// or the test input cannot be copied into place (verdict 10). Neither leaves
// a run-log line, and the run goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_task.h"
#include "cli_text.h"
#include "console/exit_status.h"

namespace {

const std::vector<TaskTest> kTests = {
    {"echo 1\n", "1\n", 1, 0}, {"echo 2\n", "2\n", 2, 0}, {"echo 3\n", "3\n", 4, 0}};

TEST(NotRun, AProgramWeMayNotRunIsRefusedBeforeTheRun) {
    CliTask task;
    task.WriteTask(kTests);
    std::string program = task.AddContestant();
    // Mode 0644 clears every execute bit, which on Linux stops even root from running the file, so
    // the refusal does not depend on who runs the tests.
    chmod(program.c_str(), 0644);  // an executable's bytes, but no right to run it
    CliRun run = task.RunTask(program);

    EXPECT_EQ(run.status, console::kNotStarted) << run.err;
    EXPECT_NE(run.err.find("не является исполняемым файлом"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("нет права на выполнение: chmod +x contestant"), std::string::npos)
        << run.err;
    // The refusal leaves no log at all, so Read gives no value; a run that begins but starts no
    // program leaves an empty Logfile.txt instead, as the interpreter test below expects.
    EXPECT_FALSE(task.Read("Logfile.txt").has_value());
}

// What is not a program is refused with what to do instead: a script is
// pointed to -i with its interpreter, a source to contest mode.
TEST(NotRun, WhatIsNoProgramIsRefusedSayingWhatToDo) {
    // The hint follows the file name: .py and .sh each get a named interpreter, .cpp and .PAS
    // (capitals included) contest mode, and a name with no extension a placeholder for the
    // interpreter.
    const struct {
        const char* file;
        const char* content;
        const char* hint;
    } cases[] = {
        {"solution.py", "print(1)\n", "tarnwell-run -i python3 НАСТРОЙКИ solution.py"},
        {"run.sh", "echo 1 > task.out\n", "tarnwell-run -i bash НАСТРОЙКИ run.sh"},
        {"solution.cpp", "int main() {}\n", "режиме соревнования (tarnwell-contest)"},
        {"Main.PAS", "begin end.\n", "режиме соревнования (tarnwell-contest)"},
        {"notes", "echo 1\n", "tarnwell-run -i ИНТЕРПРЕТАТОР НАСТРОЙКИ notes"},
    };
    for (const auto& c : cases) {
        // Each file gets a new task, so nothing an earlier case left behind can affect the log
        // check.
        CliTask task;
        task.WriteTask(kTests);
        task.Write(std::string("work dir/") + c.file, c.content);
        CliRun run = task.RunTask(task.Work() + c.file);
        EXPECT_EQ(run.status, console::kNotStarted) << c.file;
        EXPECT_NE(run.err.find(std::string("Тестируемая программа ") + c.file +
                               " не является исполняемым файлом"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.hint), std::string::npos) << c.file << ": " << run.err;
        EXPECT_FALSE(task.Read("Logfile.txt").has_value()) << c.file;
    }
}

// The run does begin here, as the bad file is the interpreter and not the program under test, and
// the start fails anew at each test. Hence kSomeFailed rather than kNotStarted, and verdict 20
// with 0 points three times.
TEST(NotRun, AnInterpreterThatCannotStartGivesVerdict20ForEveryTest) {
    CliTask task;
    task.WriteTask(kTests);
    std::string script = task.AddContestant();
    std::string interpreter = task.Root() + "not-an-interpreter";
    std::ofstream(interpreter) << "plain text\n";  // no right to run it
    CliRun run = task.RunTask(script, {"-i", interpreter, "--json", "results.json"});

    EXPECT_EQ(run.status, console::kSomeFailed) << run.err;
    // An absent log would fail this check too, since an optional without a value does not equal an
    // empty string.
    EXPECT_EQ(task.Read("Logfile.txt"), "") << "a program not started leaves no line";
    nlohmann::json json = ParseJson(task.Read("results.json").value_or(""));
    ASSERT_TRUE(json.is_object()) << "results.json is not a JSON object";
    nlohmann::json& tests = json["tests"];
    ASSERT_TRUE(tests.is_array());
    ASSERT_EQ(tests.size(), kTests.size());
    for (nlohmann::json& test : tests) {
        EXPECT_EQ(test["verdict"], 20) << test["number"];
        EXPECT_EQ(test["points"], 0) << test["number"];
    }
}

TEST(NotRun, TestInputThatCannotBeCopiedGetsVerdict10AndTheRunGoesOn) {
    CliTask task;
    task.WriteTask(kTests);
    std::filesystem::remove(task.Root() + "t2.in");
    // The file must be removed first, as a directory cannot take a name in use. The name t2.in
    // still exists, so this is not the missing-input case, but reading it as a file fails.
    std::filesystem::create_directory(task.Root() + "t2.in");  // exists, but copies fail
    CliRun run = task.RunTask(task.AddContestant());

    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n"
              "  1   1  Ok!   \n"
              "  2   0  Не создана копия тестового файла\n"
              "  3   4  Ok!   \n"
              "Сумма баллов = 5\n");
    EXPECT_EQ(run.status, console::kSomeFailed);
    // The log keeps each test's number in the task and does not count launches, so it goes from 1
    // straight to 3.
    std::vector<long long> logged;
    for (const std::string& line : SplitLines(task.Read("Logfile.txt").value_or(""), "\r\n"))
        logged.push_back(ParseLogLine(line).number);
    EXPECT_EQ(logged, (std::vector<long long>{1, 3}));
}

}  // namespace
