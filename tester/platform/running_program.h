// One kind of started program, as a Process holds it: a plain child of the
// tester (PlainProgram) or a program run by a sandbox's host
// (SandboxedProgram). Internal to the platform layer. Each kind keeps all its
// own state; a new kind of run is one class behind this interface.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/process.h"

namespace platform {

class RunningProgram {
  public:
    RunningProgram() = default;
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    virtual ~RunningProgram() = default;

    // Its id, as Process::Id gives it.
    virtual uint32_t Id() const = 0;
    // Waits at most ms milliseconds for its end, without reaping it; error
    // is set when the wait fails.
    virtual WaitResult Wait(uint32_t ms, uint32_t& error) = 0;
    // Its exit code once it has ended; none while it runs.
    virtual std::optional<uint32_t> ExitCode() = 0;
    // Ends it with everything it started and reaps it. True when this call
    // ended it; exitCode and usage are those of its end either way (one
    // ended before, by its sandbox's close, keeps that end).
    virtual bool End(uint32_t& exitCode, ProcessUsage& usage) = 0;
    // Asks it to end as Ctrl+C would; false where it cannot be asked.
    virtual bool AskToStop() { return false; }

    // For a wait on several (Process::WaitAny): the descriptor that becomes
    // readable when it may have ended (-1: none, it is peeked at every
    // millisecond instead); false, with error set, when it can no longer be
    // waited for.
    virtual bool PollFor(int& fd, uint32_t& error) = 0;
    // Whether it has ended, news already at hand taken in.
    virtual bool HasEnded() = 0;
    // Whether the tester watches its limits while it waits (Sample then,
    // every few milliseconds).
    virtual bool Watched() const { return false; }
    virtual void Sample() {}
};

}  // namespace platform
