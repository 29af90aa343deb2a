// The tester's side of the sandbox: starts the host, and speaks for each
// test's program through it.
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/charset.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/sandbox.h"
#include "platform/sandbox/control_group.h"
#include "platform/sandbox/host_link.h"
#include "platform/sandbox/landlock.h"
#include "platform/sandbox/packets.h"
#include "platform/sandbox/protocol.h"
#include "platform/sandbox/reply_packet.h"
#include "platform/sandbox/sandboxed_program.h"

namespace platform {

// The sandbox's features are the host's bits, told the tester as they are.
constexpr bool SameBit(uint32_t ours, uint32_t hosts) { return ours == hosts; }
static_assert(SameBit(kSandboxFiles, sandbox::kFeatureLandlock));
static_assert(SameBit(kSandboxNamespaces, sandbox::kFeatureNamespaces));
static_assert(SameBit(kSandboxSyscalls, sandbox::kFeatureSeccomp));
static_assert(SameBit(kSandboxScope, sandbox::kFeatureLandlockScope));
static_assert(SameBit(kSandboxNetRules, sandbox::kFeatureLandlockNet));
static_assert(SameBit(kSandboxBox, sandbox::kFeatureBox));
static_assert(SameBit(kSandboxControlGroup, sandbox::kFeatureControlGroup));
static_assert(SameBit(kSandboxAll, (uint32_t{sandbox::kFeatureControlGroup} << 1) - 1));
static_assert(SameBit(kKernelMemory, sandbox::kKeptMemory));
static_assert(SameBit(kKernelMemoryOfKernel, sandbox::kKeptKernelMemory));
static_assert(SameBit(kKernelProcesses, sandbox::kKeptProcesses));
static_assert(SameBit(kKernelCpuTime, sandbox::kKeptCpu));
static_assert(SameBit(kKernelEnd, sandbox::kKeptEnd));

namespace {

std::atomic<uint32_t> g_missing{0};
std::atomic<bool> g_blindWatch{false};

// Ids of sandboxed programs lie above every id the kernel hands out (at most
// 2^22), so that they never meet a real process id.
constexpr uint32_t kIdBase = 0x40000000u;

uint32_t ProgramId(uint32_t started) { return kIdBase + started % (0xFFFFFFFFu - kIdBase); }

// The host stands beside the running executable; a test binary in the build
// tree finds it where the build put it (a program outside the build folder
// never takes a build tree's host).
std::string HostPath() {
    std::string self;
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) {
        self.assign(buffer, static_cast<size_t>(n));
        std::string beside = self.substr(0, self.rfind('/') + 1) + "tarnwell-sandbox";
        if (access(beside.c_str(), X_OK) == 0) return beside;
    }
#if defined(TARNWELL_SANDBOX_HOST) && defined(TARNWELL_BUILD_DIR)
    if (self.starts_with(TARNWELL_BUILD_DIR) && access(TARNWELL_SANDBOX_HOST, X_OK) == 0)
        return TARNWELL_SANDBOX_HOST;
#endif
    return {};
}

bool UnderSystemFolder(const std::string& path) {
    for (const std::string& folder : sandbox::SystemFolders()) {
        if (path.compare(0, folder.size(), folder) == 0 &&
            (path.size() == folder.size() || path[folder.size()] == '/'))
            return true;
    }
    return false;
}

// An interpreter outside the system's folders (a Python of its own prefix)
// reads its own folder and, when that is a bin/, the lib/ and lib64/ beside
// it; not the whole prefix, which may be a home folder.
std::vector<std::string> InstallationOf(const std::string& interpreter) {
    char real[PATH_MAX];
    if (realpath(interpreter.c_str(), real) == nullptr || UnderSystemFolder(real)) return {};
    std::string folder(real);
    folder.erase(folder.rfind('/'));
    std::vector<std::string> folders = {folder};
    size_t slash = folder.rfind('/');
    if (slash != std::string::npos && folder.compare(slash, std::string::npos, "/bin") == 0) {
        std::string prefix = folder.substr(0, slash);
        folders.push_back(prefix + "/lib");
        folders.push_back(prefix + "/lib64");
    }
    return folders;
}

void AppendString(std::string& packet, const std::string& text) {
    packet += text;
    packet += '\0';
}

// The setup packet: header, the work folder's path, then the readable paths.
std::string SetupPacket(const std::string& work, const std::vector<std::string>& readable,
                        const SandboxLimits& limits) {
    sandbox::SetupHeader header;
    header.paths = static_cast<uint32_t>(readable.size() + 1);
    header.outputLimitBytes = limits.outputBytes;
    header.memoryLimitBytes = limits.memoryBytes;
    header.stackLimitBytes = limits.stackBytes;
    header.addressSpaceBytes = limits.addressSpaceBytes;
    header.processes = limits.processes;
    if (limits.freshWorkFolder) header.flags |= sandbox::kSetupFreshWork;
    if (limits.keepWorkInBox && !limits.freshWorkFolder)
        header.flags |= sandbox::kSetupKeepWorkInBox;
    if (g_blindWatch) header.flags |= sandbox::kSetupBlindWatch;
    uint32_t missing = g_missing;
    if (missing & kSandboxNamespaces) header.flags |= sandbox::kSetupNoNamespaces;
    if (missing & kSandboxFiles) header.flags |= sandbox::kSetupNoLandlock;
    if (missing & kSandboxSyscalls) header.flags |= sandbox::kSetupNoSeccomp;
    if (missing & kSandboxControlGroup) header.flags |= sandbox::kSetupNoControlGroup;
    std::string packet(reinterpret_cast<const char*>(&header), sizeof header);
    AppendString(packet, work);
    for (const std::string& path : readable) AppendString(packet, path);
    return packet;
}

// A path named relative to the tester's current directory, as Process::Start
// takes it, made full: the host works from another folder.
bool MakeAbsolute(std::string& path) {
    if (!path.empty() && path[0] == '/') return true;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return false;
    path = std::string(cwd) + "/" + path;
    return true;
}

bool ToUtf8All(const std::vector<std::string>& cp1251, std::vector<std::string>& utf8) {
    utf8.clear();
    for (const std::string& s : cp1251) {
        utf8.emplace_back();
        if (!Cp1251ToUtf8(s, utf8.back())) return false;
    }
    return true;
}

bool ToFullUtf8Paths(const std::vector<std::string>& cp1251, std::vector<std::string>& utf8) {
    if (!ToUtf8All(cp1251, utf8)) return false;
    for (std::string& path : utf8)
        if (!MakeAbsolute(path)) return false;
    return true;
}

constexpr int kHostAnswerMs = 10000;
// How long the host may take to end a run after its socket closed.
constexpr int kHostEndMs = 5000;

}  // namespace

