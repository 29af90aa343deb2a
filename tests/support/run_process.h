// Running a program as a child process for the tests and benchmarks: no
// shell, its standard output and error captured, its exit status kept, and a
// time bound, so that a child that hangs fails the test instead of hanging it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Which of a child's streams go to a pseudo-terminal instead of a file.
enum class OnTerminal { None, Output, OutputAndErrors };

// Every member has a default, so that a call names only what it changes:
// RunProcess(argv, {.workDir = folder, .capture = false}).
struct RunOptions {
    std::string workDir = {};               // its current directory; "": ours
    std::optional<std::string> input = {};  // its standard input; none: /dev/null
    bool capture = true;                    // false: standard output and error on /dev/null
    // Streams on a terminal: what reached it is kept as the captured standard
    // output (and error) would be; with OutputAndErrors, all of it in out.
    OnTerminal terminal = OnTerminal::None;
    // When it passes, the child's process group is killed and the run is
    // reported as timed out.
    std::chrono::milliseconds limit = std::chrono::minutes(1);
};

struct ProcessRun {
    int startError = 0;     // errno when it could not be started, else 0
    bool exited = false;    // ended by exit, not by a signal
    int exitCode = -1;      // the exit code, when exited
    int signal = 0;         // the signal that ended it, when not exited
    bool timedOut = false;  // killed when the limit passed
    std::string out;        // what it wrote to standard output (when captured)
    std::string err;        // what it wrote to standard error (when captured)
    // Wall time from the start to the reap. (No peak memory: a child started
    // by posix_spawn shares the parent's memory until its exec, and the kernel
    // counts the parent's peak into the child's ru_maxrss.)
    double ms = 0;

    // How it ended, for failure messages: "exit code 3", "signal 11", ...
    std::string Describe() const;
};

// Starts argv[0] (looked up in PATH when it holds no '/') with the arguments
// argv in a process group of its own, and waits for it to end or for the limit.
ProcessRun RunProcess(const std::vector<std::string>& argv, const RunOptions& options = {});

// Where a child that is not waited for sends its streams: standard input
// always from /dev/null.
struct DetachedStreams {
    bool quietOutput = false;  // standard output on /dev/null instead of ours
    std::string errPath = {};  // standard error into this file; "": ours
};

// Starts argv[0] (a full path) in workDir and returns at once: its pid, or
// -1. The caller waits for it (or signals it) itself.
pid_t StartDetached(const std::vector<std::string>& argv, const std::string& workDir,
                    const DetachedStreams& streams = {});
