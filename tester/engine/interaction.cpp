#include "engine/interaction.h"

#include <chrono>

#include "engine/checker_conventions.h"
#include "engine/verdicts.h"
#include "platform/exit_codes.h"
#include "platform/fd_io.h"

namespace engine {
namespace {

constexpr size_t kStderrHead = 4096;
using platform::kBrokenPipe;

// The interactor's word when it ended first: a rejection or failure is final.
bool Decisive(const InteractorEnd& end, const CheckerConvention& convention) {
    return JuryVerdictOf(convention, end.exitCode) != JurySays::Accepted;
}

}  // namespace

bool Interaction::Open(size_t keep) {
    Close();
    end_ = InteractorEnd{};
    relayed_ = keep > 0;
    if (!folder_.CreatePrivate()) return false;
    if (!relayed_)
        return platform::MakePipe(programIn_, interactorOut_) &&
               platform::MakePipe(interactorIn_, programOut_);
    platform::UniqueFd fromProgram, toInteractor, fromInteractor, toProgram;
    return platform::MakePipe(fromProgram, programOut_) &&
           platform::MakePipe(interactorIn_, toInteractor) &&
           platform::MakePipe(fromInteractor, interactorOut_) &&
           platform::MakePipe(programIn_, toProgram) &&
           relay_.Start(std::move(fromProgram), std::move(toInteractor), std::move(fromInteractor),
                        std::move(toProgram), keep);
}

bool Interaction::StartInteractor(const std::string& interactor, const std::string& input,
                                  const std::string& answer, const CheckerConvention& convention) {
    convention_ = &convention;
    stderr_ = platform::AnonymousFile();
    // Its OUTPUT and its feedback files share the tester's folder.
    const JuryPaths paths{input, folder_.Path() + kOutputName, answer, folder_.Path()};
    std::vector<std::string> argv = JuryArgv(interactor, convention.interactorArgs, paths);
    platform::StartOptions streams;
    streams.stdinFd = interactorIn_.Get();
    streams.stdoutFd = interactorOut_.Get();
    streams.stderrFd = stderr_.Get();
    end_.started = stderr_.Valid() && interactor_.Start(argv, "", streams) == 0;
    if (!end_.started) relay_.Stop();
    if (relayed_ || !end_.started) CloseTesterEnds();
    return end_.started;
}

// The sides' own ends; a relay keeps its own.
void Interaction::CloseTesterEnds() {
    programIn_.Reset();
    programOut_.Reset();
    interactorIn_.Reset();
    interactorOut_.Reset();
}

// The side (0: the program, 1: the interactor) has ended: the other may see
// the end of its input and a broken pipe where it writes.
void Interaction::SideEnded(int side) {
    if (relayed_) {
        relay_.WriterEnded(side);
        relay_.ReaderEnded(1 - side);
        return;
    }
    (side == 0 ? programOut_ : interactorOut_).Reset();
    (side == 0 ? programIn_ : interactorIn_).Reset();
}

// Only now may the program see the end of its input.
void Interaction::NoteInteractorEnd(bool programEnded) {
    if (end_.inTime) return;
    end_.inTime = true;
    end_.first = !programEnded;
    // Whatever it left running (a child holding a pipe) goes with it.
    end_.exitCode = interactor_.End().exitCode;
    SideEnded(1);
}

// Only now may the interactor see the end of its input.
platform::WaitResult Interaction::ProgramEnded() {
    SideEnded(0);
    return platform::WaitResult::Ended;
}

platform::WaitResult Interaction::WaitSlice(platform::Process& program, uint32_t ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
    while (!end_.inTime && interactor_.Started()) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        size_t ended = 0;
        uint32_t error = 0;
        platform::WaitResult wait = platform::Process::WaitAny(
            {&program, &interactor_}, left > 0 ? static_cast<uint32_t>(left) : 0, ended, error);
        if (wait != platform::WaitResult::Ended)
            return wait == platform::WaitResult::Failed ? program.Wait(0) : wait;
        if (ended == 0) return ProgramEnded();
        NoteInteractorEnd(false);
        if (Decisive(end_, *convention_)) program.End();
    }
    auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    platform::WaitResult wait = program.Wait(left > 0 ? static_cast<uint32_t>(left) : 0);
    return wait == platform::WaitResult::Ended ? ProgramEnded() : wait;
}

const InteractorEnd& Interaction::Finish(uint32_t ms) {
    ProgramEnded();
    if (interactor_.Started() && !end_.inTime &&
        interactor_.Wait(ms) == platform::WaitResult::Ended)
        NoteInteractorEnd(true);
    interactor_.End();
    relay_.Stop();
    return end_;
}

std::string Interaction::Conversation(int direction, bool& cut) const {
    return relay_.Kept(direction, cut);
}

std::string Interaction::StderrHead() const {
    std::string bytes;
    if (stderr_.Valid()) platform::ReadStart(stderr_.Get(), kStderrHead, bytes);
    return bytes;
}

void Interaction::Close() {
    interactor_.Close();
    relay_.Stop();
    CloseTesterEnds();
    relayed_ = false;
    stderr_.Reset();
    folder_.Close();
}

int InteractionBlame(const ProgramEnd& program, const InteractorEnd& interactor,
                     const CheckerConvention& convention) {
    JurySays said = JuryVerdictOf(convention, interactor.exitCode);
    // An interactor killed by a broken pipe wrote to a program that had
    // ended: the program left the conversation.
    const bool leftAlone =
        interactor.inTime && !interactor.first && interactor.exitCode == kBrokenPipe;
    if (leftAlone) said = JurySays::Rejected;
    if (!interactor.started || !interactor.inTime || said == JurySays::Failed)
        return kVerdictCheckerFailed;
    if (interactor.first && said == JurySays::Rejected) return -1;
    if (program.limit != kVerdictOk) return program.limit;
    if (program.timedOut) return kVerdictTimeLimit;
    const bool crashed = platform::SignalOfExitCode(program.exitCode.value_or(0)) != 0;
    if (crashed && program.exitCode != kBrokenPipe) return kVerdictRunTimeError;
    if (leftAlone) return kVerdictWrong;
    // The pipe broke only because the interactor had gone, content: the
    // program went on writing after the game, where its judges see an error.
    const bool acceptedFirst = interactor.first && said == JurySays::Accepted;
    if (program.strictExit && program.exitCode != 0 &&
        (program.exitCode != kBrokenPipe || acceptedFirst))
        return kVerdictRunTimeError;
    return -1;
}

}  // namespace engine
