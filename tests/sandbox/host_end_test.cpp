// The sandbox closed after a run leaves no process of its own behind, not
// even a zombie: a tester that lives on (the window) would collect one per run.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sandbox_fixture.h"

namespace sandbox_test {
namespace {

// The children of this process, running or ended but unreaped, with their
// states ("12 Z"), from every thread's list.
std::vector<std::string> OwnChildren() {
    std::vector<std::string> children;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return children;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        std::string list = ReadText("/proc/self/task/" + std::string(entry->d_name) + "/children");
        size_t at = 0;
        while ((at = list.find_first_of("0123456789", at)) != std::string::npos) {
            size_t end = list.find(' ', at);
            std::string pid = list.substr(at, end - at);
            std::string stat = ReadText("/proc/" + pid + "/stat");
            size_t state = stat.rfind(") ");
            children.push_back(pid + " " +
                               (state == std::string::npos ? "?" : stat.substr(state + 2, 1)));
            at = end;
        }
    }
    closedir(tasks);
    return children;
}

TEST_F(SandboxTest, ClosingLeavesNoChildOfTheTester) {
    for (int run = 0; run < 2; ++run) {
        Open();
        EXPECT_EQ(Run("echo ok > out.txt").exitCode, 0u);
        sandbox_.Close();
        EXPECT_EQ(OwnChildren(), std::vector<std::string>{}) << "after run " << run + 1;
    }
}

}  // namespace
}  // namespace sandbox_test
