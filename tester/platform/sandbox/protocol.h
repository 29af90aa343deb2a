// The messages between the tester and its sandbox host, over one
// SOCK_SEQPACKET socket pair: each message is one packet, so neither side ever
// parses a partial message, and a closed peer reads as end of file.
//
// tester -> host: kSetup once, then per test kStart (argv, optional standard
//                 stream descriptors as SCM_RIGHTS) and kKill.
// host -> tester: kReady after kSetup, kStarted after each kStart, kEnded when
//                 the program's first process ends, kKilled when every process
//                 of the test is gone.
#pragma once

#include <cstdint>

namespace platform::sandbox {

// The host's end of the socket in the host process.
inline constexpr int kHostSocketFd = 3;

enum MessageType : uint32_t {
    kSetup = 1,
    kStart = 2,
    kKill = 3,
    kReady = 10,
    kStarted = 11,
    kEnded = 12,
    kKilled = 13,
};

// What the host put in force (kReady's features): a bit per mechanism.
enum Feature : uint32_t {
    kFeatureLandlock = 1u << 0,       // file system rules
    kFeatureNamespaces = 1u << 1,     // user, PID, network, IPC and UTS namespaces
    kFeatureSeccomp = 1u << 2,        // system call filter
    kFeatureLandlockScope = 1u << 3,  // no signals or abstract sockets out of the run
    kFeatureLandlockNet = 1u << 4,    // no TCP bind or connect
};

// kSetup: the fixed part, then `paths` zero-terminated UTF-8 strings: first the
// work folder's path (for HOME and TMPDIR), then the files and folders the
// program may read and execute. The work folder itself comes as SCM_RIGHTS.
struct SetupHeader {
    uint32_t type = kSetup;
    uint32_t paths = 0;
    uint64_t outputLimitBytes = 0;   // 0: none
    uint64_t memoryLimitBytes = 0;   // resident memory; 0: none
    uint64_t stackLimitBytes = 0;    // 0: the system's
    uint64_t addressSpaceBytes = 0;  // of each process; 0: none
    uint32_t flags = 0;              // kSetupNoNamespaces...
    uint32_t reserved = 0;
};
// For tests: the host behaves as on a kernel without these mechanisms.
inline constexpr uint32_t kSetupNoNamespaces = 1u << 0;
inline constexpr uint32_t kSetupNoLandlock = 1u << 1;
inline constexpr uint32_t kSetupNoSeccomp = 1u << 2;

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
};

struct KillRequest {
    uint32_t type = kKill;
};

// kReady, kStarted: error is 0 or the errno that stopped it.
struct Reply {
    uint32_t type = 0;
    int32_t error = 0;
    uint32_t features = 0;  // kReady only
    uint32_t reserved = 0;
};

// kEnded and kKilled: the first process's exit code (128 + N after signal N)
// and, once it is reaped, what it and its reaped descendants used.
// EndReport's flags: a limit the program went past.
inline constexpr uint32_t kEndMemoryExceeded = 1u << 0;
inline constexpr uint32_t kEndOutputExceeded = 1u << 1;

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
