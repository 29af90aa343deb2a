// Programs under test on POSIX: posix_spawn into a process group of their own,
// waits on a pidfd that never reap, and an end that kills the group while its
// leader is still unreaped, then sweeps up descendants that left the group.
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/exit_codes.h"

// glibc 2.36 declares the pidfd calls without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/charset.h"
#include "platform/process_children.h"
#include "platform/process_helpers.h"
#include "platform/process_memory.h"
#include "platform/sandbox.h"
#include "platform/sandbox/registry.h"
#include "platform/stop_signals.h"
#include "platform/unique_fd.h"

extern char** environ;

namespace platform {
namespace {

thread_local uint32_t t_lastError = 0;

bool Fail(int err) {
    SetLastError(static_cast<uint32_t>(err));
    return false;
}

uint32_t FailWait(int err) {
    SetLastError(static_cast<uint32_t>(err));
    return kWaitFailed;
}

// What the platform knows of one started program.
struct Program {
    int pidfd = -1;             // -1: none could be had; waits poll waitid() instead
    bool reaped = false;        // ended and reaped by TerminateProcessById
    bool helper = false;        // one of the tester's own helpers, not a program under test
    uint32_t exitCode = 0;      // kept at the reap, when the kernel forgets it
    ProcessUsage usage;         // likewise
    MemoryWatch watch;          // its samples so far
    uint64_t testerPeakKb = 0;  // the tester's own peak when it started
};

struct Table {
    std::mutex mutex;
    std::unordered_map<pid_t, Program> programs;
    pid_t owner = 0;  // the process whose programs these are
    bool subreaper = false;
    bool exitHandler = false;
};

// Never destroyed: the exit handler still needs it after static destructors
// may have run.
Table& Programs() {
    static Table* table = new Table;
    return *table;
}

// A child made by fork() inherits a copy of the table that names its parent's
// programs, not its own, and is no subreaper: it starts afresh, so that its
// exit handler cannot kill its parent's programs.
void ForgetInherited(Table& table) {
    pid_t self = getpid();
    if (table.owner == self) return;
    for (auto& entry : table.programs) {
        if (entry.second.pidfd >= 0) close(entry.second.pidfd);
    }
    table.programs.clear();
    ForgetRunning();
    table.owner = self;
    table.subreaper = false;
}

// The table of this process, locked for the life of the object.
class LockedTable {
  public:
    LockedTable() : table_(Programs()), lock_(table_.mutex) { ForgetInherited(table_); }
    Table& operator*() { return table_; }
    Table* operator->() { return &table_; }

    // The entry of a program of ours, or nullptr.
    Program* Find(pid_t pid) {
        auto it = table_.programs.find(pid);
        return it == table_.programs.end() ? nullptr : &it->second;
    }

