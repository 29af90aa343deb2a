#include "platform/sandbox/host.h"

#include <fcntl.h>
#include <grp.h>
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

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/exit_codes.h"
#include "platform/proc_statm.h"
#include "platform/sandbox/box_ids.h"
#include "platform/sandbox/box_root.h"
#include "platform/sandbox/control_group.h"
#include "platform/sandbox/landlock.h"
#include "platform/sandbox/packets.h"
#include "platform/sandbox/protocol.h"
#include "platform/sandbox/reply_packet.h"
#include "platform/sandbox/run_namespaces.h"
#include "platform/sandbox/run_watch.h"
#include "platform/sandbox/seccomp_filter.h"

namespace platform::sandbox {
namespace {

constexpr int kSocket = kHostSocketFd;
// What a test's fresh file system holds when the run sets no output limit.
constexpr uint64_t kDefaultCapBytes = 256ull << 20;
// Slack for the file system's own blocks (folders) beyond what is written.
constexpr uint64_t kCapSlackBytes = 1ull << 20;
// Descriptors each program may hold: pipes are kernel memory that no
// process's resident set shows, so their number is kept small.
constexpr rlim_t kOpenFiles = 128;
// How often the watch looks at a running test's processes: often where
// memory is limited (what a program touches between two looks is how far it
// gets past the limit), less so for CPU time alone.
constexpr long kMemoryWatchNs = 2 * 1000 * 1000;
constexpr long kCpuWatchNs = 10 * 1000 * 1000;
// Programs run at nice 19 (RLIMIT_NICE 0: none raises it again), below the
// init, in the session the init makes for the run: however many processes a
// test forks, the init's watch and end of the test come first, while the
// run as a whole keeps its share of the machine (the scheduler's autogroup
// of that session). Not SCHED_IDLE: every task of the machine that wakes
// would preempt the program then, and a bomb ends as soon without it.
constexpr int kProgramNice = 19;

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

struct Limits {
    uint64_t output = 0;
    uint64_t memory = 0;
    uint64_t stack = 0;
    uint64_t space = 0;
    uint32_t processes = 0;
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
    // A run that could not be set up: what it made goes. Its exit status.
    int Abandon();

  private:
    bool ReadSetup();
    bool Answer(Reply reply, const std::vector<int>& fds = {});
    int EnterBox();
    int BuildFileRules();
    void Prepare(uint64_t placedBytes, bool reply);
    void Start(const std::string& bytes, std::vector<UniqueFd>& fds);
    pid_t Clone(Launch& launch);
    void ReapEnded();
    void KillAll();
    void ReportEnd(uint32_t type);
    void NoteReaped(pid_t pid, int status, const rusage& usage);
    void Watch(bool on);
    void CheckLimits();
    bool OverMemory(const RunSample& sample);
    bool FirstProcessOverMemory();
    void EndForLimit(uint32_t flag);
    void EndBlind();
    void KillProcesses();
    void FreezeAndKill();
    void MakeGroup();
    void GroupOverLimits();
    int Failed(const SandboxFailure& failure);
    int OpenOwnDescriptors();
    void NoteLaunchFailure(const Launch& launch, int error, bool cloneFailed);
    uint64_t TmpBytes() const;

    UniqueFd work_;               // the run's own work folder, or the test's fresh one
    UniqueFd testTmp_;            // the test's fresh file system (its /tmp)
    UniqueFd proc_;               // /proc of the run's PID namespace (with a box)
    UniqueFd hostProc_;           // /proc as the host found it
    UniqueFd socketDiagnostics_;  // the run's unix sockets, for their queues
    UniqueFd null_;
    UniqueFd signals_;
    UniqueFd timer_;  // ticks while a test runs
    std::string workPath_;
    std::vector<std::string> readable_;
    std::vector<std::string> environment_;
    Limits limits_;
    bool namespaces_ = false;
    bool landlock_ = true;
    bool seccomp_ = true;
    bool wantFresh_ = false;     // the tester asked for a fresh work folder per test
    bool wantGroup_ = true;      // and no test asked to do without a control group
    bool keepWork_ = false;      // and else for its own folder kept in the box
    uint64_t workCap_ = 0;       // the kept folder's size; it only grows
    uint64_t keptBase_ = 0;      // what it held when the test's program started
    bool dropToBoxIds_ = false;  // without namespaces, run by root
    LentFolder lent_;
    bool freshWork_ = false;  // and the box gives one
    uint32_t features_ = 0;
    // Why the last request failed, when it did; and what the run goes on
    // without (kReady tells both).
    SandboxFailure failure_;
    std::vector<SandboxFailure> notes_;
    BoxRoot box_;
    LandlockRuleset ruleset_;
    std::vector<sock_filter> filter_;  // what each program adds; empty: none
    sock_fprog filterProgram_ = {};
    // The run's control group; none where the machine gives none, and then
    // the watch keeps the limits.
    std::unique_ptr<ControlGroup> group_;

