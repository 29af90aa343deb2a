// tarnwell-run as a real child process under a time bound: in a session of
// its own, with a terminal of the test's as its controlling terminal, and its
// standard output and error read through pipes. A tester still running at
// the bound is killed with its whole session: a hung tester fails the test
// instead of hanging it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

struct TesterOutcome {
    bool finished = false;  // ended by itself within the bound
    int status = -1;        // its exit status; -1 when it ended by a signal
    std::string out;        // the first MiB of its standard output
    std::string err;        // the first MiB of its standard error
};

class TesterProcess {
  public:
    TesterProcess() = default;
    ~TesterProcess();
    TesterProcess(const TesterProcess&) = delete;
    TesterProcess& operator=(const TesterProcess&) = delete;

    // Starts argv in folder with the variables env added to ours; terminal:
    // the path of the terminal that becomes its controlling terminal.
    bool Start(const std::vector<std::string>& argv, const std::string& folder,
               const std::vector<std::string>& env, const std::string& terminal);
    pid_t Pid() const { return pid_; }
    bool Ended();
    // Waits for the end at most bound; kills it and its session at the bound.
    TesterOutcome Wait(std::chrono::milliseconds bound);
    // SIGKILL to the tester alone, as a user would send it; then reaps it.
    void Kill();

  private:
    void Collect(int ms);
    void KillSession();
    void Close();

    pid_t pid_ = 0;
    int status_ = 0;
    bool reaped_ = false;
    bool killed_ = false;  // by us, not ended by itself
    int out_ = -1;
    int err_ = -1;
    TesterOutcome outcome_;
};

// Starts argv as TesterProcess does, waits at most bound, and returns the outcome.
TesterOutcome RunTester(const std::vector<std::string>& argv, const std::string& folder,
                        const std::vector<std::string>& env, const std::string& terminal,
                        std::chrono::milliseconds bound);
