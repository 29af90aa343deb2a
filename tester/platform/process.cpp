// A started program, of whatever kind, as one object.
#include "platform/process.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "platform/charset.h"
#include "platform/plain_program.h"
#include "platform/running_program.h"
#include "platform/running_programs.h"
#include "platform/sandbox.h"
#include "platform/wait_deadline.h"

namespace platform {

Process::Process() = default;

Process::~Process() { Close(); }

Process::Process(Process&& other) noexcept { *this = std::move(other); }

Process& Process::operator=(Process&& other) noexcept {
    if (this == &other) return *this;
    Close();
    program_ = std::move(other.program_);
    id_ = other.id_;
    ended_ = other.ended_;
    end_ = other.end_;
    error_ = other.error_;
    other.Forget();
    return *this;
}

// Takes the program a start made, or keeps the error that stopped it.
int Process::Hold(int error, std::unique_ptr<RunningProgram> program) {
    error_ = static_cast<uint32_t>(error);
    if (error != 0) return error;
    program_ = std::move(program);
    id_ = program_->Id();
    return 0;
}

int Process::Start(const std::vector<std::string>& argv, const std::string& workDir,
                   const StartOptions& options) {
    Close();
    std::vector<std::string> args(argv.size());
    std::string dir;
    bool converted = !argv.empty() && Cp1251ToUtf8(workDir, dir);
    for (size_t i = 0; converted && i < argv.size(); ++i)
        converted = Cp1251ToUtf8(argv[i], args[i]);
    if (!converted) return static_cast<int>(error_ = EINVAL);
    std::unique_ptr<RunningProgram> program;
    int error = PlainProgram::Start(std::move(args), dir, options, program);
    return Hold(error, std::move(program));
}

int Process::StartNative(const std::vector<std::string>& argv, const std::string& workDir,
                         const StartOptions& options) {
    Close();
    std::unique_ptr<RunningProgram> program;
    int error = PlainProgram::Start(argv, workDir, options, program);
    return Hold(error, std::move(program));
}

int Process::StartHelper(const std::string& path, int passFd) {
    Close();
    std::unique_ptr<RunningProgram> program;
    int error = PlainProgram::StartHelper(path, passFd, program);
    return Hold(error, std::move(program));
}

int Process::StartIn(Sandbox& sandbox, const std::vector<std::string>& argv,
                     const StartOptions& options) {
    Close();
    std::unique_ptr<RunningProgram> program;
    int error = sandbox.StartProgram(argv, options, program);
    return Hold(error, std::move(program));
}

WaitResult Process::Wait(uint32_t ms) {
    if (ended_) return WaitResult::Ended;
    if (!program_) return error_ = ESRCH, WaitResult::Failed;
    return program_->Wait(ms, error_);
}

std::optional<uint32_t> Process::ExitCode() {
    if (ended_) return end_.exitCode;
    if (!program_) return std::nullopt;
    return program_->ExitCode();
}

// What the program held (a pidfd, a share of its sandbox's link) goes with
// its end.
const ProcessEnd& Process::End() {
    end_.ended = false;
    if (ended_ || !program_) return end_;
    end_.ended = program_->End(end_.exitCode, end_.usage);
    program_.reset();
    ended_ = true;
    return end_;
}

void Process::Close() {
    End();
    Forget();
}

void Process::Forget() {
    program_.reset();
    id_ = 0;
    ended_ = false;
    end_ = ProcessEnd{};
}

bool Process::AskToStop() { return !ended_ && program_ && program_->AskToStop(); }

namespace {

// The poll of WaitAny; the watched programs' memory and CPU time sampled on
// the way when watching, and those without a descriptor peeked at every
// millisecond.
WaitResult WaitForFirst(const std::vector<RunningProgram*>& programs, std::vector<pollfd>& entries,
                        bool watching, uint32_t ms, size_t& ended, uint32_t& error) {
    const WaitDeadline deadline(ms);
    const bool peeking = std::any_of(entries.begin(), entries.end(),
                                     [](const pollfd& entry) { return entry.fd < 0; });
    for (;;) {
        if (watching)
            for (RunningProgram* program : programs) program->Sample();
        int timeout = watching ? deadline.WatchTimeout() : deadline.PollTimeout();
        if (peeking && (timeout < 0 || timeout > 1)) timeout = 1;
        int rc = poll(entries.data(), entries.size(), timeout);
        if (rc < 0 && errno != EINTR)
            return error = static_cast<uint32_t>(errno), WaitResult::Failed;
        for (size_t i = 0; i < entries.size(); ++i) {
            bool ready = entries[i].fd < 0 || (rc > 0 && entries[i].revents != 0);
            if (!ready) continue;
            if ((entries[i].revents & POLLNVAL) != 0) return error = EBADF, WaitResult::Failed;
            if (programs[i]->HasEnded()) return ended = i, WaitResult::Ended;
        }
        if (rc < 0) return error = EINTR, WaitResult::Failed;
        if (deadline.Passed()) return WaitResult::TimePassed;
    }
}

}  // namespace

WaitResult Process::WaitAny(const std::vector<Process*>& processes, uint32_t ms, size_t& ended,
                            uint32_t& error) {
    std::vector<RunningProgram*> programs(processes.size());
    std::vector<pollfd> entries(processes.size());
    bool watching = false;
    for (size_t i = 0; i < processes.size(); ++i) {
        Process& process = *processes[i];
        if (process.ended_) return ended = i, WaitResult::Ended;
        if (!process.program_) return error = ESRCH, WaitResult::Failed;
        programs[i] = process.program_.get();
        if (programs[i]->HasEnded()) return ended = i, WaitResult::Ended;
        entries[i] = {-1, POLLIN, 0};
        if (!programs[i]->PollFor(entries[i].fd, error)) return WaitResult::Failed;
        watching = watching || programs[i]->Watched();
    }
    return WaitForFirst(programs, entries, watching, ms, ended, error);
}

int OpenProcessCount() { return RunningCount(); }

}  // namespace platform
