#include "platform/sandbox/host.h"

#include <fcntl.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sandbox/landlock.h"
#include "platform/sandbox/packets.h"
#include "platform/sandbox/protocol.h"
#include "platform/sandbox/seccomp_filter.h"

namespace platform::sandbox {
namespace {

constexpr int kSocket = kHostSocketFd;
// The uid and gid the program has inside its user namespace: not root there,
// so that its capabilities in the namespace are dropped when it executes.
constexpr unsigned kInnerId = 1000;

// Zero-terminated strings one after another from offset on.
std::vector<std::string> SplitStrings(const std::string& bytes, size_t offset, uint32_t count) {
    std::vector<std::string> out;
    while (out.size() < count && offset < bytes.size()) {
        size_t end = bytes.find('\0', offset);
        if (end == std::string::npos) break;
        out.push_back(bytes.substr(offset, end - offset));
        offset = end + 1;
    }
    return out;
}

bool WriteProcFile(const char* path, const std::string& text) {
    UniqueFd fd(open(path, O_WRONLY | O_CLOEXEC));
    return fd.Valid() &&
           write(fd.Get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// A new user namespace with the caller's ids mapped to kInnerId, and new PID,
// network, IPC and UTS namespaces for the children to come.
bool EnterNamespaces() {
    uid_t uid = geteuid();
    gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNET | CLONE_NEWIPC | CLONE_NEWUTS) != 0)
        return false;
    return WriteProcFile("/proc/self/setgroups", "deny") &&
           WriteProcFile("/proc/self/uid_map",
                         std::to_string(kInnerId) + " " + std::to_string(uid) + " 1") &&
           WriteProcFile("/proc/self/gid_map",
                         std::to_string(kInnerId) + " " + std::to_string(gid) + " 1");
}

struct Limits {
    uint64_t output = 0;
    uint64_t memory = 0;
    uint64_t stack = 0;
    uint64_t space = 0;
};

struct Usage {
    bool known = false;
    rusage usage = {};
};

struct Launch;

class Host {
  public:
    bool Setup();
    int Serve();

  private:
    bool ReadSetup();
    void Start(const std::string& bytes, std::vector<UniqueFd>& fds);
    pid_t Clone(Launch& launch);
    void ReapEnded();
    void KillAll();
    void ReportEnd(uint32_t type);
    void NoteReaped(pid_t pid, int status, const rusage& usage);
    void WatchMemory(bool on);
    void CheckMemory();
    void KillProcesses();

    UniqueFd work_;
    UniqueFd null_;
    UniqueFd signals_;
    UniqueFd timer_;  // ticks while a program with a memory limit runs
    std::string workPath_;
    std::vector<std::string> readable_;
    std::vector<std::string> environment_;
    Limits limits_;
    bool namespaces_ = false;
    bool landlock_ = true;
    bool seccomp_ = true;
    uint32_t features_ = 0;
    LandlockRuleset ruleset_;
    std::vector<sock_filter> filter_;  // for each program; empty: none, or the host's own
    sock_fprog filterProgram_ = {};