  private:
    Table& table_;
    std::lock_guard<std::mutex> lock_;
};

// ---- Exit status ----------------------------------------------------------

uint32_t CodeFromSiginfo(const siginfo_t& info) {
    // Killed or dumped: the signal.
    return info.si_code == CLD_EXITED ? static_cast<uint32_t>(info.si_status)
                                      : ExitCodeOfSignal(info.si_status);
}

// Peeks at pid's end without reaping it: true with ended == false while it
// runs, false (errno set) when pid is no child of ours.
bool PeekEnd(pid_t pid, bool& ended, uint32_t& code) {
    siginfo_t info = {};
    if (RetryOnInterrupt([&] {
            return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        }) != 0)
        return false;
    ended = info.si_pid != 0;
    if (ended) code = CodeFromSiginfo(info);
    return true;
}

// Waits for pid to end and reaps it; returns its exit code.
uint32_t Reap(pid_t pid, ProcessUsage* usage = nullptr) {
    int status = 0;
    rusage used = {};
    pid_t rc = RetryOnInterrupt([&] { return wait4(pid, &status, __WALL, &used); });
    // Reaped elsewhere (SIGCHLD ignored by someone): it is gone, by our kill.
    if (rc != pid) return ExitCodeOfSignal(SIGKILL);
    if (usage != nullptr) {
        usage->known = true;
        usage->maxRssKb = static_cast<uint64_t>(used.ru_maxrss);
        usage->userUs = static_cast<uint64_t>(used.ru_utime.tv_sec) * 1000000u +
                        static_cast<uint64_t>(used.ru_utime.tv_usec);
        usage->systemUs = static_cast<uint64_t>(used.ru_stime.tv_sec) * 1000000u +
                          static_cast<uint64_t>(used.ru_stime.tv_usec);
        usage->outputExceeded = WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
    }
    return ExitCodeOfStatus(status);
}

// ---- Ending ---------------------------------------------------------------

constexpr int kMaxStrayRounds = 200;

bool IsTracked(const Table& table, pid_t pid) {
    auto it = table.programs.find(pid);
    return it != table.programs.end() && !it->second.reaped;
}

// Kills and reaps one stray child with the group it leads. False when it
// could not be killed (already gone, or not ours to kill).
bool EndStray(pid_t pid) {
    if (getpgid(pid) == pid) kill(-pid, SIGKILL);
    if (kill(pid, SIGKILL) != 0) return false;
    RetryOnInterrupt([&] { return waitpid(pid, nullptr, __WALL); });
    return true;
}

// The tester is a child subreaper, so a descendant whose parent dies is handed
// to it. Every child that no tracked program accounts for is such a stray: it
// left its program's group (setsid, setpgid), or was in it and is now dead.
// Reaping a stray hands over its own children in turn, so the sweep repeats
// until a round finds none.
void EndStrays(const Table& table) {
    for (int round = 0; round < kMaxStrayRounds; ++round) {
        int ended = 0;
        for (pid_t child : ListChildPids()) {
            if (!IsTracked(table, child) && EndStray(child)) ++ended;
        }
        if (ended == 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A peak at or below the tester's own at the start may be the tester's:
// the samples taken while waiting say more then, if there are any.
void JudgePeak(Program& program) {
    ProcessUsage& usage = program.usage;
    if (usage.maxRssKb <= program.testerPeakKb) {
        usage.peakKnown = program.watch.peakKb > 0;
        if (usage.peakKnown) usage.maxRssKb = program.watch.peakKb;
    }
    uint64_t limit = program.watch.limitBytes;
    usage.memoryExceeded =
        program.watch.tripped || (limit > 0 && usage.peakKnown && usage.maxRssKb * 1024 > limit);
}

// Kills the program's whole group, reaps the leader, then its strays. The
// group is killed first, while the unreaped leader keeps its id (and so the
// group's) from being reused.
void EndProgram(Table& table, pid_t pid, Program& program) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);  // in case the leader moved to another group
    program.exitCode = Reap(pid, &program.usage);
    JudgePeak(program);
    program.reaped = true;
    NoteEnded(pid);
    if (program.pidfd >= 0) close(program.pidfd);
    program.pidfd = -1;
    EndStrays(table);
}

// At exit no program of ours may live on.
void EndAllPrograms() {
    LockedTable table;
    for (auto& [pid, program] : table->programs) {
        if (!program.reaped) EndProgram(*table, pid, program);
    }
}

// ---- Starting -------------------------------------------------------------

// Done before the first program starts: orphaned descendants come to us (so
// that their end can be seen to), and none outlives the tester.
void Prepare(Table& table) {
    if (!table.subreaper) prctl(PR_SET_CHILD_SUBREAPER, 1);
    table.subreaper = true;
    if (!table.exitHandler) {
        std::atexit(EndAllPrograms);
        EndProgramsOnStopSignals();
    }
    table.exitHandler = true;
}

// The spawn attributes and file actions of a hidden program in workDir.
class SpawnSetup {
  public:
    SpawnSetup() {
        posix_spawnattr_init(&attr_);
        posix_spawn_file_actions_init(&actions_);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attr_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // Returns 0 or an error number.
    // passFd, when not -1, becomes the child's descriptor 3; the streams of
    // options replace /dev/null.
    int Prepare(const std::string& workDir, int passFd = -1, const StartOptions& options = {}) {
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        short flags = POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        int rc = posix_spawnattr_setflags(&attr_, flags);
        if (rc == 0) rc = posix_spawnattr_setpgroup(&attr_, 0);
        if (rc == 0) rc = posix_spawnattr_setsigmask(&attr_, &none);
        if (rc == 0) rc = posix_spawnattr_setsigdefault(&attr_, &all);
        if (rc == 0) rc = posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDWR, 0);
        if (rc == 0) rc = posix_spawn_file_actions_adddup2(&actions_, 0, 1);
        if (rc == 0) rc = posix_spawn_file_actions_adddup2(&actions_, 0, 2);
        int streams[] = {options.stdinFd, options.stdoutFd, options.stderrFd};
        for (int target = 0; target < 3 && rc == 0; ++target) {
            if (streams[target] >= 0)
                rc = posix_spawn_file_actions_adddup2(&actions_, streams[target], target);
        }
        if (rc == 0 && !workDir.empty()) {
            rc = posix_spawn_file_actions_addchdir_np(&actions_, workDir.c_str());
        }
        if (rc == 0 && passFd >= 0) rc = posix_spawn_file_actions_adddup2(&actions_, passFd, 3);
        if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&actions_, passFd >= 0 ? 4 : 3);
        return rc;
    }

    // A session of its own instead of a process group: no controlling
    // terminal, for the child and all it starts.
    int NewSession() {
        return posix_spawnattr_setflags(
            &attr_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }

    const posix_spawnattr_t* Attr() const { return &attr_; }
    const posix_spawn_file_actions_t* Actions() const { return &actions_; }

  private:
    posix_spawnattr_t attr_;
    posix_spawn_file_actions_t actions_;
};

bool ConvertArgs(const std::vector<std::string>& argv, std::vector<std::string>& utf8) {
    utf8.resize(argv.size());
    for (size_t i = 0; i < argv.size(); ++i) {
        if (!Cp1251ToUtf8(argv[i], utf8[i])) return false;
    }
    return true;
}

// The file to execute: a relative program path names a file relative to the
// tester's current directory, not to the work folder the child changes to.
bool ExecutablePathOf(const std::string& program, std::string& path) {
    if (!program.empty() && program[0] == '/') {
        path = program;
        return true;
    }
    char* cwd = getcwd(nullptr, 0);
    if (cwd == nullptr) return false;
    path = std::string(cwd) + "/" + program;
    std::free(cwd);
    return true;
}

// Enters a started program in the table. An old entry with the same id is
// one whose id the kernel has reused after its reap.
void Track(Table& table, pid_t pid) {
    Program program;
    program.pidfd = pidfd_open(pid, 0);
    Program& slot = table.programs[pid];
    if (slot.pidfd >= 0) close(slot.pidfd);
    slot = program;
    NoteRunning(pid);
}

// Streams below 3 would be overwritten by the others before they are
// taken: such a descriptor is given as a copy above 2.
bool LiftStreams(StartOptions& options, UniqueFd (&copies)[3]) {
    int* streams[] = {&options.stdinFd, &options.stdoutFd, &options.stderrFd};
    for (int i = 0; i < 3; ++i) {
        if (*streams[i] < 0 || *streams[i] > 2) continue;
        copies[i].Reset(fcntl(*streams[i], F_DUPFD_CLOEXEC, 3));
        if (!copies[i].Valid()) return false;
        *streams[i] = copies[i].Get();
    }
    return true;
}

// Starts args (UTF-8) in dir with the streams and memory limit of given, and
// enters it in the table.
bool SpawnTracked(std::vector<std::string> args, const std::string& dir, const StartOptions& given,
                  uint32_t& processId) {
    std::string path;
    if (!ExecutablePathOf(args[0], path)) return Fail(errno);
    std::vector<char*> cargv;
    cargv.reserve(args.size() + 1);
    for (std::string& arg : args) cargv.push_back(arg.data());
    cargv.push_back(nullptr);
    StartOptions options = given;
    UniqueFd copies[3];
    if (!LiftStreams(options, copies)) return Fail(errno);
    SpawnSetup setup;
    if (int rc = setup.Prepare(dir, -1, options); rc != 0) return Fail(rc);

    // Under the lock, so that a sweep for strays never sees the new child
    // before it is in the table.
    LockedTable table;
    Prepare(*table);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), setup.Actions(), setup.Attr(), cargv.data(), environ);
    if (rc != 0) return Fail(rc);
    Track(*table, pid);
    Program& program = table->programs[pid];
    program.watch.pid = pid;
    program.watch.limitBytes = options.memoryBytes;
    // Taken once the program executes (posix_spawn returns only then).
    program.testerPeakKb = OwnPeakKb();
    processId = static_cast<uint32_t>(pid);
    return true;
}

// ---- Waiting --------------------------------------------------------------

// The end of a wait on the monotonic clock; kWaitInfinite has none.
class Deadline {
  public:
    explicit Deadline(uint32_t ms)
        : infinite_(ms == kWaitInfinite), end_(Clock::now() + std::chrono::milliseconds(ms)) {}

