// The messages between the tester and its sandbox host, over one
// SOCK_SEQPACKET socket pair: each message is one packet, so neither side ever
// parses a partial message, and a closed peer reads as end of file.
//
// tester -> host: kSetup once, then per test kPrepare, kStart (argv,
//                 optional standard stream descriptors as SCM_RIGHTS) and
//                 kKill.
// host -> tester: kReady after kSetup; kPrepared after kPrepare (with the
//                 test's fresh work folder as SCM_RIGHTS when the box makes
//                 one); kStarted after each kStart; kEnded when the program's
//                 first process ends; kKilled when every process of the test
//                 is gone.
#pragma once

#include <cstdint>

namespace platform::sandbox {

// The host's end of the socket in the host process.
inline constexpr int kHostSocketFd = 3;

enum MessageType : uint32_t {
    kSetup = 1,
    kStart = 2,
    kKill = 3,
    kPrepare = 4,
    kReady = 10,
    kStarted = 11,
    kEnded = 12,
    kKilled = 13,
    kPrepared = 14,
};

// What the host put in force (kReady's features): a bit per mechanism.
enum Feature : uint32_t {
    kFeatureLandlock = 1u << 0,       // file system rules
    kFeatureNamespaces = 1u << 1,     // user, PID, network, IPC and UTS namespaces
    kFeatureSeccomp = 1u << 2,        // system call filter
    kFeatureLandlockScope = 1u << 3,  // no signals or abstract sockets out of the run
    kFeatureLandlockNet = 1u << 4,    // no TCP bind or connect
    kFeatureBox = 1u << 5,            // a mount namespace: nothing outside the box resolves
    kFeatureControlGroup = 1u << 6,   // a control group: the kernel keeps the limits of `limits`
};

// kSetup: the fixed part, then `paths` zero-terminated UTF-8 strings: first the
// work folder's path (for HOME), then the files and folders the program may
// read and execute. The work folder itself comes as SCM_RIGHTS, unless
// kSetupFreshWork asks the box for a fresh one per test.
struct SetupHeader {
    uint32_t type = kSetup;
    uint32_t paths = 0;
    uint64_t outputLimitBytes = 0;   // 0: none
    uint64_t memoryLimitBytes = 0;   // resident memory; 0: none
    uint64_t stackLimitBytes = 0;    // 0: the system's
    uint64_t addressSpaceBytes = 0;  // of each process; 0: none
    uint32_t flags = 0;              // kSetupNoNamespaces...
    uint32_t processes = 0;          // processes and threads of a test at once; 0: none
};
// For tests: the host behaves as on a kernel without these mechanisms.
inline constexpr uint32_t kSetupNoNamespaces = 1u << 0;
inline constexpr uint32_t kSetupNoLandlock = 1u << 1;
inline constexpr uint32_t kSetupNoSeccomp = 1u << 2;
// For tests and benchmarks: the host makes no control group, as on a
// machine that gives none.
inline constexpr uint32_t kSetupNoControlGroup = 1u << 4;
// No work folder comes with kSetup: the box makes a fresh one for each test
// (without a box, the run cannot go on).
inline constexpr uint32_t kSetupFreshWork = 1u << 3;
// The run's own work folder is shown in the box as a memory file system of
// the output limit plus what the tester places (kPrepare), which kPrepared
// hands to the tester each time; the tester fills it from the folder and
// copies it back.
inline constexpr uint32_t kSetupKeepWorkInBox = 1u << 4;
// For tests: the init's watch left as a program that lowered its open-file
// limit would leave it (the filter refuses that to programs).
inline constexpr uint32_t kSetupBlindWatch = 1u << 5;

// kPrepare: before each test. The box's fresh /tmp (and work folder) hold
// the output limit plus placedBytes, what the tester will place there.
struct PrepareRequest {
    uint32_t type = kPrepare;
    uint32_t reserved = 0;
    uint64_t placedBytes = 0;
};

// kStart: the fixed part, then argc zero-terminated UTF-8 strings. Descriptors
// for standard input, output and error may follow as SCM_RIGHTS (in that
// order); a missing one is /dev/null.
struct StartHeader {
    uint32_t type = kStart;
    uint32_t argc = 0;
    uint32_t hasStdin = 0;
    uint32_t hasStdout = 0;
    uint32_t hasStderr = 0;
    uint32_t reserved = 0;
    uint64_t cpuLimitUs = 0;  // CPU time of all the test's processes together; 0: none
};

struct KillRequest {
    uint32_t type = kKill;
};

// The protocol of this build's host and tester, in every Reply at the same
// place: "TW" and its version. A host of an earlier version (whose Reply
// ended before it) or of another is refused by the tester, never misread.
inline constexpr uint32_t kProtocol = 0x54570002u;

// kReady, kStarted, kPrepared: error is 0 or the errno that stopped it.
// `steps` step records follow (reply_packet.h): when error is not 0, the
// first says which step failed, on which path; the others (kReady's, with
// error 0 too) what the run goes on without, and why.
struct Reply {
    uint32_t type = 0;
    int32_t error = 0;
    uint32_t features = 0;  // kReady only
    uint32_t limits = 0;    // kReady only: the limits a control group keeps (KeptLimit bits)
    uint32_t protocol = kProtocol;
    uint32_t steps = 0;
};

// A step record: the fixed part, then pathBytes of the path and targetBytes
// of the target (UTF-8, not terminated). step is a platform::SandboxStep.
struct StepRecord {
    uint32_t step = 0;
    int32_t error = 0;
    uint32_t pathBytes = 0;
    uint32_t targetBytes = 0;
};

// kEnded and kKilled: the first process's exit code (128 + N after signal N)
// and, once every process of the test is reaped (kKilled), what they used
// together: CPU time of all, and the memory peak: with a control group its
// peak charge (and what unix sockets held unread beside it), else the larger
// of the first process's peak and the highest sum of resident memory the
// watch saw.
// EndReport's flags: a limit the program went past.
inline constexpr uint32_t kEndMemoryExceeded = 1u << 0;
inline constexpr uint32_t kEndOutputExceeded = 1u << 1;
inline constexpr uint32_t kEndCpuExceeded = 1u << 2;
// The watch could not look at the test's processes: nothing it measured
// holds, and the run must stop as for a sandbox gone.
inline constexpr uint32_t kEndWatchFailed = 1u << 3;

struct EndReport {
    uint32_t type = 0;
    uint32_t exitCode = 0;
    uint32_t usageKnown = 0;
    uint32_t flags = 0;
    uint64_t maxRssKb = 0;
    uint64_t userUs = 0;
    uint64_t systemUs = 0;
};

}  // namespace platform::sandbox
