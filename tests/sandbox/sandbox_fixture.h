// Programs run in a real sandbox over a real work folder, as shell scripts
// under /bin/sh: what a hostile contestant would try, one line each.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/sandbox.h"
#include "platform/unique_fd.h"
#include "support/temp_dir.h"

namespace sandbox_test {

// The bytes of path; "" when it cannot be read.
std::string ReadText(const std::string& path);

// Processes whose command line holds marker (outside any namespace).
std::vector<int> ProcessesWith(const std::string& marker);
// Waits up to 5 s for them to be gone; kills what stays and returns false.
bool AllGone(const std::string& marker);

struct Outcome {
    platform::WaitResult wait = platform::WaitResult::Failed;
    uint32_t exitCode = 0;
};

// Starts argv in box with the given standard streams (-1: /dev/null);
// fails the test when it cannot.
platform::Process StartIn(platform::Sandbox& box, const std::vector<std::string>& argv, int in = -1,
                          int out = -1, int err = -1);

class SandboxTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the sandbox on work_ with script readable, the given limits.
    void Open(const platform::SandboxLimits& limits = {});
    // Runs `/bin/sh -c script` in the sandbox: waits ms, then terminates.
    Outcome Run(const std::string& script, uint32_t ms = 10000);

    TempDir work_{"sandbox-work"};
    TempDir outside_{
        "sandbox-outside"};  // another temporary folder: a canary the program must not reach
    platform::UniqueFd workFd_;
    platform::Sandbox sandbox_;
};

}  // namespace sandbox_test
