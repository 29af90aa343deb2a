#include "tester_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace {

constexpr size_t kKeptBytes = 1 << 20;

// Our variables, with those of extra put in their place or added.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** var = environ; *var != nullptr; ++var) {
        std::string entry(*var);
        std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& e : extra)
            replaced = replaced || e.compare(0, name.size(), name) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads what fd has now into kept (up to kKeptBytes); closes it at its end.
void Drain(int& fd, std::string& kept) {
    char buffer[65536];
    ssize_t n;
    while (fd >= 0 && (n = read(fd, buffer, sizeof buffer)) != 0) {
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) return;
            break;
        }
        size_t room = kKeptBytes - std::min(kKeptBytes, kept.size());
        kept.append(buffer, std::min(room, static_cast<size_t>(n)));
    }
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

TesterProcess::~TesterProcess() {
    KillSession();
    Close();
}

bool TesterProcess::Start(const std::vector<std::string>& argv, const std::string& folder,
                          const std::vector<std::string>& env, const std::string& terminal) {
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    if (pipe2(err, O_CLOEXEC) != 0) return close(out[0]), close(out[1]), false;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    // Opened after setsid: the terminal becomes the tester's controlling one.
    posix_spawn_file_actions_addopen(&actions, 0, terminal.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> args = argv, vars = Environment(env);
    int rc = posix_spawn(&pid_, args[0].c_str(), &actions, &attr, Pointers(args).data(),
                         Pointers(vars).data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
    fcntl(err_, F_SETFL, O_NONBLOCK);
    if (rc != 0) pid_ = 0;
    return rc == 0;
}

void TesterProcess::Collect(int ms) {
    pollfd entries[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    poll(entries, 2, ms);
    Drain(out_, outcome_.out);
    Drain(err_, outcome_.err);
}

bool TesterProcess::Ended() {
    if (pid_ <= 0 || reaped_) return true;
    reaped_ = waitpid(pid_, &status_, WNOHANG) == pid_;
    return reaped_;
}

TesterOutcome TesterProcess::Wait(std::chrono::milliseconds bound) {
    auto end = std::chrono::steady_clock::now() + bound;
    while (!Ended() && std::chrono::steady_clock::now() < end) Collect(10);
    outcome_.finished = Ended() && !killed_;
    if (!Ended()) KillSession();
    // Its pipes may be held by a process it left: read them a little longer only.
    for (int i = 0; i < 100 && (out_ >= 0 || err_ >= 0); ++i) Collect(10);
    Close();
    if (outcome_.finished && WIFEXITED(status_)) outcome_.status = WEXITSTATUS(status_);
    return outcome_;
}

void TesterProcess::Kill() {
    if (pid_ <= 0 || reaped_) return;
    killed_ = true;
    kill(pid_, SIGKILL);
    reaped_ = waitpid(pid_, &status_, 0) == pid_;
}

void TesterProcess::KillSession() {
    if (pid_ <= 0 || reaped_) return;
    killed_ = true;
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    reaped_ = waitpid(pid_, &status_, 0) == pid_;
}

void TesterProcess::Close() {
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
    out_ = err_ = -1;
}

TesterOutcome RunTester(const std::vector<std::string>& argv, const std::string& folder,
                        const std::vector<std::string>& env, const std::string& terminal,
                        std::chrono::milliseconds bound) {
    TesterProcess tester;
    if (!tester.Start(argv, folder, env, terminal)) return {};
    return tester.Wait(bound);
}
