// -w DIR: the program runs in DIR and the task files are placed there, not
// in the program's own folder. Without -w a sandboxed run works in a private
// folder of its own, which goes with the run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "cli_task.h"
#include "console/exit_status.h"

namespace {

TEST(WorkFolder, TaskFilesGoToTheFolderGiven) {
    CliTask task;
    task.WriteTask({{"echo 1\n", "1\n", 1, 0}, {"echo 2\n", "2\n", 1, 0}});
    std::filesystem::create_directory(task.Root() + "other place");
    CliRun run = task.RunTask(task.AddContestant(), {"-w", "other place"});

    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1   1  Ok!   \n  2   1  Ok!   \nСумма "
              "баллов = 2\n");
    EXPECT_EQ(run.status, console::kAllPassed) << run.err;
    EXPECT_EQ(task.Read("other place/task.in"), "echo 2\n");
    EXPECT_TRUE(task.Exists("other place/self.pid")) << "the program ran elsewhere";
    EXPECT_FALSE(task.Exists("work dir/task.in"));
}

TEST(WorkFolder, WithoutOneTheRunWorksInAPrivateFolderThatGoesWithIt) {
    CliTask task;
    task.WriteTask({{"echo 1\n", "1\n", 1, 0}, {"echo 2\n", "2\n", 1, 0}});
    std::filesystem::create_directory(task.Root() + "tmp");
    std::string program = task.AddContestant();
    const char* previous = getenv("TMPDIR");
    std::string saved = previous != nullptr ? previous : "";
    setenv("TMPDIR", (task.Root() + "tmp").c_str(), 1);
    CliRun run = task.RunTask(program);
    CliRun selective = task.RunTask(program, {"-t", "2"});
    if (previous != nullptr) {
        setenv("TMPDIR", saved.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }

    EXPECT_EQ(run.out,
              "Программа contestant, задача task.prm\n  1   1  Ok!   \n  2   1  Ok!   \nСумма "
              "баллов = 2\n");
    EXPECT_EQ(run.status, console::kAllPassed) << run.err;
    EXPECT_NE(selective.out.find("Решение участника\n2\n"), std::string::npos)
        << "the selective test still shows the output: " << selective.out;
    EXPECT_FALSE(task.Exists("work dir/task.in")) << "the program's folder stays as it was";
    EXPECT_FALSE(task.Exists("work dir/self.pid"));
    EXPECT_TRUE(std::filesystem::is_empty(task.Root() + "tmp")) << "the private folder is gone";
}

// What a program keeps in its -w folder lies in the box's memory for the
// rest of the run: each test counts what it adds there, not what the tests
// before it left. Here two tests of 40 MiB each under "memory 64", "output
// 128": each is Ok, and both files come back.
TEST(WorkFolder, WhatEarlierTestsLeftIsNotTheNextTestsMemory) {
    CliTask task;
    task.WriteTask({{"1\n", "1\n", 1, 0}, {"2\n", "2\n", 1, 0}});
    task.Write("task.prm", task.Read("task.prm").value_or("") + "memory 64\noutput 128\n");
    task.Write("work dir/keep.sh",
               "read k < task.in\nhead -c 41943040 /dev/zero > kept$k\ncp task.in task.out\n");
    CliRun run = task.RunTask(task.Work() + "keep.sh", {"-i", "/bin/sh", "-w", task.Work()});
    EXPECT_EQ(run.status, console::kAllPassed) << run.out << run.err;
    EXPECT_EQ(
        run.out,
        "Программа keep.sh, задача task.prm\n  1   1  Ok!   \n  2   1  Ok!   \nСумма баллов = 2\n");
    for (const char* kept : {"work dir/kept1", "work dir/kept2"})
        EXPECT_EQ(std::filesystem::file_size(task.Root() + kept), uintmax_t{40} << 20) << kept;
}

// A folder the run may only read (--read, an interpreter's own folder) that
// lies in the -w folder stays bound where it is: the copy goes around it,
// the program reads it, and what is in it stays as it was.
TEST(WorkFolder, AReadOnlyFolderInsideItIsLeftBound) {
    CliTask task;
    task.WriteTask({{"1\n", "7\n", 1, 0}});
    task.Write("work dir/lib/data", "7\n");
    task.Write("work dir/read.sh", "cat lib/data > task.out\necho x > lib/data\n");
    CliRun run = task.RunTask(task.Work() + "read.sh",
                              {"-i", "/bin/sh", "--read", task.Work() + "lib", "-w", task.Work()});
    EXPECT_EQ(run.status, console::kAllPassed) << run.out << run.err;
    EXPECT_EQ(task.Read("work dir/lib/data"), "7\n");
}

// In the sandbox the folder given is a copy in the box's memory: one that
// holds more than the box may keep is refused before any test, saying so,
// and is left as it was.
TEST(WorkFolder, OneTooLargeToKeepInTheBoxIsRefusedClearly) {
    CliTask task;
    task.WriteTask({{"echo 1\n", "1\n", 1, 0}});
    task.Write("big/holes", "");
    std::filesystem::resize_file(task.Root() + "big/holes", uintmax_t{2} << 30);  // sparse
    CliRun run = task.RunTask(task.AddContestant(), {"-w", "big"});
    EXPECT_EQ(run.status, console::kNotStarted) << run.out;
    EXPECT_NE(run.err.find("Рабочая папка слишком велика"), std::string::npos) << run.err;
    EXPECT_FALSE(task.Exists("big/task.in"));
    EXPECT_EQ(std::filesystem::file_size(task.Root() + "big/holes"), uintmax_t{2} << 30);
}

}  // namespace
