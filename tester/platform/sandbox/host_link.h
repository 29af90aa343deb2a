// The tester's end of the socket to a sandbox's host, and what the host has
// said of the one program it runs. Internal to the platform layer. The
// sandbox and the Process holding that program share it, so either may go
// first: the sandbox's close ends the program, whose end stays readable here.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/process.h"
#include "platform/unique_fd.h"

namespace platform::sandbox {

class HostLink {
  public:
    explicit HostLink(UniqueFd socket) : socket_(std::move(socket)) {}

    int Socket() const { return socket_.Get(); }
    bool IsOpen() const { return socket_.Valid(); }
    // The host went away, or its watch could no longer see the test.
    bool Lost() const { return lost_; }
    void HostGone();
    // The sandbox closes its end (the host then ends the run itself).
    void Close() { socket_.Reset(); }

    // A program started under id: its news are taken from now on.
    void Begin(uint32_t id);
    // A program runs whose end has not been taken: no other may start.
    bool Busy() const { return id_ != 0 && !taken_; }

    // What Process asks of the program id. A wait of 0 ms still takes what
    // the host has already said.
    WaitResult Wait(uint32_t ms);
    std::optional<uint32_t> ExitCode();
    // Ends the running program with all it started (unless it was ended
    // before: false then) and gives its end; another may start after it.
    bool End(uint32_t id, uint32_t& exitCode, ProcessUsage& usage);
    // The sandbox's close ends the program a Process may still hold.
    void EndRunning();

  private:
    bool Receive(int ms);
    void Take(const std::string& packet);
    void Terminate();

    UniqueFd socket_;
    bool lost_ = false;
    uint32_t id_ = 0;      // the program's; 0: none yet
    bool taken_ = false;   // its end has been taken (End, or the sandbox's close)
    bool ended_ = false;   // its first process has ended
    bool killed_ = false;  // every process of its test is gone
    uint32_t exitCode_ = 0;
    ProcessUsage usage_;
};

}  // namespace platform::sandbox
