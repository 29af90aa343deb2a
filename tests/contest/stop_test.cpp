// Ctrl+C: every job stops, nothing of the contest keeps running, its private
// folders are removed, and no half-graded job is taken for a complete one.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "contest/exit_status.h"
#include "contest_fixture.h"
#include "support/files.h"
#include "support/process_checks.h"
#include "support/run_process.h"

namespace {

// tarnwell-contest started in folder with TMPDIR set, not waited for.
pid_t StartContest(const ContestFolder& folder, const std::string& tmp,
                   const std::vector<std::string>& args) {
    // env sets TMPDIR for the contest alone and then execs it in its own process, so the pid
    // returned here is the one to signal and to wait for.
    std::vector<std::string> words = {"/usr/bin/env", "TMPDIR=" + tmp, ContestProgram()};
    words.insert(words.end(), args.begin(), args.end());
    return StartDetached(words, folder.Root());
}

TEST(Stop, CtrlCEndsEveryJobAndLeavesNothingBehind) {
    ContestFolder folder;
    folder.Write("slow.prm",
                 "2 30\nslow.in\nslow.out\nsum/1.in sum/1.ans 1 0\n"
                 "sum/2.in sum/2.ans 1 0\n");
    // The scripts loop for ever, so none of them can finish and write a result before the signal
    // comes.
    for (const char* who : {"ann", "ben", "cat"})
        folder.Write(std::string("subs/") + who + "/slow", "#!/bin/sh\nwhile :; do :; done\n",
                     true);
    folder.Write("subs/ann/sum.c", kSumC);
    std::string tmp = folder.Root() + "tmp";
    std::filesystem::create_directory(tmp);

    pid_t contest = StartContest(folder, tmp, {"-j", "3", "subs"});
    ASSERT_GT(contest, 0);
    // A "#!/bin/sh" script shows in the process list as "/bin/sh" and its path. The tmp prefix
    // therefore counts programs started from private folders and passes over other shells.
    bool running = Within(std::chrono::seconds(30), [&] {
        return ProcessesMentioning("/bin/sh " + tmp + "/").size() >= 3;  // the programs themselves
    });
    // Not an ASSERT: returning here would leave the contest and its looping programs running.
    EXPECT_TRUE(running) << "the hanging programs did not all start";
    kill(contest, SIGINT);
    int status = 0;
    bool ended = Within(std::chrono::seconds(20),
                        [&] { return waitpid(contest, &status, WNOHANG) == contest; });
    // Kill and reap before the ASSERT below, which leaves the test on failure.
    if (!ended) kill(contest, SIGKILL), waitpid(contest, &status, 0);
    ASSERT_TRUE(ended) << "tarnwell-contest did not stop";
    // WIFEXITED matters: a contest killed by SIGINT itself would have no exit code, so this shows
    // that it handled the signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == contest::kStopped) << status;

    EXPECT_TRUE(Within(std::chrono::seconds(5), [&] {
        return ProcessesMentioning(folder.Root()).empty();
    })) << "a process of the contest outlived it";
    EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "a job's private folder was left";
    for (const char* who : {"ann", "ben", "cat"})
        EXPECT_FALSE(folder.Exists(std::string("results/") + who + "/slow.json")) << who;
    EXPECT_FALSE(folder.Exists("results/standings.csv"));
}

}  // namespace