    bool Passed() const { return !infinite_ && Clock::now() >= end_; }

    // What is left in whole milliseconds, rounded up, in poll()'s terms:
    // -1 for no end, never more than INT_MAX (a longer wait takes turns).
    int PollTimeout() const {
        if (infinite_) return -1;
        auto left = end_ - Clock::now();
        if (left <= Clock::duration::zero()) return 0;
        auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        return static_cast<int>(std::min<int64_t>(ms, INT_MAX));
    }

  private:
    using Clock = std::chrono::steady_clock;
    bool infinite_;
    Clock::time_point end_;
};

// The next poll's timeout: what is left, but never longer than the watch's
// period.
int WatchTimeout(const Deadline& deadline) {
    int left = deadline.PollTimeout();
    return left < 0 || left > kMemoryWatchMs ? kMemoryWatchMs : left;
}

// A pidfd becomes readable when the program ends; reading it reaps nothing.
uint32_t WaitOnPidfd(int pidfd, const Deadline& deadline, MemoryWatch& watch) {
    for (;;) {
        watch.Sample();
        pollfd entry = {pidfd, POLLIN, 0};
        // A signal cuts the poll short: the loop takes the time left.
        int rc = RetryOnInterrupt([&] { return poll(&entry, 1, WatchTimeout(deadline)); });
        if (rc > 0) return (entry.revents & POLLNVAL) != 0 ? FailWait(EBADF) : kWaitEnded;
        if (rc < 0) return FailWait(errno);
        if (deadline.Passed()) return kWaitTimePassed;
    }
}

// Without a pidfd: peek at the child's state every millisecond.
uint32_t WaitByPolling(pid_t pid, const Deadline& deadline, MemoryWatch& watch) {
    for (;;) {
        watch.Sample();
        bool ended = false;
        uint32_t code = 0;
        if (!PeekEnd(pid, ended, code)) return FailWait(errno);
        if (ended) return kWaitEnded;
        if (deadline.Passed()) return kWaitTimePassed;
        int left = deadline.PollTimeout();
        std::this_thread::sleep_for(std::chrono::milliseconds(left < 0 ? 1 : std::min(left, 1)));
    }
}

}  // namespace