    bool prepared_ = false;  // the test's folders are fresh
    uint64_t placed_ = 0;    // bytes the tester placed in them
    uint64_t cap_ = 0;       // their size
    pid_t program_ = 0;      // the test's first process; 0 between tests
    pid_t outerPid_ = 0;     // its id as /proc names it
    uint32_t flags_ = 0;     // kEndMemoryExceeded...
    bool ended_ = false;
    bool reaped_ = false;
    bool reportedEnd_ = false;
    uint32_t exitCode_ = 0;
    Usage usage_;
    uint64_t cpuLimitUs_ = 0;
    uint64_t cpuBaseUs_ = 0;   // what the host's reaped children had used before the test
    uint64_t peakBytes_ = 0;   // the highest sum of memory the watch saw
    bool blind_ = false;       // the exact sample failed
    bool blindWatch_ = false;  // for tests: the watch's open-file limit lowered
};

uint64_t Micros(const timeval& t) {
    return static_cast<uint64_t>(t.tv_sec) * 1000000u + static_cast<uint64_t>(t.tv_usec);
}

// CPU time of every process the host has reaped, and of what they reaped.
uint64_t ReapedCpuUs() {
    rusage usage = {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return Micros(usage.ru_utime) + Micros(usage.ru_stime);
}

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
               header.addressSpaceBytes, header.processes};
    namespaces_ = (header.flags & kSetupNoNamespaces) == 0;
    landlock_ = (header.flags & kSetupNoLandlock) == 0;
    seccomp_ = (header.flags & kSetupNoSeccomp) == 0;
    wantFresh_ = (header.flags & kSetupFreshWork) != 0;
    wantGroup_ = (header.flags & kSetupNoControlGroup) == 0;
    keepWork_ = !wantFresh_ && (header.flags & kSetupKeepWorkInBox) != 0;
    blindWatch_ = (header.flags & kSetupBlindWatch) != 0;
    return true;
}

void SetEnvironment(std::vector<std::string>& environment, const std::string& home,
                    const std::string& tmp) {
    environment = {"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + home, "TMPDIR=" + tmp,
                   "LANG=C.UTF-8"};
}

// Holds every descriptor the host may have: the watch opens two files of
// each process it looks at, and no program can lower this again (the filter
// refuses prlimit on any process but the caller).
void RaiseOwnFileLimit() {
    rlimit files = {0, 0};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

// Should the machine run out of memory, the kernel's OOM killer takes the
// run's processes first (the host's, and the programs', which inherit it),
// never the tester's or another user's: a host killed so ends its run as a
// sandbox that fails. No program may lower it again.
void OomKillFirst() {
    UniqueFd fd(open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC));
    // Where it cannot be said (no /proc), the kernel chooses as it would.
    if (fd.Valid()) RetryOnInterrupt([&] { return write(fd.Get(), "1000", 4); });
}

// In the init, with the namespace's capabilities: a session of the run's own
// (the scheduler's autogroup, in which the programs' low priority weighs
// against the init alone, while the run as a whole keeps its share of the
// machine), and the box's host name.
bool BecomeRunInit(SandboxFailure& failure) {
    constexpr char kHostName[] = "box";
    if (setsid() < 0) return StepFailed(failure, SandboxStep::NewSession, "");
    if (sethostname(kHostName, sizeof kHostName - 1) == 0) return true;
    return StepFailed(failure, SandboxStep::SetHostName, kHostName);
}

}  // namespace

// The reply with what stopped it, and kReady's with what the run lacks.
bool Host::Answer(Reply reply, const std::vector<int>& fds) {
    std::vector<SandboxFailure> steps;
    if (reply.error != 0 && failure_.Failed()) steps.push_back(failure_);
    if (reply.type == kReady) steps.insert(steps.end(), notes_.begin(), notes_.end());
    std::string packet = ReplyPacket(reply, steps);
    return SendPacket(kSocket, packet.data(), packet.size(), fds);
}

// The errno of a step that failed, kept for the reply.
int Host::Failed(const SandboxFailure& failure) {
    failure_ = failure;
    return failure.error != 0 ? failure.error : EIO;
}

