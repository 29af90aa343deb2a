/*
 * Runs one solution against an interactor and decides whether it passed. RunInteractive converts
 * the paths and command to CP1251, opens the joined streams, starts the solution in the box and
 * then the interactor, and waits for both in that order. Accepted then turns the two endings into
 * a yes or no with a reason. An early return leaves accepted false and puts the cause in said.
 */
#include "packages/interactive_run.h"

#include "engine/checker_conventions.h"
#include "engine/interaction.h"
#include "engine/verdicts.h"
#include "platform/charset.h"

namespace packages {
namespace {

// The verdict of a limit the solution went past; 0: none.
int LimitOf(const engine::BoxRunEnd& end) {
    // The order decides when several limits are exceeded: CPU time wins over memory, and memory
    // over output.
    if (end.usage.cpuExceeded) return engine::kVerdictTimeLimit;
    if (end.usage.memoryExceeded) return engine::kVerdictMemoryLimit;
    if (end.usage.outputExceeded) return engine::kVerdictOutputLimit;
    return 0;
}

// Whether the ended solution passed, by the tester's rules of blame; said
// gets why not.
bool Accepted(const engine::BoxRunEnd& program, const engine::InteractorEnd& jury,
              engine::CheckerStyle style, uint32_t cpuMs, std::string& said) {
    engine::ProgramEnd solution;
    // A CPU overrun is kept out of timedOut, so it reaches the blame rules only as a limit.
    solution.timedOut = !program.inTime && !program.usage.cpuExceeded;
    solution.limit = LimitOf(program);
    solution.exitCode = program.exitCode;
    solution.strictExit = true;
    const engine::CheckerConvention& convention = engine::ConventionOf(style);
    const int blame = engine::InteractionBlame(solution, jury, convention);
    // A negative blame only clears the solution; the interactor's exit code must still map to
    // Accepted under its convention.
    if (blame < 0 && engine::JuryVerdictOf(convention, jury.exitCode) == engine::JurySays::Accepted)
        return true;
    said = blame >= 0 ? program.Described(cpuMs) + " (вердикт " + std::to_string(blame) + ")"
                      : "интерактор не принял ответ (код " + std::to_string(jury.exitCode) + ")";
    return false;
}

}  // namespace

InteractiveEnd RunInteractive(engine::BoxRun& box, const std::vector<std::string>& argv,
                              const InteractiveTest& test, uint32_t wallMs, uint32_t cpuMs) {
    const engine::CheckerStyle style = test.style;
    InteractiveEnd end;
    std::vector<std::string> args;
    std::string program, in, ans;
    engine::Interaction interaction;
    // Short-circuiting means the streams are opened only after every conversion has succeeded.
    if (!platform::Utf8ToCp1251All(argv, args) ||
        !platform::Utf8ToCp1251(test.interactor, program) ||
        !platform::Utf8ToCp1251(test.input, in) || !platform::Utf8ToCp1251(test.answer, ans) ||
        !interaction.Open()) {
        end.said = "не удалось соединить решение с интерактором";
        return end;
    }
    platform::StartOptions streams;
    streams.stdinFd = interaction.ProgramIn();
    streams.stdoutFd = interaction.ProgramOut();
    streams.cpuLimitMs = cpuMs;
    if (box.Start(args, streams) != 0) {
        end.program.notStarted = box.NotStarted();
        end.said = end.program.Described(cpuMs);
        return end;
    }
    if (!interaction.StartInteractor(program, in, ans, engine::ConventionOf(style))) {
        // The solution is already running here, so the box is finished with a zero wait before
        // returning.
        box.Finish(0);
        end.said = "интерактор не запустился";
        return end;
    }
    engine::WaitHooks hooks;
    hooks.slice = [&interaction](platform::Process& solution, uint32_t ms) {
        return interaction.WaitSlice(solution, ms);
    };
    end.program = box.Finish(wallMs, hooks);
    // The interactor is finished only after the solution's end is stored, since Accepted weighs
    // both.
    end.accepted = Accepted(end.program, interaction.Finish(wallMs), style, cpuMs, end.said);
    interaction.Close();
    return end;
}

}  // namespace packages
