// -w DIR: the program runs in DIR and the task files are placed there, not
// in the program's own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_task.h"

namespace {

TEST(WorkFolder, TaskFilesGoToTheFolderGiven) {
    CliTask task;
    task.WriteTask({{"echo 1\n", "1\n", 1, 0}, {"echo 2\n", "2\n", 1, 0}});
    std::filesystem::create_directory(task.Root() + "other place");
    CliRun run = task.RunTask(task.AddContestant(), {"-w", "other place"});

    EXPECT_EQ(run.out, "contestant\n  1   1  Ok!   \n  2   1  Ok!   \nСумма баллов = 2\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(task.Read("other place/task.in"), "echo 2\n");
    EXPECT_TRUE(task.Exists("other place/self.pid")) << "the program ran elsewhere";
    EXPECT_FALSE(task.Exists("work dir/task.in"));
}

}  // namespace