    pid_t program_ = 0;   // the test's first process; 0 between tests
    pid_t outerPid_ = 0;  // its id as /proc names it
    uint32_t flags_ = 0;  // kEndMemoryExceeded...
    bool ended_ = false;
    bool reaped_ = false;
    bool reportedEnd_ = false;
    uint32_t exitCode_ = 0;
    Usage usage_;
};

bool Host::ReadSetup() {
    std::string bytes;
    std::vector<UniqueFd> fds;
    SetupHeader header;
    if (ReceivePacket(kSocket, bytes, fds) <= 0 || !ReadMessage(bytes, header) ||
        header.type != kSetup || fds.size() != 1)
        return false;
    work_ = std::move(fds[0]);
    std::vector<std::string> paths = SplitStrings(bytes, sizeof header, header.paths);
    if (paths.empty()) return false;
    workPath_ = paths[0];
    readable_.assign(paths.begin() + 1, paths.end());
    limits_ = {header.outputLimitBytes, header.memoryLimitBytes, header.stackLimitBytes,
               header.addressSpaceBytes};
    namespaces_ = (header.flags & kSetupNoNamespaces) == 0;
    landlock_ = (header.flags & kSetupNoLandlock) == 0;
    seccomp_ = (header.flags & kSetupNoSeccomp) == 0;
    environment_ = {"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + workPath_, "TMPDIR=" + workPath_,
                    "LANG=C.UTF-8"};
    return true;
}

// In the outer process after unshare: the first child is the namespace's
// init and serves; this process only waits for it, so that the tester's
// death (through PR_SET_PDEATHSIG) reaches the init, and the init's end ends
// it.
[[noreturn]] void WaitForInit(pid_t init) {
    close(kSocket);
    int status = 0;
    RetryOnInterrupt([&] { return waitpid(init, &status, 0); });
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

bool Host::Setup() {
    // Past a file-size limit of the tester's, a write fails here instead of
    // killing the host; programs get the default action back.
    signal(SIGXFSZ, SIG_IGN);
    if (getppid() == 1 || !ReadSetup()) return false;
    int error = 0;
    if (!landlock_) {
        // Asked to do without, as on a kernel that has none.
    } else if (!BuildRuleset(work_.Get(), readable_, ruleset_)) {
        if (errno != ENOSYS && errno != EOPNOTSUPP) error = errno;
    } else {
        features_ |= kFeatureLandlock;
        if (ruleset_.scoped) features_ |= kFeatureLandlockScope;
        if (ruleset_.network) features_ |= kFeatureLandlockNet;
    }
    if (namespaces_ && EnterNamespaces()) {
        // The tester's death kills this process, that the init, and the
        // init's death every process in the namespace.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        features_ |= kFeatureNamespaces;
        pid_t init = fork();
        if (init < 0) return false;
        if (init > 0) WaitForInit(init);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
    } else {
        // No namespace ends the run for us: the host outlives a killed
        // tester just long enough to see its socket close and end the run.
        namespaces_ = false;
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    FilterOptions options;
    options.keepProcessGroup = !namespaces_;
    if (seccomp_ && BuildFilter(options, filter_)) features_ |= kFeatureSeccomp;
    filterProgram_ = {static_cast<unsigned short>(filter_.size()), filter_.data()};
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    sigprocmask(SIG_BLOCK, &child, nullptr);
    signals_.Reset(signalfd(-1, &child, SFD_CLOEXEC | SFD_NONBLOCK));
    null_.Reset(open("/dev/null", O_RDWR | O_CLOEXEC));
    timer_.Reset(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK));
    if (chdir("/") != 0 || !signals_.Valid() || !null_.Valid() || !timer_.Valid()) error = errno;
    Reply ready{kReady, error, features_, 0};
    if (!SendPacket(kSocket, &ready, sizeof ready) || error != 0) return false;
    // With a namespace of its own the host needs nothing the filter refuses:
    // it takes the filter itself, once, and every program inherits it.
    if (namespaces_ && !filter_.empty() && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
        LoadFilter(filter_))
        filter_.clear();
    return true;
}

// What the program's first process needs, made ready before it is cloned:
// the clone shares the host's memory until it executes, so from there on it
// makes system calls only.
struct Launch {
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    int in = -1, out = -1, err = -1, work = -1, ruleset = -1;
    const sock_fprog* filter = nullptr;  // nullptr: inherited from the host, or none
    bool newSession = false;
    rlimit core = {0, 0}, output = {0, 0}, stack = {0, 0}, space = {0, 0};
    bool limitOutput = false, limitStack = false, limitSpace = false;
    // Written by the clone: its id as /proc names it, and why exec failed.
    pid_t outer = 0;
    int error = 0;
};

// The id /proc/self names, parsed by hand: no library call in the clone.
pid_t OuterPid() {
    char self[32] = {};
    if (readlink("/proc/self", self, sizeof self - 1) <= 0) return 0;
    pid_t pid = 0;
    for (const char* p = self; *p >= '0' && *p <= '9'; ++p) pid = pid * 10 + (*p - '0');
    return pid;
}

int LaunchProgram(void* arg) {
    Launch& l = *static_cast<Launch*>(arg);
    l.outer = OuterPid();
    sigset_t none;
    sigemptyset(&none);
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    bool ok = sigaction(SIGXFSZ, &byDefault, nullptr) == 0 && (!l.newSession || setsid() >= 0) &&
              prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 &&
              sigprocmask(SIG_SETMASK, &none, nullptr) == 0 &&
              setrlimit(RLIMIT_CORE, &l.core) == 0 &&
              (!l.limitOutput || setrlimit(RLIMIT_FSIZE, &l.output) == 0) &&
              (!l.limitStack || setrlimit(RLIMIT_STACK, &l.stack) == 0) &&
              (!l.limitSpace || setrlimit(RLIMIT_AS, &l.space) == 0) && dup2(l.in, 0) == 0 &&
              dup2(l.out, 1) == 1 && dup2(l.err, 2) == 2 && fchdir(l.work) == 0 &&
              prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
              (l.ruleset < 0 || EnterRuleset(l.ruleset)) && close_range(3, UINT_MAX, 0) == 0 &&
              (l.filter == nullptr || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, l.filter) == 0);
    if (ok) execve(l.argv[0], l.argv, l.envp);
    l.error = errno != 0 ? errno : EINVAL;
    _exit(127);
}

// A limit of value, no higher than the host's own hard limit (which no
// process may raise): a tester run under `ulimit -f` still starts programs.
rlimit Within(int resource, uint64_t value) {
    rlimit own = {RLIM_INFINITY, RLIM_INFINITY};
    getrlimit(resource, &own);
    rlim_t limit = own.rlim_max != RLIM_INFINITY && own.rlim_max < value ? own.rlim_max : value;
    return {limit, limit};
}

// The clone's stack: it runs only until it executes.
alignas(64) char g_launchStack[256 * 1024];

pid_t Host::Clone(Launch& launch) {
    launch.ruleset = ruleset_.fd.Valid() ? ruleset_.fd.Get() : -1;
    launch.work = work_.Get();
    launch.newSession = !namespaces_;
    launch.filter = filter_.empty() ? nullptr : &filterProgram_;
    launch.limitOutput = limits_.output > 0;
    launch.output = Within(RLIMIT_FSIZE, limits_.output);
    launch.limitStack = limits_.stack > 0;
    launch.stack = Within(RLIMIT_STACK, limits_.stack);
    launch.limitSpace = limits_.space > 0;
    launch.space = Within(RLIMIT_AS, limits_.space);
    char* top = g_launchStack + sizeof g_launchStack;
    return clone(LaunchProgram, top, CLONE_VM | CLONE_VFORK | SIGCHLD, &launch);
}

void Host::Start(const std::string& bytes, std::vector<UniqueFd>& fds) {
    StartHeader header;
    Reply reply{kStarted, 0, 0, 0};
    std::vector<std::string> argv;
    if (ReadMessage(bytes, header)) argv = SplitStrings(bytes, sizeof header, header.argc);
    size_t wanted = header.hasStdin + header.hasStdout + header.hasStderr;
    if (program_ != 0 || argv.empty() || argv.size() != header.argc || fds.size() != wanted) {
        reply.error = EINVAL;
        SendPacket(kSocket, &reply, sizeof reply);
        return;
    }
    std::vector<char*> args, env;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    for (std::string& var : environment_) env.push_back(var.data());
    env.push_back(nullptr);
    Launch launch;
    launch.argv = args.data();
    launch.envp = env.data();
    size_t next = 0;
    launch.in = header.hasStdin ? fds[next++].Get() : null_.Get();
    launch.out = header.hasStdout ? fds[next++].Get() : null_.Get();
    launch.err = header.hasStderr ? fds[next++].Get() : null_.Get();
    pid_t pid = Clone(launch);
    reply.error = pid < 0 ? errno : launch.error;
    if (pid > 0 && launch.error != 0) {
        RetryOnInterrupt([&] { return waitpid(pid, nullptr, 0); });
    } else if (pid > 0) {
        program_ = pid;
        outerPid_ = launch.outer;
        ended_ = reaped_ = reportedEnd_ = false;
        exitCode_ = 0;
        flags_ = 0;
        usage_ = Usage{};
        WatchMemory(limits_.memory > 0);
    }
    SendPacket(kSocket, &reply, sizeof reply);
}

uint32_t ExitCodeOf(int status) {
    return WIFEXITED(status) ? static_cast<uint32_t>(WEXITSTATUS(status))
                             : 128u + static_cast<uint32_t>(WTERMSIG(status));
}

void Host::NoteReaped(pid_t pid, int status, const rusage& usage) {
    if (pid != program_ || reaped_) return;
    reaped_ = ended_ = true;
    exitCode_ = ExitCodeOf(status);
    usage_ = {true, usage};
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) flags_ |= kEndOutputExceeded;
    uint64_t peak = static_cast<uint64_t>(usage.ru_maxrss) * 1024u;
    if (limits_.memory > 0 && peak > limits_.memory) flags_ |= kEndMemoryExceeded;
}

void Host::ReportEnd(uint32_t type) {
    EndReport report;
    report.type = type;
    report.exitCode = exitCode_;
    report.usageKnown = usage_.known ? 1 : 0;
    report.flags = flags_;
    const rusage& u = usage_.usage;
    report.maxRssKb = static_cast<uint64_t>(u.ru_maxrss);
    report.userUs = static_cast<uint64_t>(u.ru_utime.tv_sec) * 1000000u +
                    static_cast<uint64_t>(u.ru_utime.tv_usec);
    report.systemUs = static_cast<uint64_t>(u.ru_stime.tv_sec) * 1000000u +
                      static_cast<uint64_t>(u.ru_stime.tv_usec);
    SendPacket(kSocket, &report, sizeof report);
}

// With a PID namespace every ended process is reaped at once; without one,
// nothing is reaped before the test's end, so that the process group's id
// cannot pass to a stranger while it is still to be killed.
void Host::ReapEnded() {
    signalfd_siginfo info;
    while (read(signals_.Get(), &info, sizeof info) == sizeof info) {
    }
    if (namespaces_) {
        int status;
        rusage usage;
        pid_t pid;
        while ((pid = wait4(-1, &status, WNOHANG | __WALL, &usage)) > 0)
            NoteReaped(pid, status, usage);
    } else if (program_ != 0 && !ended_) {
        siginfo_t si = {};
        if (waitid(P_PID, static_cast<id_t>(program_), &si, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            si.si_pid != 0) {
            ended_ = true;
            exitCode_ = si.si_code == CLD_EXITED ? static_cast<uint32_t>(si.si_status)
                                                 : 128u + static_cast<uint32_t>(si.si_status);
        }
    }
    if (program_ != 0 && ended_ && !reportedEnd_) {
        reportedEnd_ = true;
        ReportEnd(kEnded);
    }
}

// Kills every process of the test and reaps them all. In a PID namespace
// kill(-1) from its init reaches every other process in it; without one, the
// program cannot leave its process group, so the group holds them all. The
// round repeats until no child is left, so a process forked while the kill
// went round dies in the next.
void Host::KillProcesses() {
    if (namespaces_) {
        kill(-1, SIGKILL);
    } else if (program_ != 0) {
        kill(-program_, SIGKILL);
    }
}

void Host::KillAll() {
    WatchMemory(false);
    for (;;) {
        KillProcesses();
        int status;
        rusage usage;
        pid_t pid = RetryOnInterrupt([&] { return wait4(-1, &status, __WALL, &usage); });
        if (pid <= 0) break;
        NoteReaped(pid, status, usage);
    }
    if (program_ != 0 && !ended_) exitCode_ = 128 + SIGKILL;
    ReportEnd(kKilled);
    program_ = 0;
}

// The resident memory of the test's first process is looked at every few
// milliseconds: past the limit, the test ends at once. Memory the program
// asks for but never touches counts for nothing, as with a cgroup's limit.
void Host::WatchMemory(bool on) {
    itimerspec period = {};
    if (on) period.it_interval.tv_nsec = period.it_value.tv_nsec = 5 * 1000 * 1000;
    timerfd_settime(timer_.Get(), 0, &period, nullptr);
}

void Host::CheckMemory() {
    uint64_t ticks;
    while (read(timer_.Get(), &ticks, sizeof ticks) == sizeof ticks) {
    }
    if (program_ == 0 || ended_ || outerPid_ <= 0) return;
    char path[64], text[128] = {};
    std::snprintf(path, sizeof path, "/proc/%d/statm", static_cast<int>(outerPid_));
    UniqueFd fd(open(path, O_RDONLY | O_CLOEXEC));
    if (!fd.Valid() || read(fd.Get(), text, sizeof text - 1) <= 0) return;
    unsigned long long size = 0, resident = 0;
    if (std::sscanf(text, "%llu %llu", &size, &resident) != 2) return;
    if (resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) <= limits_.memory) return;
    flags_ |= kEndMemoryExceeded;
    WatchMemory(false);
    KillProcesses();
}

int Host::Serve() {
    for (;;) {
        pollfd entries[3] = {
            {kSocket, POLLIN, 0}, {signals_.Get(), POLLIN, 0}, {timer_.Get(), POLLIN, 0}};
        if (RetryOnInterrupt([&] { return poll(entries, 3, -1); }) < 0) break;
        if (entries[2].revents != 0) CheckMemory();
        if (entries[1].revents != 0) ReapEnded();
        if (entries[0].revents == 0) continue;
        std::string bytes;
        std::vector<UniqueFd> fds;
        uint32_t type = 0;
        if (ReceivePacket(kSocket, bytes, fds) <= 0 || !ReadMessage(bytes, type)) break;
        if (type == kStart) {
            Start(bytes, fds);
        } else if (type == kKill) {
            KillAll();
        }
    }
    // The tester is gone or broke the protocol: nothing of the run may stay.
    KillAll();
    return 0;
}

}  // namespace

int RunHost() {
    Host host;
    if (!host.Setup()) return 1;
    return host.Serve();
}

}  // namespace platform::sandbox