namespace {

// Makes the run's namespaces and pivots into the box. 0, or the errno that
// stopped it; ENOSYS when the kernel has no user namespaces for us (the run
// goes on without them, and says so).
int Host::EnterBox() {
    BoxPlan plan;
    plan.system = SystemFolders();
    plan.readable = readable_;
    plan.workFd = wantFresh_ ? -1 : work_.Get();
    plan.workPath = workPath_;
    plan.workInMemory = keepWork_;
    // A folder kept in the box is the tester's to fill: never lent, never
    // bound, so nothing the programs do reaches it.
    SandboxFailure refused;
    if (!EnterRunNamespaces(kSocket, keepWork_ ? -1 : plan.workFd, group_.get(), refused)) {
        notes_.push_back(refused);  // why the run goes on without them
        return ENOSYS;
    }
    // From here on this is the init of the run's PID namespace. What the box
    // binds is opened here, in its own mount namespace, with the tester's
    // rights, before the init takes the box's ids.
    features_ |= kFeatureNamespaces;
    SandboxFailure init;
    if (!BecomeRunInit(init)) return Failed(init);
    if (!box_.Collect(plan)) return Failed(box_.Failure());
    if (!TakeInnerIds(init)) return Failed(init);
    if (!box_.Build()) return Failed(box_.Failure());
    features_ |= kFeatureBox;
    freshWork_ = wantFresh_;
    prctl(PR_SET_DUMPABLE, 0);
    // Asked before the filter, which refuses sockets, takes hold.
    socketDiagnostics_ = OpenSocketDiagnostics();
    if (box_.OwnProc()) {
        proc_.Reset(open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (ruleset_.fd.Valid() && proc_.Valid()) AddFolderRule(ruleset_, proc_.Get(), false);
    }
    if (freshWork_) work_.Reset();
    SetEnvironment(environment_, freshWork_ ? std::string(kBoxWorkPath) : workPath_, "/tmp");
    return 0;
}

// The group is made by the host before the namespaces, with the tester's
// rights outside: the init and the outer host keep its control files open,
// so the init writes them after it has taken the box's ids, and the outer
// host removes the group when the run ends.
void Host::MakeGroup() {
    if (!wantGroup_) return;
    SandboxFailure why;
    group_ = MakeControlGroup({limits_.memory, limits_.processes}, GroupKind::Any, &why);
    if (group_ != nullptr) {
        features_ |= kFeatureControlGroup;
    } else if (why.Failed()) {
        notes_.push_back(why);  // the watch keeps the limits, and the tester says why
    }
}

// Landlock's rules of the run: 0, or the errno that stops it. A kernel
// without Landlock is none: the tester refuses such a run itself.
int Host::BuildFileRules() {
    if (!landlock_) return 0;  // asked to do without, as on a kernel that has none
    SandboxFailure failure;
    if (!BuildRuleset(wantFresh_ ? -1 : work_.Get(), workPath_, readable_, ruleset_, failure))
        return errno != ENOSYS && errno != EOPNOTSUPP ? Failed(failure) : 0;
    features_ |= kFeatureLandlock;
    if (ruleset_.scoped) features_ |= kFeatureLandlockScope;
    if (ruleset_.network) features_ |= kFeatureLandlockNet;
    return 0;
}

// What the host serves with: the end of its children as a descriptor, a
// /dev/null, the watch's timer, and / as its folder. 0, or the errno of
// the one it could not have.
int Host::OpenOwnDescriptors() {
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    sigprocmask(SIG_BLOCK, &child, nullptr);
    signals_.Reset(signalfd(-1, &child, SFD_CLOEXEC | SFD_NONBLOCK));
    null_.Reset(open("/dev/null", O_RDWR | O_CLOEXEC));
    timer_.Reset(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK));
    const char* lacking = chdir("/") != 0     ? "/"
                          : !signals_.Valid() ? "signalfd"
                          : !null_.Valid()    ? "/dev/null"
                          : !timer_.Valid()   ? "timerfd"
                                              : nullptr;
    if (lacking == nullptr) return 0;
    SandboxFailure host;
    StepFailed(host, SandboxStep::HostDescriptors, lacking);
    return Failed(host);
}

bool Host::Setup() {
    // Past a file-size limit of the tester's, a write fails here instead of
    // killing the host; programs get the default action back.
    signal(SIGXFSZ, SIG_IGN);
    if (getppid() == 1 || !ReadSetup()) return false;
    RaiseOwnFileLimit();
    OomKillFirst();
    // Run by root, the run's programs get an outer id no other run has;
    // without one the run is refused.
    SandboxFailure noId;
    if (geteuid() == 0 && !TakeBoxId(noId)) {
        Answer({kReady, Failed(noId), 0, 0});
        return false;
    }
    hostProc_.Reset(open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    SetEnvironment(environment_, workPath_, workPath_);
    int error = BuildFileRules();
    SandboxFailure rules = failure_;  // what refuses the run comes first
    MakeGroup();
    int boxError = namespaces_ ? EnterBox() : ENOSYS;
    if (boxError == ENOSYS) {
        // No namespace ends the run for us: the host outlives a killed
        // tester just long enough to see its socket close and end the run.
        namespaces_ = false;
        keepWork_ = false;  // no box to keep it in: the folder itself is used
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        // Run by root, programs still get the box's uid, which owns nothing.
        dropToBoxIds_ = geteuid() == 0;
        if (dropToBoxIds_) lent_.Lend(work_.Get());
        if (wantFresh_ && ruleset_.fd.Valid()) AddFolderRule(ruleset_, work_.Get(), true);
    } else if (boxError != 0 && error == 0) {
        error = boxError;  // a box half built is no box: the run stops
    }
    if (error != 0 && rules.Failed()) failure_ = rules;
    FilterOptions options;
    options.keepProcessGroup = !namespaces_;
    options.leaveMounts = namespaces_;
    if (seccomp_ && BuildFilter(options, filter_)) features_ |= kFeatureSeccomp;
    SandboxFailure first = failure_;  // an earlier step's failure stays the one told
    int own = OpenOwnDescriptors();
    if (error != 0) {
        failure_ = first;
    } else {
        error = own;
    }
    if (!Answer({kReady, error, features_, group_ != nullptr ? group_->Kept() : 0}) || error != 0)
        return false;
    // With a namespace of its own the host needs nothing the filter refuses
    // but its mounts: it takes the filter itself, once, and every program
    // inherits it and adds the small one that refuses mounts.
    if (namespaces_ && !filter_.empty()) {
        std::vector<sock_filter> mounts;
        if (!BuildMountsFilter(mounts) || prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            !LoadFilter(filter_))
            return false;
        filter_ = std::move(mounts);
    }
    filterProgram_ = {static_cast<unsigned short>(filter_.size()), filter_.data()};
    return true;
}

// Fresh folders for the next test: in the box, a new memory-backed /tmp
// (and work folder) of the output limit plus what the tester places. The
// tester gets the fresh work folder to place the input in.
void Host::Prepare(uint64_t placedBytes, bool reply) {
    Reply answer{kPrepared, 0, 0, 0};
    failure_ = SandboxFailure{};
    std::vector<int> fds;
    if (program_ != 0) {
        answer.error = EBUSY;
    } else if ((features_ & kFeatureBox) != 0) {
        uint64_t output = limits_.output > 0 ? limits_.output : kDefaultCapBytes;
        cap_ = output + placedBytes + kCapSlackBytes;
        placed_ = placedBytes;
        bool mounted = false;
        // A kept work folder holds the most any test asked for: it never shrinks.
        if (keepWork_) workCap_ = std::max(workCap_, cap_);
        if (!box_.Fresh(cap_, work_, testTmp_, mounted) ||
            (keepWork_ && !box_.SizeWork(workCap_))) {
            answer.error = Failed(box_.Failure());
        } else if (mounted) {
            // The run's own work folder, as the box shows it (under /tmp it
            // is bound anew with new test folders).
            if (!freshWork_) {
                work_.Reset(open(workPath_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
                SandboxFailure failure;
                if (!work_.Valid() && !StepFailed(failure, SandboxStep::OpenTestFolder, workPath_))
                    answer.error = Failed(failure);
            }
            // New folders need their rules, and the tester the new work
            // folder; the same folders emptied keep both.
            if (ruleset_.fd.Valid()) {
                AddFolderRule(ruleset_, testTmp_.Get(), true);
                if (freshWork_) AddFolderRule(ruleset_, work_.Get(), true);
            }
            if (freshWork_) fds.push_back(work_.Get());
        }
        // The tester places the input in the kept folder, and copies it back.
        if (keepWork_ && answer.error == 0 && work_.Valid()) fds.assign(1, work_.Get());
    }
    prepared_ = answer.error == 0;
    if (reply) Answer(answer, fds);
}

// What the program's first process needs, made ready before it is cloned:
// the clone shares the host's memory until it executes, so from there on it
// makes system calls only.
struct Launch {
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    int in = -1, out = -1, err = -1, work = -1, ruleset = -1, proc = -1;
    const sock_fprog* filter = nullptr;  // nullptr: inherited from the host, or none
    bool newSession = false;
    rlimit core = {0, 0}, output = {0, 0}, stack = {0, 0}, space = {0, 0}, processes = {0, 0},
           files = {0, 0}, queues = {0, 0}, cpu = {0, 0}, nice = {0, 0}, realtime = {0, 0};
    bool limitOutput = false, limitStack = false, limitSpace = false, limitProcesses = false,
         limitCpu = false;
    bool dropIds = false;  // to the run's box id, without namespaces
    unsigned boxId = 0;
    // The control group's cgroup.procs files: the clone joins the group
    // first, so that nothing of the program runs outside it.
    const int* join = nullptr;
    size_t joins = 0;
    // Written by the clone: its id as the host's /proc names it, and why it
    // did not execute: the errno, and the sandbox's step that failed (none
    // when the exec itself failed).
    pid_t outer = 0;
    int error = 0;
    SandboxStep step = SandboxStep::None;
};

// The id proc's "self" names, parsed by hand: no library call in the clone.
pid_t OuterPid(int proc) {
    char self[32] = {};
    if (readlinkat(proc, "self", self, sizeof self - 1) <= 0) return 0;
    pid_t pid = 0;
    for (const char* p = self; *p >= '0' && *p <= '9'; ++p) pid = pid * 10 + (*p - '0');
    return pid;
}

bool SetLimits(const Launch& l) {
    // RLIMIT_NICE and RLIMIT_RTPRIO 0: no process of the test raises its
    // priority again, nor takes a real-time one.
    return setrlimit(RLIMIT_CORE, &l.core) == 0 && setrlimit(RLIMIT_NOFILE, &l.files) == 0 &&
           setrlimit(RLIMIT_MSGQUEUE, &l.queues) == 0 && setrlimit(RLIMIT_NICE, &l.nice) == 0 &&
           setrlimit(RLIMIT_RTPRIO, &l.realtime) == 0 &&
           (!l.limitOutput || setrlimit(RLIMIT_FSIZE, &l.output) == 0) &&
           (!l.limitStack || setrlimit(RLIMIT_STACK, &l.stack) == 0) &&
           (!l.limitSpace || setrlimit(RLIMIT_AS, &l.space) == 0) &&
           (!l.limitProcesses || setrlimit(RLIMIT_NPROC, &l.processes) == 0) &&
           (!l.limitCpu || setrlimit(RLIMIT_CPU, &l.cpu) == 0);
}

bool DropToBoxIds(unsigned id) {
    return id != 0 && setgroups(0, nullptr) == 0 && setresgid(id, id, id) == 0 &&
           setresuid(id, id, id) == 0;
}

bool JoinGroup(const Launch& l) {
    for (size_t i = 0; i < l.joins; ++i)
        if (write(l.join[i], "0", 1) != 1) return false;
    return true;
}

// Notes the step of the clone's that failed (a store: the host reads it
// once the clone has executed or ended); ok as it was.
bool Took(Launch& l, SandboxStep step, bool ok) {
    if (!ok && l.step == SandboxStep::None) l.step = step;
    return ok;
}

int LaunchProgram(void* arg) {
    Launch& l = *static_cast<Launch*>(arg);
    l.outer = OuterPid(l.proc);
    if (!Took(l, SandboxStep::JoinGroup, JoinGroup(l))) {
        l.error = errno != 0 ? errno : EIO;
        _exit(127);
    }
    sigset_t none;
    sigemptyset(&none);
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    using Step = SandboxStep;
    bool ok =
        Took(l, Step::ProgramProcess,
             sigaction(SIGXFSZ, &byDefault, nullptr) == 0 && (!l.newSession || setsid() >= 0) &&
                 prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 &&
                 sigprocmask(SIG_SETMASK, &none, nullptr) == 0 &&
                 setpriority(PRIO_PROCESS, 0, kProgramNice) == 0) &&
        Took(l, Step::ProgramLimits, SetLimits(l)) &&
        Took(l, Step::DropIds, !l.dropIds || DropToBoxIds(l.boxId)) &&
        Took(l, Step::ProgramStreams,
             dup2(l.in, 0) == 0 && dup2(l.out, 1) == 1 && dup2(l.err, 2) == 2) &&
        Took(l, Step::EnterWorkFolder, fchdir(l.work) == 0) &&
        Took(l, Step::NoNewPrivileges, prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0) &&
        Took(l, Step::EnterRuleset, l.ruleset < 0 || EnterRuleset(l.ruleset)) &&
        Took(l, Step::CloseDescriptors, close_range(3, UINT_MAX, 0) == 0) &&
        Took(l, Step::LoadFilter,
             l.filter == nullptr || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, l.filter) == 0);
    if (ok) execve(l.argv[0], l.argv, l.envp);  // its failure is the program's: no step
    l.error = errno != 0 ? errno : EINVAL;
    _exit(127);
}

// A limit of value, no higher than the host's own hard limit (which no
// process may raise): a tester run under `ulimit -f` still starts programs.
// The host's limits do not change during a run: each is asked for once.
rlimit Within(int resource, uint64_t value) {
    static rlim_t hard[RLIM_NLIMITS] = {};
    static bool known[RLIM_NLIMITS] = {};
    if (!known[resource]) {
        rlimit own = {RLIM_INFINITY, RLIM_INFINITY};
        getrlimit(resource, &own);
        hard[resource] = own.rlim_max;
        known[resource] = true;
    }
    rlim_t limit =
        hard[resource] != RLIM_INFINITY && hard[resource] < value ? hard[resource] : value;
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
    // The host itself counts among the run's processes of its uid.
    // Without namespaces the limit would count every process of the user,
    // but for the box's uid, which only programs have.
    launch.dropIds = dropToBoxIds_;
    launch.boxId = BoxOuterUid();
    launch.limitProcesses = limits_.processes > 0 && (namespaces_ || dropToBoxIds_);
    // With a group, its pids.max keeps the limit and the rlimit stays
    // behind it as a second wall.
    uint64_t processes = uint64_t{limits_.processes} * (group_ != nullptr ? 2 : 1);
    launch.processes = Within(RLIMIT_NPROC, processes + (namespaces_ ? 1 : 0));
    launch.files = Within(RLIMIT_NOFILE, kOpenFiles);
    // A backstop for each process: the watch ends the test at the limit of
    // all of them together.
    launch.limitCpu = cpuLimitUs_ > 0;
    launch.cpu = Within(RLIMIT_CPU, cpuLimitUs_ / 1000000u + 2);
    if (group_ != nullptr) {
        launch.join = group_->JoinFds().data();
        launch.joins = group_->JoinFds().size();
    }
    char* top = g_launchStack + sizeof g_launchStack;
    return clone(LaunchProgram, top, CLONE_VM | CLONE_VFORK | SIGCHLD, &launch);
}

void Host::Start(const std::string& bytes, std::vector<UniqueFd>& fds) {
    StartHeader header;
    Reply reply{kStarted, 0, 0, 0};
    failure_ = SandboxFailure{};
    std::vector<std::string> argv;
    if (ReadMessage(bytes, header)) argv = SplitStrings(bytes, sizeof header, header.argc);
    size_t wanted = header.hasStdin + header.hasStdout + header.hasStderr;
    if (program_ != 0 || argv.empty() || argv.size() != header.argc || fds.size() != wanted) {
        reply.error = EINVAL;
        Answer(reply);
        return;
    }
    if (!prepared_) Prepare(0, false);
    if (!prepared_ || !work_.Valid()) {
        reply.error = prepared_ ? EBADF : EIO;
        Answer(reply);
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
    launch.proc = proc_.Valid() ? proc_.Get() : hostProc_.Get();
    size_t next = 0;
    launch.in = header.hasStdin ? fds[next++].Get() : null_.Get();
    launch.out = header.hasStdout ? fds[next++].Get() : null_.Get();
    launch.err = header.hasStderr ? fds[next++].Get() : null_.Get();
    cpuLimitUs_ = header.cpuLimitUs;
    cpuBaseUs_ = ReapedCpuUs();
    if (group_ != nullptr && !group_->Reset()) {
        SandboxFailure failure;
        StepFailed(failure, SandboxStep::ResetGroup, group_->Path());
        reply.error = Failed(failure);
        Answer(reply);
        return;
    }
    keptBase_ = keepWork_ && work_.Valid() ? UsedBytes(work_.Get()) : 0;
    pid_t pid = Clone(launch);
    reply.error = pid < 0 ? errno : launch.error;
    if (pid < 0 || launch.step != SandboxStep::None)
        NoteLaunchFailure(launch, reply.error, pid < 0);
    if (pid > 0 && launch.error != 0) {
        RetryOnInterrupt([&] { return waitpid(pid, nullptr, 0); });
    } else if (pid > 0) {
        program_ = pid;
        outerPid_ = launch.outer;
        ended_ = reaped_ = reportedEnd_ = false;
        exitCode_ = 0;
        flags_ = 0;
        usage_ = Usage{};
        peakBytes_ = 0;
        Watch(true);
    }
    Answer(reply);
}

// The box could not start the program: its step, for the tester to stop the
// run on (the program is not to blame).
void Host::NoteLaunchFailure(const Launch& launch, int error, bool cloneFailed) {
    std::string path;
    if (launch.step == SandboxStep::JoinGroup && group_ != nullptr) path = group_->Path();
    if (launch.step == SandboxStep::EnterWorkFolder)
        path = freshWork_ ? std::string(kBoxWorkPath) : workPath_;
    SandboxStep step = cloneFailed ? SandboxStep::CloneProgram : launch.step;
    failure_ = SandboxFailure{step, error, path, {}};
}

void Host::NoteReaped(pid_t pid, int status, const rusage& usage) {
    if (pid != program_ || reaped_) return;
    reaped_ = ended_ = true;
    exitCode_ = ExitCodeOfStatus(status);
    usage_ = {true, usage};
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) flags_ |= kEndOutputExceeded;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) flags_ |= kEndCpuExceeded;
    // With a group its charge is the one memory figure.
    uint64_t peak = static_cast<uint64_t>(usage.ru_maxrss) * 1024u;
    if (group_ == nullptr && limits_.memory > 0 && peak > limits_.memory)
        flags_ |= kEndMemoryExceeded;
}

// What the test used: before every process is reaped, the first one's own;
// after, the CPU time of all of them, and the larger of the first one's
// peak and the highest sum the watch saw.
void Host::ReportEnd(uint32_t type) {
    EndReport report;
    report.type = type;
    report.exitCode = exitCode_;
    report.usageKnown = usage_.known ? 1 : 0;
    report.flags = flags_;
    const rusage& u = usage_.usage;
    report.maxRssKb = std::max(static_cast<uint64_t>(u.ru_maxrss), peakBytes_ / 1024u);
    report.userUs = Micros(u.ru_utime);
    report.systemUs = Micros(u.ru_stime);
    if (type == kKilled && usage_.known && group_ != nullptr) {
        GroupUsage group = group_->Usage();
        if (group.memoryExceeded && limits_.memory > 0) flags_ |= kEndMemoryExceeded;
        report.flags = flags_;
        report.maxRssKb = std::max(group.peakBytes, peakBytes_) / 1024u;
        report.userUs = group.userUs;
        report.systemUs = group.systemUs;
    } else if (type == kKilled && usage_.known) {
        uint64_t all = ReapedCpuUs() - cpuBaseUs_, own = report.userUs + report.systemUs;
        if (all > own) report.userUs += all - own;
    }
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
                                                 : ExitCodeOfSignal(si.si_status);
        }
    }
    if (program_ != 0 && ended_ && !reportedEnd_) {
        reportedEnd_ = true;
        // In a PID namespace nothing of a test outlives its first process:
        // the rest is ended at once, and the tester is told both in one
        // report, which spares it a kill request of its own.
        if (namespaces_) return KillAll();
        ReportEnd(kEnded);
    }
}

