#include "platform/plain_program.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// glibc 2.36 declares the pidfd calls without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/exit_codes.h"
#include "platform/process_children.h"
#include "platform/running_programs.h"
#include "platform/spawn_setup.h"
#include "platform/wait_deadline.h"

extern char** environ;

namespace platform {
namespace {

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
uint32_t Reap(pid_t pid, ProcessUsage& usage) {
    int status = 0;
    rusage used = {};
    pid_t rc = RetryOnInterrupt([&] { return wait4(pid, &status, __WALL, &used); });
    // Reaped elsewhere (SIGCHLD ignored by someone): it is gone, by our kill.
    if (rc != pid) return ExitCodeOfSignal(SIGKILL);
    usage.known = true;
    usage.maxRssKb = static_cast<uint64_t>(used.ru_maxrss);
    usage.userUs = static_cast<uint64_t>(used.ru_utime.tv_sec) * 1000000u +
                   static_cast<uint64_t>(used.ru_utime.tv_usec);
    usage.systemUs = static_cast<uint64_t>(used.ru_stime.tv_sec) * 1000000u +
                     static_cast<uint64_t>(used.ru_stime.tv_usec);
    usage.outputExceeded = WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
    return ExitCodeOfStatus(status);
}

// ---- Strays ---------------------------------------------------------------

constexpr int kMaxStrayRounds = 200;

// Kills and reaps one stray child with the group it leads. False when it
// could not be killed (already gone, or not ours to kill).
bool EndStray(pid_t pid) {
    if (getpgid(pid) == pid) kill(-pid, SIGKILL);
    if (kill(pid, SIGKILL) != 0) return false;
    RetryOnInterrupt([&] { return waitpid(pid, nullptr, __WALL); });
    return true;
}

// The tester is a child subreaper, so a descendant whose parent dies is handed
// to it. Every child that no running program accounts for is such a stray: it
// left its program's group (setsid, setpgid), or was in it and is now dead.
// Reaping a stray hands over its own children in turn, so the sweep repeats
// until a round finds none. Called with LockForSpawn held.
void EndStrays() {
    for (int round = 0; round < kMaxStrayRounds; ++round) {
        int ended = 0;
        for (pid_t child : ListChildPids()) {
            if (!IsRunning(child) && EndStray(child)) ++ended;
        }
        if (ended == 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

// ---- Starting -------------------------------------------------------------

PlainProgram::PlainProgram(pid_t pid)
    : pid_(pid), startedBy_(getpid()), pidfd_(static_cast<int>(pidfd_open(pid, 0))) {}

int PlainProgram::Start(std::vector<std::string> args, const std::string& dir,
                        const StartOptions& given, std::unique_ptr<RunningProgram>& program) {
    if (args.empty()) return EINVAL;
    std::string path;
    if (!ExecutablePathOf(args[0], path)) return errno;
    std::vector<char*> cargv;
    cargv.reserve(args.size() + 1);
    for (std::string& arg : args) cargv.push_back(arg.data());
    cargv.push_back(nullptr);
    StartOptions options = given;
    UniqueFd copies[3];
    if (!LiftStreams(options, copies)) return errno;
    SpawnSetup setup;
    if (int rc = setup.Prepare(dir, -1, options); rc != 0) return rc;

    // Under the lock, so that a sweep for strays never sees the new child
    // before it is on the list.
    auto lock = LockForSpawn();
    PrepareForPrograms();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), setup.Actions(), setup.Attr(), cargv.data(), environ);
    if (rc != 0) return rc;
    NoteRunning(pid, false);
    std::unique_ptr<PlainProgram> started(new PlainProgram(pid));
    started->watch_.memory.pid = pid;
    started->watch_.memory.limitBytes = options.memoryBytes;
    started->watch_.cpu.group = pid;
    started->watch_.cpu.limitUs = uint64_t{options.cpuLimitMs} * 1000u;
    // Taken once the program executes (posix_spawn returns only then).
    started->testerPeakKb_ = OwnPeakKb();
    program = std::move(started);
    return 0;
}

int PlainProgram::StartHelper(const std::string& path, int fd,
                              std::unique_ptr<RunningProgram>& program) {
    SpawnSetup setup;
    if (int rc = setup.Prepare("", fd); rc != 0) return rc;
    if (int rc = setup.NewSession(); rc != 0) return rc;
    // Its name alone: the processes it serves see its command line, and the
    // folder it lies in is the tester's.
    std::string arg0 = path.substr(path.rfind('/') + 1);
    char* argv[] = {arg0.data(), nullptr};
    char* envp[] = {nullptr};
    auto lock = LockForSpawn();
    PrepareForPrograms();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), setup.Actions(), setup.Attr(), argv, envp);
    if (rc != 0) return rc;
    NoteRunning(pid, true);
    program.reset(new PlainProgram(pid));
    return 0;
}

bool PlainProgram::Ours() const { return startedBy_ == getpid(); }

// ---- Waiting --------------------------------------------------------------

// A pidfd becomes readable when the program ends; reading it reaps nothing.
WaitResult PlainProgram::WaitOnPidfd(uint32_t ms, uint32_t& error) {
    const WaitDeadline deadline(ms);
    for (;;) {
        watch_.Sample();
        pollfd entry = {pidfd_.Get(), POLLIN, 0};
        // A signal cuts the poll short: the loop takes the time left.
        int rc = RetryOnInterrupt([&] { return poll(&entry, 1, deadline.WatchTimeout()); });
        if (rc > 0 && (entry.revents & POLLNVAL) == 0) return WaitResult::Ended;
        if (rc != 0) {
            error = rc > 0 ? EBADF : static_cast<uint32_t>(errno);
            return WaitResult::Failed;
        }
        if (deadline.Passed()) return WaitResult::TimePassed;
    }
}

// Without a pidfd: peek at the child's state every millisecond.
WaitResult PlainProgram::WaitByPeeking(uint32_t ms, uint32_t& error) {
    const WaitDeadline deadline(ms);
    for (;;) {
        watch_.Sample();
        bool ended = false;
        uint32_t code = 0;
        if (!PeekEnd(pid_, ended, code)) {
            error = static_cast<uint32_t>(errno);
            return WaitResult::Failed;
        }
        if (ended) return WaitResult::Ended;
        if (deadline.Passed()) return WaitResult::TimePassed;
        int left = deadline.PollTimeout();
        std::this_thread::sleep_for(std::chrono::milliseconds(left < 0 ? 1 : std::min(left, 1)));
    }
}

WaitResult PlainProgram::Wait(uint32_t ms, uint32_t& error) {
    if (!Ours()) return error = ESRCH, WaitResult::Failed;
    return pidfd_.Valid() ? WaitOnPidfd(ms, error) : WaitByPeeking(ms, error);
}

std::optional<uint32_t> PlainProgram::ExitCode() {
    bool ended = false;
    uint32_t code = 0;
    if (!Ours() || !PeekEnd(pid_, ended, code) || !ended) return std::nullopt;
    return code;
}

bool PlainProgram::PollFor(int& fd, uint32_t& error) {
    if (!Ours()) return error = ESRCH, false;
    fd = pidfd_.Get();
    return true;
}

bool PlainProgram::AskToStop() {
    if (!Ours()) return false;
    return kill(-pid_, SIGTERM) == 0 || kill(pid_, SIGTERM) == 0;
}

// ---- Ending ---------------------------------------------------------------

// A peak at or below the tester's own at the start may be the tester's:
// the samples taken while waiting say more then, if there are any.
void PlainProgram::JudgePeak(ProcessUsage& usage) const {
    if (usage.maxRssKb <= testerPeakKb_) {
        usage.peakKnown = watch_.memory.peakKb > 0;
        if (usage.peakKnown) usage.maxRssKb = watch_.memory.peakKb;
    }
    uint64_t limit = watch_.memory.limitBytes;
    usage.memoryExceeded =
        watch_.memory.tripped || (limit > 0 && usage.peakKnown && usage.maxRssKb * 1024 > limit);
}

// The CPU time of the whole group, as the watch last saw it, where that is
// more than the leader's own with the children it reaped; past the limit
// the program is over its time.
void PlainProgram::JudgeCpu(ProcessUsage& usage) const {
    const CpuWatch& watch = watch_.cpu;
    uint64_t own = usage.userUs + usage.systemUs;
    if (watch.usedUs > own) usage.userUs += watch.usedUs - own;
    own = usage.userUs + usage.systemUs;
    usage.cpuExceeded = watch.tripped || (watch.limitUs > 0 && own > watch.limitUs);
}

// Kills the program's whole group, reaps the leader, takes it off the list,
// then ends its strays. The group is killed first, while the unreaped leader
// keeps its id (and so the group's) from being reused; the CPU watch looks
// at the group once more just before.
bool PlainProgram::End(uint32_t& exitCode, ProcessUsage& usage) {
    if (!Ours()) return false;
    auto lock = LockForSpawn();
    // Reaped already by the exit handler (an object that outlived it): its
    // id may be another's by now.
    if (!IsRunning(pid_)) return exitCode = ExitCodeOfSignal(SIGKILL), false;
    watch_.cpu.Sample(false);
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);  // in case the leader moved to another group
    exitCode = Reap(pid_, usage);
    JudgePeak(usage);
    JudgeCpu(usage);
    NoteEnded(pid_);
    pidfd_.Reset();
    EndStrays();
    return true;
}

}  // namespace platform
