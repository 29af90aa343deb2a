// A started program as an object: started, waited for, ended with every
// process it started, and reaped, once. Plain programs and programs in a
// sandbox behave alike behind it: each kind is one RunningProgram
// (platform/running_program.h) that the object owns, with all its state.
//
// A plain program is a child of the tester in a process group of its own.
// Every plain program not yet reaped is on the list of running programs
// (platform/running_programs.h), so that the sweep for strays (children
// handed to the tester that no program accounts for: descendants that left
// their group) never takes one for a stray, and so that programs still
// running when the tester exits or is stopped by a signal are ended then.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class RunningProgram;
class Sandbox;

// How a wait for a program ended.
enum class WaitResult : uint8_t {
    Ended,       // the program has ended (not yet reaped)
    TimePassed,  // it still runs
    Failed,      // nothing to wait for, or the wait itself failed: Error() says why
};

// A wait limit that never passes.
inline constexpr uint32_t kWaitInfinite = 0xFFFFFFFFu;

// ProcessEnd's exit code before any program has ended.
inline constexpr uint32_t kNoExitCode = 0xFFFFFFFFu;

// What a program may get besides its arguments.
struct StartOptions {
    // Its standard streams; -1: /dev/null. The descriptors stay the caller's.
    int stdinFd = -1;
    int stdoutFd = -1;
    int stderrFd = -1;
    // Resident memory above this ends a plain program at once while Wait
    // waits for it (checked every few milliseconds); 0: no limit.
    uint64_t memoryBytes = 0;
    // CPU time of all the program's processes together (a plain program's:
    // its process group, watched while Wait waits); past it the program is
    // ended, as ProcessUsage's cpuExceeded says. 0: none.
    uint32_t cpuLimitMs = 0;
};

// What an ended program used, and the limits it went past.
struct ProcessUsage {
    bool known = false;     // false until the program has been ended and reaped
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

// How a program ended (Process::End).
struct ProcessEnd {
    bool ended = false;  // this End ended it
    uint32_t exitCode = kNoExitCode;
    ProcessUsage usage;

    explicit operator bool() const { return ended; }
};

class Process {
  public:
    Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // The program moves with all its state; the moved-from object holds none.
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    // No program outlives its object.
    ~Process();

    // Each Start ends and forgets a program this object held, then starts
    // argv[0] with the arguments argv (no shell, nothing split on blanks),
    // hidden: the streams of options (else /dev/null), no other inherited
    // descriptor. Returns 0, or the error number that stopped it (EINVAL
    // for an empty argv or a string that UTF-8 cannot be made of; ENOENT,
    // EACCES... when the program or the folder cannot be used).

    // argv and workDir in code page 1251; a relative argv[0] is taken
    // relative to the tester's current directory; an empty workDir keeps it.
    int Start(const std::vector<std::string>& argv, const std::string& workDir,
              const StartOptions& options = {});
    // The tester's own helper programs: argv and workDir in UTF-8, as the
    // file system has them (participants' names that code page 1251 cannot
    // hold), the tester's environment.
    int StartNative(const std::vector<std::string>& argv, const std::string& workDir,
                    const StartOptions& options = {});
    // The tester's own helper (the sandbox host): the UTF-8 path with no
    // arguments and an empty environment, descriptor passFd as its
    // descriptor 3, its standard streams on /dev/null, in a session of its
    // own with no controlling terminal. Not counted by OpenProcessCount.
    int StartHelper(const std::string& path, int passFd);
    // In the work folder of an open sandbox (argv in code page 1251, argv[0]
    // a full path): one program of the sandbox at a time. EPIPE when its host
    // is gone (Sandbox::Lost() says so too), EBUSY while another runs.
    int StartIn(Sandbox& sandbox, const std::vector<std::string>& argv,
                const StartOptions& options = {});

    // Started and not yet forgotten.
    bool Started() const { return id_ != 0; }
    // Its process id (a sandbox's own number for a program in a sandbox,
    // above every id the kernel gives); 0 when none was started.
    uint32_t Id() const { return id_; }

    // Waits at most ms milliseconds (kWaitInfinite: no limit) for it to end,
    // without reaping it (Failed with ESRCH when nothing was started).
    WaitResult Wait(uint32_t ms);
    // Its exit code once it has ended (128 + N for one ended by signal N);
    // none while it runs, or when nothing was started.
    std::optional<uint32_t> ExitCode();

    // Ends the program, its process group and every descendant that left
    // the group, and reaps them, once; the end gives its exit code (its own,
    // 128 + N after signal N, also when it had ended by itself) and what it
    // used. Its ended is true when this call ended it (a program that had
    // ended by itself but was not reaped counts), false when nothing was
    // started or it was ended already (by this object, or by the close of
    // its sandbox, whose end it keeps); exitCode and usage stay those of the
    // end, as ExitCode() and Usage() do.
    const ProcessEnd& End();
    const ProcessUsage& Usage() const { return end_.usage; }

    // Ends it (End) and forgets it; the object can start another.
    void Close();

    // Asks it and its process group to end (SIGTERM), as a terminal's
    // Ctrl+C would; End still ends it for sure. False for none, one in a
    // sandbox, or one already ended by End.
    bool AskToStop();

    // The error number of this object's last failed call.
    uint32_t Error() const { return error_; }

    // Waits at most ms milliseconds for the first of several started
    // programs (plain or in a sandbox) to end, without reaping it; stores its
    // index in ended (the first of the list when several have); the memory
    // and CPU watch of a plain program runs meanwhile. Ended, TimePassed, or
    // Failed with error set (EINTR when a signal came, so that the caller can
    // look at what it asked for; ESRCH for an object without a program;
    // EPIPE for a lost sandbox).
    static WaitResult WaitAny(const std::vector<Process*>& processes, uint32_t ms, size_t& ended,
                              uint32_t& error);

  private:
    int Hold(int error, std::unique_ptr<RunningProgram> program);
    void Forget();

    std::unique_ptr<RunningProgram> program_;  // until End has run
    uint32_t id_ = 0;
    bool ended_ = false;  // End has run
    ProcessEnd end_;      // kept at the end
    uint32_t error_ = 0;
};

// Plain programs under test not yet reaped (for tests and leak checks).
int OpenProcessCount();

}  // namespace platform