// In a PID namespace kill(-1) from its init reaches every other process in
// it; without one, the program cannot leave its process group, so the group
// holds them all. Every process is stopped first: a stopped one forks no
// more, and leaves the processors to the init, whatever their number.
void Host::KillProcesses() {
    if (namespaces_) {
        kill(-1, SIGSTOP);
        kill(-1, SIGKILL);
    } else if (program_ != 0) {
        kill(-program_, SIGSTOP);
        kill(-program_, SIGKILL);
    }
}

// In a PID namespace one kill(-1) from its init reaches every process of
// the test, forks under way included. Without one, a group's members are
// killed from its list: frozen first, so that nothing forks while the kills
// go out, and thawed, so that they take effect. (Freezing where the
// namespace does it would only risk a test left frozen by a host killed
// halfway.)
void Host::FreezeAndKill() {
    bool freeze = group_ != nullptr && !namespaces_;
    if (freeze) group_->Freeze(true);
    KillProcesses();
    if (freeze) {
        group_->KillMembers();
        group_->Freeze(false);
    }
}

// One kill reaches every process there is; what the test forked while it
// went round is caught by the next, sent after every few reaps, so ending
// a test costs time in proportion to its processes.
void Host::KillAll() {
    Watch(false);
    constexpr int kReapsPerKill = 256;
    for (int reaped = 0;; ++reaped) {
        if (reaped == 0) {
            FreezeAndKill();
        } else if (reaped % kReapsPerKill == 0) {
            KillProcesses();
        }
        int status;
        rusage usage;
        pid_t pid = RetryOnInterrupt([&] { return wait4(-1, &status, __WALL, &usage); });
        if (pid <= 0) break;
        NoteReaped(pid, status, usage);
    }
    if (program_ != 0 && !ended_) exitCode_ = ExitCodeOfSignal(SIGKILL);
    if (testTmp_.Valid() && cap_ > 0 && UsedBytes(testTmp_.Get()) + kCapSlackBytes / 2 >= cap_)
        flags_ |= kEndOutputExceeded;
    if (keepWork_ && work_.Valid() && workCap_ > 0 &&
        UsedBytes(work_.Get()) + kCapSlackBytes / 2 >= workCap_)
        flags_ |= kEndOutputExceeded;
    ReportEnd(kKilled);
    program_ = 0;
    prepared_ = false;
}

