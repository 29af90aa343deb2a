// A tester installed beside a sandbox host of an earlier build: the host's
// reply says no protocol (it was written before replies said one), and the
// tester refuses it, naming the host, instead of reading its reply as "every
// mechanism in force" and running programs it never sandboxes.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_task.h"
#include "console/exit_status.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

TEST(StaleHost, AHostOfAnEarlierBuildIsRefusedByName) {
    CliTask task;
    task.WriteTask({{"echo 1\n", "1\n", 5, 0}});
    // The tester looks for its host beside itself.
    fs::create_directories(task.Root() + "bin");
    std::string runner = task.Root() + "bin/tarnwell-run";
    std::string host = task.Root() + "bin/tarnwell-sandbox";
    fs::copy_file(TARNWELL_RUN, runner);
    fs::copy_file(OLD_HOST, host);
    std::string program = task.AddContestant();
    ProcessRun run = RunProcess({runner, "task.prm", program}, {.workDir = task.Root()});
    ASSERT_TRUE(run.exited) << run.Describe();
    EXPECT_EQ(run.exitCode, console::kNotStarted) << run.err;
    EXPECT_NE(run.err.find("Программа песочницы не подходит к тестеру:\n"
                           "проверка программы песочницы " +
                           host + ": она из другой сборки Tarnwell"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "") << "no test ran";
    EXPECT_FALSE(task.Exists("Logfile.txt")) << "a run that began";
}

}  // namespace