uint32_t LastError() { return t_lastError; }
void SetLastError(uint32_t code) { t_lastError = code; }

bool StartProcess(const std::vector<std::string>& argv, const std::string& workDir,
                  uint32_t& processId) {
    return StartProcess(argv, workDir, processId, StartOptions{});
}

bool StartProcess(const std::vector<std::string>& argv, const std::string& workDir,
                  uint32_t& processId, const StartOptions& given) {
    std::vector<std::string> args;
    std::string dir;
    if (argv.empty() || !ConvertArgs(argv, args) || !Cp1251ToUtf8(workDir, dir)) {
        return Fail(EINVAL);
    }
    return SpawnTracked(args, dir, given, processId);
}

bool StartNativeProcess(const std::vector<std::string>& argv, const std::string& workDir,
                        uint32_t& processId, int stdoutFd, int stderrFd) {
    if (argv.empty()) return Fail(EINVAL);
    StartOptions options;
    options.stdoutFd = stdoutFd;
    options.stderrFd = stderrFd;
    return SpawnTracked(argv, workDir, options, processId);
}

uint32_t WaitProcess(uint32_t processId, uint32_t ms) {
    if (sandbox::IsSandboxId(processId)) {
        Sandbox* box = sandbox::Find(processId);
        return box != nullptr ? box->Wait(ms) : FailWait(ESRCH);
    }
    Deadline deadline(ms);
    pid_t pid = static_cast<pid_t>(processId);
    int pidfd = -1;
    MemoryWatch watch;
    {
        LockedTable table;
        const Program* program = table.Find(pid);
        if (program == nullptr) return FailWait(ESRCH);
        if (program->reaped) return kWaitEnded;
        pidfd = program->pidfd;
        watch = program->watch;
    }
    uint32_t result =
        pidfd >= 0 ? WaitOnPidfd(pidfd, deadline, watch) : WaitByPolling(pid, deadline, watch);
    LockedTable table;
    if (Program* program = table.Find(pid); program != nullptr && !program->reaped)
        program->watch = watch;
    return result;
}

bool GetExitCode(uint32_t processId, uint32_t& code) {
    if (sandbox::IsSandboxId(processId)) {
        Sandbox* box = sandbox::Find(processId);
        return box != nullptr ? box->ExitCode(code) : Fail(ESRCH);
    }
    pid_t pid = static_cast<pid_t>(processId);
    LockedTable table;
    const Program* program = table.Find(pid);
    if (program == nullptr) return Fail(ESRCH);
    if (program->reaped) {
        code = program->exitCode;
        return true;
    }
    bool ended = false;
    uint32_t exitCode = 0;
    if (!PeekEnd(pid, ended, exitCode)) return Fail(errno);
    code = ended ? exitCode : kStillActive;
    return true;
}

