/*
 * Scratch folders, small files, started programs and process checks that tests build on. A folder
 * lives as long as its TempDir. A program started by MustStart is closed by the ProgramGuard given
 * its id. AwaitFile polls for what a helper writes, and ParsePids turns such text into ids for
 * IsGone.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/process.h"

namespace platform_test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnwell-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable string and
    // holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error_code, remove_all reports failure instead of throwing, which in a destructor
    // would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string Helper(const std::string& name) {
    return std::string(HELPER_DIR) + "/platform_" + name;
}

ProgramGuard::~ProgramGuard() { platform::CloseProcess(id_); }

uint32_t MustStart(const std::vector<std::string>& argv, const std::string& workDir) {
    uint32_t id = 0;
    // The fatal ASSERT form returns without a value and so cannot stand in a function returning an
    // id; the caller goes on after a failure.
    EXPECT_TRUE(platform::StartProcess(argv, workDir, id))
        << argv[0] << ": error " << platform::LastError();
    return id;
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

std::string AwaitFile(const std::string& path) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        if (access(path.c_str(), F_OK) == 0) return ReadText(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return "";
}

std::vector<pid_t> ParsePids(const std::string& text) {
    std::istringstream in(text);
    std::vector<pid_t> pids;
    for (pid_t pid; in >> pid;) pids.push_back(pid);
    return pids;
}

bool IsGone(pid_t pid) {
    // Signal 0 delivers nothing and only asks whether the process exists. EPERM means it does, so
    // ESRCH alone counts as gone.
    bool noSignal = kill(pid, 0) == -1 && errno == ESRCH;
    return noSignal && access(("/proc/" + std::to_string(pid)).c_str(), F_OK) != 0;
}

}  // namespace platform_test
