#include "helper_programs.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/process.h"

namespace platform_test {

std::string Helper(const std::string& name) {
    return std::string(HELPER_DIR) + "/platform_" + name;
}

platform::Process MustStart(const std::vector<std::string>& argv, const std::string& workDir,
                            const platform::StartOptions& options) {
    platform::Process process;
    int error = process.Start(argv, workDir, options);
    EXPECT_EQ(error, 0) << argv[0];
    return process;
}

std::vector<pid_t> ParsePids(const std::string& text) {
    std::istringstream in(text);
    std::vector<pid_t> pids;
    for (pid_t pid; in >> pid;) pids.push_back(pid);
    return pids;
}

}  // namespace platform_test