void Host::Watch(bool on) {
    itimerspec period = {};
    long ns = limits_.memory > 0 && group_ == nullptr ? kMemoryWatchNs : kCpuWatchNs;
    if (on) period.it_interval.tv_nsec = period.it_value.tv_nsec = ns;
    timerfd_settime(timer_.Get(), 0, &period, nullptr);
}

// What the test's files hold in its memory-backed folders beyond what the
// tester placed there.
uint64_t Host::TmpBytes() const {
    if (!testTmp_.Valid()) return 0;
    uint64_t used = UsedBytes(testTmp_.Get());
    if (!keepWork_ || !work_.Valid()) return used > placed_ ? used - placed_ : 0;
    // The input, what the folder brought and what earlier tests left lie in
    // the kept folder: only what this test adds is its memory.
    uint64_t kept = UsedBytes(work_.Get());
    return used + (kept > keptBase_ ? kept - keptBase_ : 0);
}

// The watch cannot see the test's processes: the test ends at once, and its
// report says that nothing measured holds.
void Host::EndBlind() {
    blind_ = false;
    EndForLimit(kEndWatchFailed);
    KillAll();
}

void Host::EndForLimit(uint32_t flag) {
    flags_ |= flag;
    Watch(false);
    FreezeAndKill();
}

// The group keeps memory and CPU time itself; the watch adds only what
// unix sockets hold unread, which the kernel does not charge to it.
void Host::GroupOverLimits() {
    uint64_t now = group_->CurrentBytes() + UnixQueuedBytes(socketDiagnostics_.Get());
    peakBytes_ = std::max(peakBytes_, now);
    if (limits_.memory > 0 && (now > limits_.memory || group_->OverMemory()))
        return EndForLimit(kEndMemoryExceeded);
    if (cpuLimitUs_ > 0 && group_->CpuUs() > cpuLimitUs_) EndForLimit(kEndCpuExceeded);
}

