// Ctrl+C while solutions run: every job and program ends, the verifier's
// and the jobs' private folders are removed, and no report is written.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/files.h"
#include "support/process_checks.h"
#include "support/run_process.h"
#include "verify_fixture.h"

namespace {

// The command lines of pid's descendants, found through each task's
// children (a scan of all /proc can stall behind another user's processes).
void Descendants(pid_t pid, std::vector<std::string>& lines) {
    // The process may already be gone. Then opendir gives null, the loop ends at once and no lines
    // are added.
    DIR* tasks = opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
    while (const dirent* task = tasks != nullptr ? readdir(tasks) : nullptr) {
        if (task->d_name[0] == '.') continue;
        // Linux lists a child under the thread that started it, so each task's file has to be
        // read. One that can't be read counts as having no children.
        std::string children =
            ReadFile("/proc/" + std::to_string(pid) + "/task/" + task->d_name + "/children")
                .value_or("");
        // Each pass reads one number and jumps past the next space: in "12 34 " at goes 0, 3, 6,
        // and 6 is the end.
        for (size_t at = 0; at < children.size();) {
            pid_t child = atoi(children.c_str() + at);
            at = children.find(' ', at);
            at = at == std::string::npos ? children.size() : at + 1;
            if (child <= 0) continue;
            std::string line = ReadFile("/proc/" + std::to_string(child) + "/cmdline").value_or("");
            // The kernel ends each argument with a null byte. As spaces they also leave one after
            // the program's name, which Running looks for.
            for (char& c : line) c = c == '\0' ? ' ' : c;
            lines.push_back(line);
            Descendants(child, lines);
        }
    }
    if (tasks != nullptr) closedir(tasks);
}

// How many of pid's descendants run the program.
size_t Running(pid_t pid, const std::string& program) {
    std::vector<std::string> lines;
    Descendants(pid, lines);
    size_t count = 0;
    // A match at position 0 means the line starts with the program. The added space keeps python3
    // from matching a longer name such as python3.11, and wrappers that only mention it later are
    // not counted.
    for (const std::string& line : lines) count += line.rfind(program + " ", 0) == 0;
    return count;
}

pid_t StartVerify(const VerifyFolder& folder, const std::string& tmp,
                  const std::vector<std::string>& args) {
    // env sets TMPDIR and then becomes the verifier in the same process, so the pid returned here
    // is the one to signal and wait for.
    std::vector<std::string> words = {"/usr/bin/env", "TMPDIR=" + tmp, TARNWELL_VERIFY};
    words.insert(words.end(), args.begin(), args.end());
    return StartDetached(words, folder.Path(""), {.quietOutput = true});
}

TEST(VerifyStop, CtrlCEndsEverySolutionAndLeavesNothingBehind) {
    VerifyFolder folder;
    // The programs never finish by themselves, so whatever ends them is the interrupt or a limit.
    const char* loop = "while True:\n    pass\n";
    WritePolygonSum(folder, "pkg", 2, "20000",
                    {{"solutions/a.py", "time-limit-exceeded", loop},
                     {"solutions/b.py", "time-limit-exceeded", loop},
                     {"solutions/c.py", "time-limit-exceeded", loop}});
    // A folder of this test's own: it can be checked for leftovers, and its path identifies the
    // verification's processes.
    std::string tmp = folder.Path("tmp");
    std::filesystem::create_directory(tmp);
    // Three jobs for three solutions, so all of them can be running at once, which the wait below
    // needs.
    pid_t verify = StartVerify(folder, tmp, {"-j", "3", "-o", "out", "pkg"});
    ASSERT_GT(verify, 0);
    bool running =
        Within(std::chrono::seconds(150), [&] { return Running(verify, "/usr/bin/python3") >= 3; });
    // EXPECT and not ASSERT: the verifier must still be stopped and reaped when this fails.
    EXPECT_TRUE(running) << "the endless solutions did not all start";
    kill(verify, SIGINT);
    int status = 0;
    // With WNOHANG waitpid returns 0 while the verifier runs and its pid once it has ended; that
    // call also fills status.
    bool ended = Within(std::chrono::seconds(20),
                        [&] { return waitpid(verify, &status, WNOHANG) == verify; });
    // Ended by force and reaped before the ASSERT leaves the test, so no verifier stays behind.
    if (!ended) kill(verify, SIGKILL), waitpid(verify, &status, 0);
    ASSERT_TRUE(ended) << "tarnwell-verify did not stop";
    // 130 is 128 plus SIGINT's number 2. It must be a normal exit: dying from the signal itself
    // would fail WIFEXITED.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << status;
    // Programs may take a moment longer to go than the verifier, hence the short wait before the
    // folder is inspected.
    EXPECT_TRUE(Within(std::chrono::seconds(5), [&] { return ProcessesMentioning(tmp).empty(); }))
        << "a process of the verification outlived it";
    EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "a private folder was left";
    EXPECT_FALSE(folder.Exists("out/verify.json"));
    EXPECT_FALSE(folder.Exists("out/verify.html"));
}

}  // namespace
