// The platform tests' helper programs (helpers/<name>.cpp), started through
// the platform layer itself, and what their reports hold.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform_test {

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

// The numbers in a blank-separated list.
std::vector<pid_t> ParsePids(const std::string& text);

}  // namespace platform_test