void SetSandboxNamespacesForTests(bool allowed) {
    if (allowed) {
        g_missing &= ~kSandboxNamespaces;
    } else {
        g_missing |= kSandboxNamespaces;
    }
}

void SetSandboxMissingForTests(uint32_t missing) { g_missing = missing; }

void SetSandboxBlindWatchForTests(bool blind) { g_blindWatch = blind; }

UniqueFd OpenFolder(const std::string& path) {
    std::string utf8;
    if (!Cp1251ToUtf8(path, utf8)) return UniqueFd();
    return UniqueFd(open(utf8.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool Sandbox::IsOpen() const { return link_ && link_->IsOpen(); }

bool Sandbox::Lost() const { return link_ && link_->Lost(); }

SandboxOpen Sandbox::Open(int workFolderFd, const std::string& workFolderPath,
                          const std::vector<std::string>& readable, const std::string& interpreter,
                          const SandboxLimits& limits) {
    Close();
    link_.reset();
    failure_ = SandboxFailure{};
    notes_.clear();
    std::string host = HostPath(), work;
    hostPath_ = host;
    std::vector<std::string> paths;
    std::vector<std::string> named = readable;
    if (!interpreter.empty()) named.push_back(interpreter);
    if (host.empty() || !Cp1251ToUtf8(workFolderPath, work) || !ToFullUtf8Paths(named, paths))
        return SandboxOpen::NoHost;
    if (!interpreter.empty()) {
        for (const std::string& folder : InstallationOf(paths.back())) paths.push_back(folder);
    }
    // A folder kept in the box is held in its memory whole.
    if (limits.keepWorkInBox && !limits.freshWorkFolder) {
        size_t entries = 0;
        keptBytes_ = KeptFolder::Bytes(workFolderFd, &entries);
        if (keptBytes_ > KeptFolder::kMaxBytes || entries > KeptFolder::kMaxEntries)
            return SandboxOpen::WorkFolderTooLarge;
        ownFolder_.Reset(fcntl(workFolderFd, F_DUPFD_CLOEXEC, 0));
    }
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
        return SandboxOpen::NoHost;
    UniqueFd ours(pair[0]), theirs(pair[1]);
    if (host_.StartHelper(host, theirs.Get()) != 0) return SandboxOpen::NoHost;
    theirs.Reset();
    link_ = std::make_shared<sandbox::HostLink>(std::move(ours));
    const int socket = link_->Socket();
    std::string packet = SetupPacket(work, paths, limits);
    if (!sandbox::SendPacket(socket, packet.data(), packet.size(), {workFolderFd})) {
        Close();
        return SandboxOpen::HostFailed;
    }
    SandboxOpen ready = AwaitReady();
    if (ready != SandboxOpen::Ok) {
        Close();
        return ready;
    }
    if ((features_ & kSandboxFiles) == 0) {
        Close();
        return SandboxOpen::NoFileIsolation;
    }
    return SandboxOpen::Ok;
}

// The host's answer to the setup: what it put in force, or the step that
// stopped it. A host of another build is refused before anything else of
// its reply is believed.
SandboxOpen Sandbox::AwaitReady() {
    std::string bytes;
    std::vector<UniqueFd> fds;
    sandbox::Reply ready;
    std::vector<SandboxFailure> steps;
    uint32_t protocol = 0;
    const int socket = link_->Socket();
    if (sandbox::WaitReadable(socket, kHostAnswerMs) != 1 ||
        sandbox::ReceivePacket(socket, bytes, fds) <= 0)
        return SandboxOpen::HostFailed;
    sandbox::ReplyRead read = sandbox::ReadReply(bytes, ready, steps, protocol);
    if (read == sandbox::ReplyRead::OtherProtocol) {
        failure_ = SandboxFailure{SandboxStep::HostProtocol, 0, hostPath_, {}};
        return SandboxOpen::OtherHost;
    }
    if (read != sandbox::ReplyRead::Read || ready.type != sandbox::kReady)
        return SandboxOpen::HostFailed;
    bool refused = ready.error != 0;
    if (refused && !steps.empty()) failure_ = steps.front();
    notes_.assign(steps.begin() + (refused && !steps.empty() ? 1 : 0), steps.end());
    if (refused) return SandboxOpen::HostFailed;
    features_ = ready.features;
    kernelLimits_ = (features_ & kSandboxControlGroup) != 0 ? ready.limits : 0;
    return SandboxOpen::Ok;
}

// Sends packet and waits for the reply of replyType. False when the host
// does not answer: it is gone, and the sandbox lost.
bool Sandbox::Ask(const std::string& packet, const std::vector<int>& fds, uint32_t replyType,
                  int32_t& error, std::vector<UniqueFd>& received) {
    std::string bytes;
    sandbox::Reply reply;
    std::vector<SandboxFailure> steps;
    uint32_t protocol = 0;
    failure_ = SandboxFailure{};
    const int socket = link_->Socket();
    if (!sandbox::SendPacket(socket, packet.data(), packet.size(), fds) ||
        sandbox::WaitReadable(socket, kHostAnswerMs) != 1 ||
        sandbox::ReceivePacket(socket, bytes, received) <= 0 ||
        sandbox::ReadReply(bytes, reply, steps, protocol) != sandbox::ReplyRead::Read ||
        reply.type != replyType) {
        link_->HostGone();
        return false;
    }
    error = reply.error;
    if (error != 0 && !steps.empty()) failure_ = steps.front();
    return true;
}

int Sandbox::Prepare(uint64_t placedBytes, UniqueFd& workFd) {
    workFd.Reset();
    if (!IsOpen()) return Lost() ? EPIPE : EBADF;
    if (link_->Busy()) return EBUSY;
    sandbox::PrepareRequest request;
    request.placedBytes = placedBytes;
    if (ownFolder_.Valid()) {
        // The kept folder holds all it held and the largest input so far.
        mostPlaced_ = std::max(mostPlaced_, placedBytes);
        request.placedBytes = keptBytes_ + mostPlaced_;
    }
    std::string packet(reinterpret_cast<const char*>(&request), sizeof request);
    int32_t error = 0;
    std::vector<UniqueFd> received;
    if (!Ask(packet, {}, sandbox::kPrepared, error, received)) return EPIPE;
    if (error != 0) return error;
    if (received.empty()) return 0;
    if (ownFolder_.Valid() && !TakeKeptFolder(received[0])) {
        NoteKeptFailure(SandboxStep::KeptCopyIn);
        return failure_.error;
    }
    workFd = std::move(received[0]);
    return 0;
}

// What of the kept folder could not be copied, as the step that failed.
void Sandbox::NoteKeptFailure(SandboxStep step) {
    const std::string& entry = kept_.FailedEntry();
    int error = kept_.FailedError() != 0 ? kept_.FailedError() : (errno != 0 ? errno : EIO);
    failure_ = SandboxFailure{step, error, entry.empty() ? "рабочей папки" : entry, {}};
}

// The box's copy of the run's own folder: filled from the folder the first
// time it comes.
bool Sandbox::TakeKeptFolder(const UniqueFd& boxFolder) {
    bool first = !boxFolder_.Valid();
    boxFolder_.Reset(fcntl(boxFolder.Get(), F_DUPFD_CLOEXEC, 0));
    if (!boxFolder_.Valid()) return false;
    return !first || kept_.CopyIn(ownFolder_.Get(), boxFolder_.Get());
}

int Sandbox::StartProgram(const std::vector<std::string>& argv, const StartOptions& options,
                          std::unique_ptr<RunningProgram>& program) {
    std::vector<std::string> args;
    if (!IsOpen()) return Lost() ? EPIPE : EBADF;
    if (link_->Busy()) return EBUSY;
    if (argv.empty() || !ToUtf8All(argv, args)) return EINVAL;
    if (!MakeAbsolute(args[0])) return errno;
    // A kept folder is filled before its first program, asked for or not.
    if (ownFolder_.Valid() && !boxFolder_.Valid()) {
        UniqueFd unused;
        if (int error = Prepare(0, unused)) return error;
    }
    sandbox::StartHeader header;
    header.argc = static_cast<uint32_t>(args.size());
    header.cpuLimitUs = uint64_t{options.cpuLimitMs} * 1000u;
    std::vector<int> fds;
    if (options.stdinFd >= 0) header.hasStdin = 1, fds.push_back(options.stdinFd);
    if (options.stdoutFd >= 0) header.hasStdout = 1, fds.push_back(options.stdoutFd);
    if (options.stderrFd >= 0) header.hasStderr = 1, fds.push_back(options.stderrFd);
    std::string packet(reinterpret_cast<const char*>(&header), sizeof header);
    for (const std::string& arg : args) AppendString(packet, arg);
    if (packet.size() > sandbox::kMaxPacket) return E2BIG;
    int32_t error = 0;
    std::vector<UniqueFd> received;
    if (!Ask(packet, fds, sandbox::kStarted, error, received)) return EPIPE;
    // A step of the box's that failed is the sandbox's failure, not the
    // program's: no program may start in it again.
    if (error != 0 && failure_.Failed()) link_->HostGone();
    if (error != 0) return error;
    const uint32_t id = ProgramId(started_++);
    link_->Begin(id);
    program = std::make_unique<sandbox::SandboxedProgram>(link_, id);
    return 0;
}

// The host ends the run itself once its socket closes: its init kills and
// reaps every process, and the outer host hands back a lent work folder and
// exits. Then it is reaped, with the children it left to the tester (the
// subreaper), so that a window that lives on keeps no zombie per run.
bool Sandbox::Close() {
    // A Process that still holds the program keeps its end.
    if (link_) link_->EndRunning();
    // Nothing of the run is running now; the box's copy stays readable
    // through its descriptor whatever became of the host.
    bool back = !boxFolder_.Valid() || kept_.CopyBack(boxFolder_.Get(), ownFolder_.Get());
    int saved = errno;
    if (!back) NoteKeptFailure(SandboxStep::KeptCopyBack);
    boxFolder_.Reset();
    ownFolder_.Reset();
    keptBytes_ = mostPlaced_ = 0;
    if (link_) link_->Close();
    if (host_.Started()) host_.Wait(kHostEndMs);
    host_.Close();
    features_ = 0;
    kernelLimits_ = 0;
    notes_.clear();
    if (!back) errno = saved;
    return back;
}

}  // namespace platform