// Every process of the test counts, the files it keeps in memory and what
// its unix sockets hold unread. A plain sum counts pages that processes
// share once for each: only when it is past the limit is the exact share of
// each looked up. That walks each process's mappings under its memory lock,
// which a process holds while it forks: at a low priority beside thousands
// of others it might not let go for minutes. So every process is stopped
// meanwhile (none holds the lock for long then, none grows), and goes on
// after unless the test is over the limit.
bool Host::OverMemory(const RunSample& sample) {
    uint64_t kernel = UnixQueuedBytes(socketDiagnostics_.Get());
    uint64_t total = sample.residentBytes + TmpBytes() + kernel;
    if (limits_.memory > 0 && total > limits_.memory && sample.processes > 1) {
        RunSample exact;
        // Every process stays stopped for the end when it is over the limit.
        kill(-1, SIGSTOP);
        bool seen = SampleRun(proc_.Get(), true, exact, kSocket);
        if (seen && !exact.interrupted) total = exact.residentBytes + TmpBytes() + kernel;
        if (!seen || exact.interrupted || total <= limits_.memory) kill(-1, SIGCONT);
        if (!seen) return blind_ = true, false;
        if (exact.interrupted) return false;  // the request first, the limit next time
    }
    peakBytes_ = std::max(peakBytes_, total);
    return limits_.memory > 0 && total > limits_.memory;
}

