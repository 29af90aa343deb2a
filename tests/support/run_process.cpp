#include "support/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>

#include "support/temp_dir.h"
#include "support/terminal_capture.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The file actions and attributes of one posix_spawn; the first failure is kept.
class SpawnSetup {
  public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    void Open(int fd, const std::string& path, int flags) {
        Keep(posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0600));
    }
    void Duplicate(int from, int fd) {
        Keep(posix_spawn_file_actions_adddup2(&actions_, from, fd));
    }
    void ChangeFolder(const std::string& folder) {
        if (!folder.empty()) Keep(posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str()));
    }
    // Its own process group, so that a time-out kills what it started too.
    void OwnGroup() {
        Keep(posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP));
        Keep(posix_spawnattr_setpgroup(&attributes_, 0));
    }
    int Spawn(const std::vector<std::string>& argv, pid_t& pid) {
        if (error_ != 0) return error_;
        if (argv.empty()) return EINVAL;
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        return posix_spawnp(&pid, args[0], &actions_, &attributes_, args.data(), environ);
    }

  private:
    void Keep(int error) {
        if (error_ == 0) error_ = error;
    }
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
    int error_ = 0;
};

int MillisecondsUntil(Clock::time_point end) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Whether the child ended before end, seen through a pidfd; nullopt when the
// kernel gives none.
std::optional<bool> PollPidfd(pid_t pid, Clock::time_point end) {
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) return std::nullopt;
    pollfd ended = {pidfd, POLLIN, 0};
    int ready;
    do {
        ready = poll(&ended, 1, MillisecondsUntil(end));
    } while (ready < 0 && errno == EINTR);
    close(pidfd);
    return ready > 0;
}

// The same by asking every millisecond, without reaping.
bool PollWaitid(pid_t pid, Clock::time_point end) {
    for (;;) {
        siginfo_t info = {};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == pid) {
            return true;
        }
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Waits for the child until end; when end passes, kills its group and the
// child itself (should it have left the group). Reaps it.
bool AwaitEnd(pid_t pid, Clock::time_point end, int& status) {
    std::optional<bool> polled = PollPidfd(pid, end);
    bool ended = polled ? *polled : PollWaitid(pid, end);
    if (!ended) {
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
    }
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return ended;
}

}  // namespace

std::string ProcessRun::Describe() const {
    if (startError != 0) return std::string("could not start: ") + std::strerror(startError);
    if (timedOut) return "killed at the time bound";
    if (!exited) return "ended by signal " + std::to_string(signal);
    return "exit code " + std::to_string(exitCode);
}

ProcessRun RunProcess(const std::vector<std::string>& argv, const RunOptions& options) {
    std::unique_ptr<TempDir> streams;  // the captured streams and the input
    if (options.capture || options.input) streams = std::make_unique<TempDir>("tarnwell-streams");
    SpawnSetup setup;
    if (options.input) {
        setup.Open(STDIN_FILENO, streams->Write("in", *options.input), O_RDONLY);
    } else {
        setup.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    }
    const int output = O_WRONLY | O_CREAT | O_TRUNC;
    setup.Open(STDOUT_FILENO, options.capture ? streams->Path("out") : "/dev/null", output);
    setup.Open(STDERR_FILENO, options.capture ? streams->Path("err") : "/dev/null", output);
    std::unique_ptr<TerminalCapture> terminal;
    if (options.terminal != OnTerminal::None) {
        terminal = std::make_unique<TerminalCapture>();
        if (!terminal->IsOpen()) {
            ProcessRun failed;
            failed.startError = errno;
            return failed;
        }
        setup.Duplicate(terminal->Terminal(), STDOUT_FILENO);
        if (options.terminal == OnTerminal::OutputAndErrors)
            setup.Duplicate(terminal->Terminal(), STDERR_FILENO);
    }
    setup.ChangeFolder(options.workDir);
    setup.OwnGroup();

    ProcessRun run;
    auto start = Clock::now();
    pid_t pid = 0;
    run.startError = setup.Spawn(argv, pid);
    if (terminal) terminal->CloseTerminal();
    if (run.startError != 0) return run;
    int status = 0;
    run.timedOut = !AwaitEnd(pid, start + options.limit, status);
    run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.exited = WIFEXITED(status);
    run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (options.capture) {
        run.out = streams->Read("out");
        run.err = streams->Read("err");
    }
    if (terminal) run.out = terminal->Collect();
    return run;
}

pid_t StartDetached(const std::vector<std::string>& argv, const std::string& workDir,
                    const DetachedStreams& streams) {
    std::vector<std::string> words = argv;
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (streams.quietOutput)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (!streams.errPath.empty())
        posix_spawn_file_actions_addopen(&actions, 2, streams.errPath.c_str(), O_WRONLY | O_CREAT,
                                         0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}
