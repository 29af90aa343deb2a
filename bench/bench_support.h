// What the benchmarks share: a scratch folder, timed child processes and medians.
#pragma once

#include <chrono>
#include <string>
#include <vector>

using BenchClock = std::chrono::steady_clock;

double MsSince(BenchClock::time_point start);

// A fresh folder under the temporary folder, removed with all it holds.
class ScratchDir {
  public:
    explicit ScratchDir(const char* stem);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The folder with a trailing '/'.
    const std::string& Folder() const { return folder_; }
    std::string Write(const std::string& name, const std::string& bytes) const;

  private:
    std::string folder_;
};

// One child process from start to reap.
struct ChildRun {
    bool exited = false;  // ended by exit, not by a signal
    int exitCode = -1;
    double ms = 0;  // wall time from posix_spawn to the end of the wait
};
// (No peak memory here: a child started by posix_spawn shares the parent's
// memory until its exec, and the kernel counts the parent's peak into the
// child's ru_maxrss. A child reports its own VmHWM instead.)

// Starts argv[0] (looked up in PATH when it has no '/') in dir with its
// standard streams on /dev/null, and reaps it.
ChildRun RunChild(const std::vector<std::string>& argv, const std::string& dir);

// The median of the values (the mean of the middle two for an even count).
double Median(std::vector<double> values);

// One line of the summary that bench/run.sh collects.
void PrintRatio(const char* name, double value, const char* target);
