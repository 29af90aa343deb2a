// A program that cheats or attacks through its task output file, end to end:
// a link to the jury answer scores nothing, a FIFO does not stop the run, and
// a task file name that names the program never costs the program.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "cli_task.h"
#include "console/exit_status.h"
#include "support/contestant_program.h"

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HostileProgram, ALinkOrAFifoAtTheOutputNameIsNoOutput) {
    CliTask task;
    task.WriteTask({{"ln -s ../t1.ans task.out\n", "1\n", 5, 0},
                    {"mkfifo task.out\n", "2\n", 5, 0},
                    {"echo 3 > task.out\n", "3\n", 5, 0}});
    task.Write("work dir/run.sh", ". ./task.in\n");
    CliRun run = task.RunTask(task.Work() + "run.sh", {"-i", "/bin/sh"});
    EXPECT_EQ(run.out,
              "Программа run.sh, задача task.prm\n"
              "  1   0  Нет выходного файла участника\nили неправильное имя файла\n"
              "  2   0  Нет выходного файла участника\nили неправильное имя файла\n"
              "  3   5  Ok!   \n"
              "Сумма баллов = 5\n");
    EXPECT_EQ(run.status, console::kSomeFailed) << run.err;
    EXPECT_EQ(task.Read("t1.ans"), "1\n");
}

TEST(HostileProgram, ATaskFileNamedAsTheProgramIsRefusedAndTheProgramStays) {
    CliTask task;
    task.Write("task.prm", SettingsText(1, 1, "contestant", "task.out", {{"echo 1\n", "1\n"}}));
    task.Write("t1.in", "echo 1\n");
    task.Write("t1.ans", "1\n");
    std::string program = task.AddContestant();
    CliRun run = task.RunTask(program);
    EXPECT_EQ(run.status, console::kNotStarted);
    EXPECT_NE(run.err.find("совпадает с тестируемой программой: \"contestant\""), std::string::npos)
        << run.err;
    EXPECT_EQ(Bytes(program), Bytes(ContestantPath()));

    // With another work folder the program is not in the way: the run goes on
    // (the contestant reads task.in, which this task does not give it).
    task.Write("elsewhere/.keep", "");
    run = task.RunTask(program, {"-w", "elsewhere"});
    EXPECT_EQ(run.status, console::kSomeFailed) << run.err;
    EXPECT_EQ(task.Read("elsewhere/contestant"), "echo 1\n");
    EXPECT_EQ(Bytes(program), Bytes(ContestantPath()));
}

}  // namespace
