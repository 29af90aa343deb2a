// The tester's own helpers (the sandbox host) end with nothing of theirs
// left behind: the children a helper had come to the tester, a subreaper,
// when it is killed, and ending the helper reaps them too, so that a long
// session (the window) collects no zombie per run.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "helper_programs.h"
#include "platform/process.h"
#include "platform/unique_fd.h"

namespace platform_test {
namespace {

// The helper's child's id, as it reports it on the socket; 0 when it does not
// within 10 s.
pid_t ReadChildPid(int socket) {
    std::string text;
    char c = 0;
    while (text.empty() || text.back() != '\n') {
        pollfd ready = {socket, POLLIN, 0};
        if (poll(&ready, 1, 10000) != 1 || read(socket, &c, 1) != 1) return 0;
        text += c;
    }
    return static_cast<pid_t>(std::stol(text));
}

struct ChildCase {
    const char* name;
    char mode;
};

void PrintTo(const ChildCase& c, std::ostream* os) { *os << c.name; }

class HelperEnd : public testing::TestWithParam<ChildCase> {};

TEST_P(HelperEnd, ReapsWhatTheHelperLeftToUs) {
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    platform::UniqueFd ours(pair[0]), theirs(pair[1]);
    platform::Process helper;
    ASSERT_EQ(helper.StartHelper(Helper("serving_child"), theirs.Get()), 0);
    theirs.Reset();
    ASSERT_EQ(write(ours.Get(), &GetParam().mode, 1), 1);
    pid_t child = ReadChildPid(ours.Get());
    ASSERT_GT(child, 0);

    EXPECT_TRUE(helper.End());

    siginfo_t info = {};
    int rc = waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT);
    int error = errno;
    EXPECT_EQ(rc, -1) << "the helper's child is still ours, "
                      << (info.si_pid == child ? "ended but not reaped" : "running");
    EXPECT_EQ(error, ECHILD);
    if (rc == 0) {  // leave nothing behind for the tests after this one
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

const ChildCase kChildren[] = {{"DiesWithTheHelper", 'd'}, {"LivesInASessionOfItsOwn", 's'}};

INSTANTIATE_TEST_SUITE_P(Children, HelperEnd, testing::ValuesIn(kChildren),
                         [](const testing::TestParamInfo<ChildCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace platform_test
