// A program that a sandbox's host runs (Process::StartIn): waited for and
// ended through the host's socket, which it shares with its sandbox.
// Internal to the platform layer.
#pragma once

#include <cerrno>
#include <memory>
#include <utility>

#include "platform/running_program.h"
#include "platform/sandbox/host_link.h"

namespace platform::sandbox {

class SandboxedProgram final : public RunningProgram {
  public:
    SandboxedProgram(std::shared_ptr<HostLink> link, uint32_t id)
        : link_(std::move(link)), id_(id) {}

    uint32_t Id() const override { return id_; }
    WaitResult Wait(uint32_t ms, uint32_t& error) override {
        WaitResult result = link_->Wait(ms);
        if (result == WaitResult::Failed) error = EPIPE;
        return result;
    }
    std::optional<uint32_t> ExitCode() override { return link_->ExitCode(); }
    bool End(uint32_t& exitCode, ProcessUsage& usage) override {
        return link_->End(id_, exitCode, usage);
    }
    // The host reports the end on its socket, beside other news.
    bool PollFor(int& fd, uint32_t& error) override {
        fd = link_->Socket();
        if (fd < 0) error = EPIPE;
        return fd >= 0;
    }
    bool HasEnded() override { return link_->ExitCode().has_value(); }

  private:
    std::shared_ptr<HostLink> link_;
    uint32_t id_;
};

}  // namespace platform::sandbox