int TerminateProcessById(uint32_t processId) {
    if (sandbox::IsSandboxId(processId)) {
        Sandbox* box = sandbox::Find(processId);
        return box != nullptr ? box->Terminate() : 1;
    }
    pid_t pid = static_cast<pid_t>(processId);
    LockedTable table;
    Program* program = table.Find(pid);
    if (program == nullptr || program->reaped) return 1;
    EndProgram(*table, pid, *program);
    return 0;
}

void CloseProcess(uint32_t processId) {
    if (sandbox::IsSandboxId(processId)) {
        if (Sandbox* box = sandbox::Find(processId)) box->Forget();
        return;
    }
    pid_t pid = static_cast<pid_t>(processId);
    LockedTable table;
    Program* program = table.Find(pid);
    if (program == nullptr) return;
    if (!program->reaped) EndProgram(*table, pid, *program);
    table->programs.erase(pid);
}

bool GetProcessUsage(uint32_t processId, ProcessUsage& usage) {
    if (sandbox::IsSandboxId(processId)) {
        Sandbox* box = sandbox::Find(processId);
        return box != nullptr ? box->Usage(usage) : Fail(ESRCH);
    }
    LockedTable table;
    const Program* program = table.Find(static_cast<pid_t>(processId));
    if (program == nullptr) return Fail(ESRCH);
    usage = program->usage;
    return true;
}

uint32_t WaitAnyProcess(const std::vector<uint32_t>& processIds, uint32_t ms, uint32_t& ended) {
    std::vector<pollfd> entries;
    {
        LockedTable table;
        for (uint32_t id : processIds) {
            const Program* program = table.Find(static_cast<pid_t>(id));
            if (program == nullptr || program->pidfd < 0) return FailWait(ESRCH);
            if (program->reaped) return ended = id, kWaitEnded;
            entries.push_back({program->pidfd, POLLIN, 0});
        }
    }
    Deadline deadline(ms);
    for (;;) {
        int rc = poll(entries.data(), entries.size(), deadline.PollTimeout());
        if (rc < 0 && errno != EINTR) return FailWait(errno);
        for (size_t i = 0; rc > 0 && i < entries.size(); ++i) {
            if (entries[i].revents == 0) continue;
            if ((entries[i].revents & POLLNVAL) != 0) return FailWait(EBADF);
            ended = processIds[i];
            return kWaitEnded;
        }
        if (rc < 0) return FailWait(EINTR);
        if (deadline.Passed()) return kWaitTimePassed;
    }
}

bool AskProcessToStop(uint32_t processId) {
    pid_t pid = static_cast<pid_t>(processId);
    LockedTable table;
    const Program* program = table.Find(pid);
    if (program == nullptr || program->reaped) return Fail(ESRCH);
    return kill(-pid, SIGTERM) == 0 || kill(pid, SIGTERM) == 0 || Fail(errno);
}

int OpenProcessCount() {
    LockedTable table;
    return static_cast<int>(table->programs.size());
}

bool SpawnHelper(const std::string& path, int fd, pid_t& pid) {
    SpawnSetup setup;
    if (int rc = setup.Prepare("", fd); rc != 0) return Fail(rc);
    if (int rc = setup.NewSession(); rc != 0) return Fail(rc);
    // Its name alone: the processes it serves see its command line, and the
    // folder it lies in is the tester's.
    std::string arg0 = path.substr(path.rfind('/') + 1);
    char* argv[] = {arg0.data(), nullptr};
    char* envp[] = {nullptr};
    LockedTable table;
    Prepare(*table);
    int rc = posix_spawn(&pid, path.c_str(), setup.Actions(), setup.Attr(), argv, envp);
    if (rc != 0) return Fail(rc);
    Track(*table, pid);
    table->programs[pid].helper = true;
    return true;
}

// The helper's own children (the sandbox host's init) are handed to us, the
// subreaper, when it dies; reaped here, they leave no zombie behind in a
// tester that lives on (the window) after the run.
void EndHelper(pid_t pid) {
    LockedTable table;
    Program* program = table.Find(pid);
    if (program == nullptr) return;
    if (!program->reaped) {
        kill(-pid, SIGKILL);  // its group, while its unreaped leader keeps the id
        kill(pid, SIGKILL);
        Reap(pid);
        NoteEnded(pid);
        if (program->pidfd >= 0) close(program->pidfd);
    }
    table->programs.erase(pid);
    EndStrays(*table);
}

}  // namespace platform
