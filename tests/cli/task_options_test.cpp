// tarnwell-run on settings files with task options, and on settings files
// written in UTF-8: the same reader, driver and judge as the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_task.h"
#include "cli_text.h"
#include "console/exit_status.h"
#include "support/contestant_program.h"

namespace {

// task.prm for the tests, with tail after them.
void WriteTaskWith(const CliTask& task, const std::vector<TaskTest>& tests,
                   const std::string& tail) {
    task.WriteTask(tests);
    task.Write("task.prm", task.Read("task.prm").value_or("") + tail);
}

struct StreamsCase {
    const char* name;
    std::vector<std::string> args;
};

class Streams : public testing::TestWithParam<StreamsCase> {};

TEST_P(Streams, StandardStreamsAreTheTaskFilesInAFullAndASelectiveRun) {
    CliTask task;
    WriteTaskWith(task, {{"copy-stdin\n1 2\n", "copy-stdin\n1 2\n"}, {"stdout 3\n", "3\n"}},
                  "stdio yes\n");
    std::string program = task.AddContestant();
    CliRun run = task.RunTask(program, GetParam().args);
    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1   1  Ok!   \n  2   1  Ok!   \nСумма "
              "баллов = 2\n")
        << run.err;
    EXPECT_EQ(run.status, console::kAllPassed);

    std::vector<std::string> one = GetParam().args;
    one.insert(one.end(), {"-t", "2", "-w", task.Work()});
    run = task.RunTask(program, one);
    EXPECT_EQ(run.out.rfind("Решение участника\n3\nПравильное решение\n3\n", 0), 0u) << run.out;
    EXPECT_EQ(run.status, console::kAllPassed) << run.err;
    EXPECT_EQ(task.Read("work dir/task.out"), "3\n");
}

const StreamsCase kStreams[] = {{"Sandboxed", {}}, {"Plain", {"--no-sandbox"}}};

INSTANTIATE_TEST_SUITE_P(Runs, Streams, testing::ValuesIn(kStreams),
                         [](const testing::TestParamInfo<StreamsCase>& info) {
                             return info.param.name;
                         });

TEST(MemoryLimit, APythonProgramOverItIsVerdict11AndItsPeakIsInTheJson) {
    CliTask task;
    task.Write("work dir/alloc.py",
               "n = int(open('task.in').read())\n"
               "block = b'x' * (n << 20)\n"
               "open('task.out', 'w').write('5')\n");
    WriteTaskWith(task, {{"20", "5"}, {"800", "5"}}, "memory 64\n");
    CliRun run =
        task.RunTask(task.Work() + "alloc.py", {"-i", "/usr/bin/python3", "--json", "r.json"});
    EXPECT_EQ(run.out,
              "Программа alloc.py, задача task.prm\n  1   1  Ok!   \n  2   0  Превышен лимит "
              "памяти\nСумма баллов = 1\n")
        << run.err;
    EXPECT_EQ(run.status, console::kSomeFailed);
    nlohmann::json json = ParseJson(task.Read("r.json").value_or(""));
    ASSERT_TRUE(json.is_object());
    EXPECT_GE(json["tests"][0]["memory_kb"].get<long long>(), 20 * 1024);
    EXPECT_LT(json["tests"][0]["memory_kb"].get<long long>(), 64 * 1024);
    EXPECT_EQ(json["tests"][1]["verdict"], 11);
}

TEST(Checker, ItsCommentIsInTheJsonAndTheSelectiveOutput) {
    CliTask task;
    WriteTaskWith(task, {{"echo 2 3", "0 5"}, {"echo 5", "1 4"}, {"echo 1 1", "0 5"}},
                  "checker check\n");
    std::filesystem::copy_file(SumCheckerPath(), task.Root() + "check",
                               std::filesystem::copy_options::overwrite_existing);
    std::string program = task.AddContestant();
    CliRun run = task.RunTask(program, {"--json", "r.json"});
    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1   1  Ok!   \n  2   1  Ok!   \n  3   0  "
              "Решение не совпадает!  \n"
              "Сумма баллов = 2\n")
        << "half a point rounds up to 1: " << run.err;
    nlohmann::json json = ParseJson(task.Read("r.json").value_or(""));
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["tests"][0]["comment"], "ok the sum is 5");
    EXPECT_EQ(json["tests"][1]["comment"], "points 0.5 the sum alone: 5");
    EXPECT_EQ(json["tests"][2]["comment"], "wrong answer the pair's sum is 2");

    run = task.RunTask(program, {"-t", "3"});
    EXPECT_NE(run.out.find("\nПроверка: wrong answer the pair's sum is 2\n"), std::string::npos)
        << run.out;
}

TEST(Checker, AMissingOneStopsTheRunBeforeAnyTest) {
    CliTask task;
    WriteTaskWith(task, {{"echo 5", "5"}}, "checker no-check\n");
    CliRun run = task.RunTask(task.AddContestant());
    EXPECT_EQ(run.status, console::kNotStarted);
    EXPECT_NE(run.err.find("Нет программы проверки"), std::string::npos) << run.err;
    EXPECT_FALSE(task.Exists("Logfile.txt"));
}

TEST(BadOptions, AreRefusedBeforeTheRunNamingTheOption) {
    CliTask task;
    WriteTaskWith(task, {{"echo 5", "5"}}, "memory 64\ntimeout 3\n");
    CliRun run = task.RunTask(task.AddContestant());
    EXPECT_EQ(run.status, console::kNotStarted);
    EXPECT_EQ(run.err, "Файл с настройками task.prm, строка 6:\nНеизвестный параметр: timeout\n");
    EXPECT_EQ(run.out, "");
}

TEST(Utf8Settings, CyrillicNamesRunAsTheyRead) {
    CliTask task;
    task.Write("ребус/01", "echo 7\n");
    task.Write("ребус/01.a", "7\n");
    task.Write("task.prm", "1 1\ntask.in\ntask.out\nребус/01 ребус/01.a 3 0\n");
    CliRun run = task.Run({"task.prm", task.AddContestant()});
    EXPECT_EQ(run.out, "Программа contestant, задача task.prm\n  1   3  Ok!   \nСумма баллов = 3\n")
        << run.err;
    EXPECT_EQ(run.status, console::kAllPassed);

    task.Write("bad.prm", "1 1\ntask.in\ntask.out\n測試/01 ребус/01.a 3 0\n");
    run = task.Run({"bad.prm", task.AddContestant()});
    EXPECT_EQ(run.status, console::kNotStarted);
    EXPECT_EQ(run.err,
              "Файл с настройками bad.prm:\n"
              "Имя содержит знак, которого нет в кодовой странице 1251:\n?\?/01\n");
}

}  // namespace
