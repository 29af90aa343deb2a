#include "sandbox_fixture.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/process.h"
#include "support/files.h"

namespace sandbox_test {

std::string ReadText(const std::string& path) { return ContentOf(path); }

namespace {

// A /proc file read with plain calls: the process may vanish mid-read.
std::string ReadProc(const std::string& path) {
    std::string text;
    platform::UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    char buffer[4096];
    ssize_t n;
    while (fd.Valid() && (n = read(fd.Get(), buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

}  // namespace

std::vector<int> ProcessesWith(const std::string& marker) {
    std::vector<int> pids;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return pids;
    while (const dirent* entry = readdir(proc)) {
        int pid = atoi(entry->d_name);
        if (pid <= 0 || pid == getpid()) continue;
        std::string cmdline = ReadProc("/proc/" + std::string(entry->d_name) + "/cmdline");
        for (char& c : cmdline) c = c == '\0' ? ' ' : c;
        std::string stat = ReadProc("/proc/" + std::string(entry->d_name) + "/stat");
        bool zombie = stat.find(") Z") != std::string::npos;
        if (!zombie && (" " + cmdline).find(" " + marker + " ") != std::string::npos)
            pids.push_back(pid);
    }
    closedir(proc);
    return pids;
}

bool AllGone(const std::string& marker) {
    for (int i = 0; i < 500; ++i) {
        if (ProcessesWith(marker).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (int pid : ProcessesWith(marker)) kill(pid, SIGKILL);
    return false;
}

void SandboxTest::SetUp() {
    workFd_.Reset(open(work_.Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(workFd_.Valid());
    outside_.Write("secret.ans", "42\n");
}

void SandboxTest::TearDown() {
    sandbox_.Close();
    EXPECT_EQ(platform::OpenProcessCount(), 0);
}

void SandboxTest::Open(const platform::SandboxLimits& limits) {
    ASSERT_EQ(sandbox_.Open(workFd_.Get(), work_.Folder(), {}, "/bin/sh", limits),
              platform::SandboxOpen::Ok);
}

platform::Process StartIn(platform::Sandbox& box, const std::vector<std::string>& argv, int in,
                          int out, int err) {
    platform::StartOptions streams;
    streams.stdinFd = in;
    streams.stdoutFd = out;
    streams.stderrFd = err;
    platform::Process process;
    EXPECT_EQ(process.StartIn(box, argv, streams), 0) << argv[0];
    return process;
}

Outcome SandboxTest::Run(const std::string& script, uint32_t ms) {
    Outcome outcome;
    platform::Process program = StartIn(sandbox_, {"/bin/sh", "-c", script});
    if (!program.Started()) return outcome;
    outcome.wait = program.Wait(ms);
    // Its own code when it ended by itself, that of the kill otherwise.
    const platform::ProcessEnd& end = program.End();
    EXPECT_TRUE(end.ended);
    outcome.exitCode = end.exitCode;
    return outcome;
}

}  // namespace sandbox_test
