#include "helper_programs.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/process.h"

namespace platform_test {

std::string Helper(const std::string& name) {
    return std::string(HELPER_DIR) + "/platform_" + name;
}

ProgramGuard::~ProgramGuard() { platform::CloseProcess(id_); }

uint32_t MustStart(const std::vector<std::string>& argv, const std::string& workDir) {
    uint32_t id = 0;
    EXPECT_TRUE(platform::StartProcess(argv, workDir, id))
        << argv[0] << ": error " << platform::LastError();
    return id;
}

std::vector<pid_t> ParsePids(const std::string& text) {
    std::istringstream in(text);
    std::vector<pid_t> pids;
    for (pid_t pid; in >> pid;) pids.push_back(pid);
    return pids;
}

}  // namespace platform_test
