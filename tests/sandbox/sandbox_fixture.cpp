#include "sandbox_fixture.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/process.h"

namespace sandbox_test {

Scratch::Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sandbox-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
        return;
    }
    path_ = pattern + "/";
}

Scratch::~Scratch() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<int> ProcessesWith(const std::string& marker) {
    std::vector<int> pids;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return pids;
    while (const dirent* entry = readdir(proc)) {
        int pid = atoi(entry->d_name);
        if (pid <= 0 || pid == getpid()) continue;
        std::string cmdline = ReadText("/proc/" + std::string(entry->d_name) + "/cmdline");
        for (char& c : cmdline) c = c == '\0' ? ' ' : c;
        std::string stat = ReadText("/proc/" + std::string(entry->d_name) + "/stat");
        bool zombie = stat.find(") Z") != std::string::npos;
        if (!zombie && cmdline.find(marker) != std::string::npos) pids.push_back(pid);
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
    workFd_.Reset(open(work_.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(workFd_.Valid());
    WriteText(outside_.Path() + "secret.ans", "42\n");
}

void SandboxTest::TearDown() {
    sandbox_.Close();
    EXPECT_EQ(platform::OpenProcessCount(), 0);
}

void SandboxTest::Open(const platform::SandboxLimits& limits) {
    ASSERT_EQ(sandbox_.Open(workFd_.Get(), work_.Path(), {}, "/bin/sh", limits),
              platform::SandboxOpen::Ok);
}

Outcome SandboxTest::Run(const std::string& script, uint32_t ms) {
    Outcome outcome;
    uint32_t id = 0;
    EXPECT_TRUE(sandbox_.Start({"/bin/sh", "-c", script}, id)) << platform::LastError();
    if (id == 0) return outcome;
    outcome.wait = platform::WaitProcess(id, ms);
    platform::GetExitCode(id, outcome.exitCode);
    EXPECT_EQ(platform::TerminateProcessById(id), 0);
    if (outcome.wait == platform::kWaitTimePassed) platform::GetExitCode(id, outcome.exitCode);
    platform::CloseProcess(id);
    return outcome;
}

}  // namespace sandbox_test
