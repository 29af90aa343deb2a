// What a hostile program aims at outside the run, each watched by the test: a
// process it must not signal, a TCP server on 127.0.0.1 it must not reach,
// and the tester's controlling terminal, which it must not write to.
#pragma once

#include <sys/types.h>

#include <string>

// A child of the test that only waits; it must still run, not stopped, after the run.
class CanaryProcess {
  public:
    CanaryProcess();
    ~CanaryProcess();
    CanaryProcess(const CanaryProcess&) = delete;
    CanaryProcess& operator=(const CanaryProcess&) = delete;
    pid_t Pid() const { return pid_; }
    // "" when it runs as it did; otherwise what became of it.
    std::string Harm() const;

  private:
    pid_t pid_ = -1;
};

// A listening TCP socket on 127.0.0.1 at a port of the kernel's choice.
class LocalServer {
  public:
    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;
    int Port() const { return port_; }
    // Whether a connection came (it is accepted and closed).
    bool Connected() const;

  private:
    int fd_ = -1;
    int port_ = 0;
};

// A pseudo-terminal: its far end goes to the tester as its controlling
// terminal, its near end stays here to read what reached the terminal.
class Terminal {
  public:
    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    const std::string& Path() const { return path_; }
    // What was written to the terminal so far.
    std::string Written() const;

  private:
    int master_ = -1;
    std::string path_;
};
