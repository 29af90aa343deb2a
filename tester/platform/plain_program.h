// A plain program: a child of the tester in a process group of its own,
// waited for on its pidfd without being reaped, its memory and CPU time
// watched while it is waited for, and ended by killing its group while its
// leader is still unreaped, then sweeping up descendants that left the group.
// Internal to the platform layer.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/program_watch.h"
#include "platform/running_program.h"
#include "platform/unique_fd.h"

namespace platform {

class PlainProgram final : public RunningProgram {
  public:
    // Spawns args[0] (UTF-8) in dir (empty: the current directory) with the
    // streams of options, hidden, in a process group of its own, with the
    // memory and CPU watch of options. 0 or an error number.
    static int Start(std::vector<std::string> args, const std::string& dir,
                     const StartOptions& options, std::unique_ptr<RunningProgram>& program);
    // The tester's own helper (the sandbox host): the UTF-8 path with no
    // arguments and an empty environment, descriptor fd as its descriptor 3,
    // the standard streams on /dev/null, in a session of its own with no
    // controlling terminal; ended like a program, with the children it left
    // to the tester. 0 or an error number.
    static int StartHelper(const std::string& path, int fd,
                           std::unique_ptr<RunningProgram>& program);

    uint32_t Id() const override { return static_cast<uint32_t>(pid_); }
    WaitResult Wait(uint32_t ms, uint32_t& error) override;
    std::optional<uint32_t> ExitCode() override;
    bool End(uint32_t& exitCode, ProcessUsage& usage) override;
    bool AskToStop() override;
    bool PollFor(int& fd, uint32_t& error) override;
    bool HasEnded() override { return ExitCode().has_value(); }
    bool Watched() const override { return watch_.Limited(); }
    void Sample() override { watch_.Sample(); }

  private:
    explicit PlainProgram(pid_t pid);
    // A copy of this object in a child made by fork() is not the child's:
    // nothing is done to the parent's program through it.
    bool Ours() const;
    WaitResult WaitOnPidfd(uint32_t ms, uint32_t& error);
    WaitResult WaitByPeeking(uint32_t ms, uint32_t& error);
    void JudgePeak(ProcessUsage& usage) const;
    void JudgeCpu(ProcessUsage& usage) const;

    pid_t pid_;
    pid_t startedBy_;            // the tester process that started it
    UniqueFd pidfd_;             // invalid: none could be had; waits peek with waitid()
    ProgramWatch watch_;         // its samples so far
    uint64_t testerPeakKb_ = 0;  // the tester's own peak when it started
};

}  // namespace platform