// Without the run's own /proc only the first process can be watched.
bool Host::FirstProcessOverMemory() {
    if (limits_.memory == 0 || ended_ || outerPid_ <= 0 || proc_.Valid()) return false;
    char path[64];
    std::snprintf(path, sizeof path, "%d/statm", static_cast<int>(outerPid_));
    uint64_t pages = StatmResidentPages(hostProc_.Get(), path);
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) > limits_.memory;
}

// For tests: what prlimit(1, RLIMIT_NOFILE) of a program would have left
// the watch, were it not refused: room for one descriptor more.
void LeaveOneDescriptor() {
    int lowest = fcntl(0, F_DUPFD, 0);
    if (lowest < 0) return;
    close(lowest);
    rlimit few = {static_cast<rlim_t>(lowest + 1), static_cast<rlim_t>(lowest + 1)};
    setrlimit(RLIMIT_NOFILE, &few);
}

void Host::CheckLimits() {
    uint64_t ticks;
    while (read(timer_.Get(), &ticks, sizeof ticks) == sizeof ticks) {
    }
    if (program_ == 0) return;
    if (group_ != nullptr) return GroupOverLimits();
    RunSample sample;
    if (blindWatch_) LeaveOneDescriptor();
    if (proc_.Valid()) {
        if (!SampleRun(proc_.Get(), false, sample, kSocket)) return EndBlind();
        if (sample.interrupted) return;  // the request first, the limits next time
        if (OverMemory(sample)) return EndForLimit(kEndMemoryExceeded);
        if (blind_) return EndBlind();
        uint64_t cpu = sample.cpuUs + (ReapedCpuUs() - cpuBaseUs_);
        if (cpuLimitUs_ > 0 && cpu > cpuLimitUs_) return EndForLimit(kEndCpuExceeded);
    } else if (FirstProcessOverMemory()) {
        EndForLimit(kEndMemoryExceeded);
    }
}

