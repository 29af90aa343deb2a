// Starting, waiting for and ending the program under test.
//
// A started program is known by its process id. The platform keeps every
// program it started in a table until the program is reaped, so an id can only
// ever name a program of ours: a terminate by id never reaches a stranger that
// happens to get a recycled id. Programs still in the table when the tester
// exits are terminated then.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Results of WaitProcess, as the run log records them.
inline constexpr uint32_t kWaitEnded = 0;
inline constexpr uint32_t kWaitTimePassed = 258;
inline constexpr uint32_t kWaitFailed = 0xFFFFFFFFu;

// A wait limit that never passes.
inline constexpr uint32_t kWaitInfinite = 0xFFFFFFFFu;

// Exit code reported while the program still runs.
inline constexpr uint32_t kStillActive = 259;

// Starts argv[0] with the arguments argv (no shell, nothing split on blanks),
// hidden: standard input, output and error on /dev/null, current directory
// workDir, a process group of its own, no inherited descriptors, the tester's
// environment. Strings are code page 1251. On success stores the process id
// and returns true; on failure sets LastError() and returns false (EINVAL for
// an empty argv or a string that UTF-8 cannot be made of; ENOENT, EACCES...
// when the program or workDir cannot be used). A relative argv[0] is taken
// relative to the tester's current directory; an empty workDir keeps the
// tester's current directory.
bool StartProcess(const std::vector<std::string>& argv, const std::string& workDir,
                  uint32_t& processId);

// StartProcess for the tester's own helper programs: argv and workDir in
// UTF-8, as the file system has them (contest mode passes participants' names
// that code page 1251 cannot hold), and standard output and error on the
// given descriptors of ours (-1: /dev/null).
bool StartNativeProcess(const std::vector<std::string>& argv, const std::string& workDir,
                        uint32_t& processId, int stdoutFd, int stderrFd);

// What a program may get besides its arguments.
struct StartOptions {
    // Its standard streams; -1: /dev/null. The descriptors stay the caller's.
    int stdinFd = -1;
    int stdoutFd = -1;
    int stderrFd = -1;
    // Resident memory above this ends the program at once while WaitProcess
    // waits for it (checked every few milliseconds); 0: no limit.
    uint64_t memoryBytes = 0;
};

// StartProcess with standard streams and a memory limit of the caller's.
bool StartProcess(const std::vector<std::string>& argv, const std::string& workDir,
                  uint32_t& processId, const StartOptions& options);

// Waits at most ms milliseconds (kWaitInfinite: no limit) for the program to
// end, without reaping it.
// Returns kWaitEnded, kWaitTimePassed or kWaitFailed (unknown id, or the wait
// itself failed; LastError() then says why).
uint32_t WaitProcess(uint32_t processId, uint32_t ms);

// Stores the exit code of an ended program (128 + N for one ended by signal N)
// or kStillActive. Returns false and sets LastError() for an unknown id.
bool GetExitCode(uint32_t processId, uint32_t& code);

// Ends the program, its whole process group and every descendant that left
// the group, then reaps them. Returns 0 when the id named a program of ours that
// was not yet reaped, 1 otherwise (nothing is done then, LastError() included).
// From the first StartProcess on the tester is a child subreaper, so orphaned
// descendants become its children; every child of the tester that is not a
// program started here and not yet terminated counts as such a descendant and
// is killed too. After it GetExitCode still gives the program's exit code.
int TerminateProcessById(uint32_t processId);

// Forgets the program. One not yet terminated is terminated first, so no
// program outlives its handle.
void CloseProcess(uint32_t processId);

// What an ended program used, and the limits it went past.
struct ProcessUsage {
    bool known = false;     // false until the program has been terminated and reaped
    uint64_t maxRssKb = 0;  // peak resident memory
    // False when the peak of a plain program cannot be told from the
    // tester's own, which the kernel counts into it (maxRssKb is then an
    // upper bound, and below the tester's peak).
    bool peakKnown = true;
    uint64_t userUs = 0;
    uint64_t systemUs = 0;
    bool memoryExceeded = false;  // past its memory limit
    bool cpuExceeded = false;     // its processes together past their CPU time
    bool outputExceeded = false;  // stopped for writing past its output limit
};

// The usage of a program after TerminateProcessById. False for an unknown id.
bool GetProcessUsage(uint32_t processId, ProcessUsage& usage);

// Waits at most ms milliseconds (kWaitInfinite: no limit) for the first of
// several started programs to end, without reaping it; stores its id in ended.
// kWaitEnded, kWaitTimePassed, or kWaitFailed (an unknown id; EINTR when a
// signal came, so that the caller can look at what it asked for).
uint32_t WaitAnyProcess(const std::vector<uint32_t>& processIds, uint32_t ms, uint32_t& ended);

// Asks a started program and its process group to end (SIGTERM), as a
// terminal's Ctrl+C would; TerminateProcessById still ends it for sure.
// False (LastError() set) for an unknown or reaped id.
bool AskProcessToStop(uint32_t processId);

// Number of started programs not yet closed (for tests and leak checks).
int OpenProcessCount();

// errno of the last failed platform call of this thread, as an unsigned
// number. Not cleared by successful calls.
uint32_t LastError();
void SetLastError(uint32_t code);

}  // namespace platform
