// The platform tests' helper programs (helpers/<name>.cpp), started through
// the platform layer itself, and what their reports hold.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/process.h"

namespace platform_test {

// Full path of the helper program helpers/<name>.cpp, built beside the tests.
std::string Helper(const std::string& name);

// Starts argv in workDir and fails the test when it cannot. The object ends
// the program at the end of its scope, so a failed assertion leaves nothing
// running.
platform::Process MustStart(const std::vector<std::string>& argv, const std::string& workDir,
                            const platform::StartOptions& options = {});

// The numbers in a blank-separated list.
std::vector<pid_t> ParsePids(const std::string& text);

}  // namespace platform_test
