// Helpers shared by the platform tests: a scratch folder, the helper
// programs, and checks on real processes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform_test {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Full path (UTF-8, which is also code page 1251 for ASCII names).
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Full path of the helper program helpers/<name>.cpp, built beside the tests.
std::string Helper(const std::string& name);

// Closes a started program at the end of a scope, so that a failed assertion
// leaves nothing running.
class ProgramGuard {
  public:
    explicit ProgramGuard(uint32_t id) : id_(id) {}
    ~ProgramGuard();
    ProgramGuard(const ProgramGuard&) = delete;
    ProgramGuard& operator=(const ProgramGuard&) = delete;

  private:
    uint32_t id_;
};

// Starts argv in workDir and fails the test when it cannot.
uint32_t MustStart(const std::vector<std::string>& argv, const std::string& workDir);

void WriteText(const std::string& path, const std::string& text);
std::string ReadText(const std::string& path);

// Waits (up to 20 s) for a file that another process writes; its content,
// or "" when it never came.
std::string AwaitFile(const std::string& path);

// The numbers in a blank-separated list.
std::vector<pid_t> ParsePids(const std::string& text);

// True when no process with this id exists, not even as a zombie.
bool IsGone(pid_t pid);

}  // namespace platform_test