int Host::Serve() {
    for (;;) {
        pollfd entries[3] = {
            {kSocket, POLLIN, 0}, {signals_.Get(), POLLIN, 0}, {timer_.Get(), POLLIN, 0}};
        if (RetryOnInterrupt([&] { return poll(entries, 3, -1); }) < 0) break;
        // The tester's requests come first: a kill is served before the
        // watch looks at the processes again.
        if (entries[0].revents == 0) {
            if (entries[2].revents != 0) CheckLimits();
            if (entries[1].revents != 0) ReapEnded();
            continue;
        }
        std::string bytes;
        std::vector<UniqueFd> fds;
        uint32_t type = 0;
        if (ReceivePacket(kSocket, bytes, fds) <= 0 || !ReadMessage(bytes, type)) break;
        if (type == kStart) {
            Start(bytes, fds);
        } else if (type == kPrepare) {
            PrepareRequest request;
            Prepare(ReadMessage(bytes, request) ? request.placedBytes : 0, true);
        } else if (type == kKill && program_ != 0) {
            // A test that ended with its first process was reported ended
            // already: a request that crossed that report gets no second one.
            KillAll();
        }
    }
    // The tester is gone or broke the protocol: nothing of the run may stay.
    KillAll();
    // In namespaces the outer host removes the group once the init is gone.
    bool removed = namespaces_ || group_ == nullptr || group_->Remove();
    return lent_.Return() && removed ? 0 : 1;
}

int Host::Abandon() {
    // The init leaves the group to the outer host, which removes it once
    // the init is gone.
    if ((features_ & kFeatureNamespaces) == 0 && group_ != nullptr) group_->Remove();
    return 1;
}

}  // namespace

int RunHost() {
    Host host;
    if (!host.Setup()) return host.Abandon();
    return host.Serve();
}

}  // namespace platform::sandbox
