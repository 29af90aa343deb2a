#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/verdicts.h"
#include "judge/judge.h"
#include "judge/judge_view.h"
#include "judge/token_compare.h"

namespace judge {

int Judge::JudgeTokens(const std::string& jurySolution) {
    platform::InputFile jury, output;
    if (!jury.Open(jurySolution)) return engine::kVerdictNoJury;
    // The jury's own file under the output name is no output of the program.
    if (!OpenOutput(output) || output.SameFileAs(jury)) return engine::kVerdictNoOutput;
    switch (CompareTokens(output, jury, m_document.task.options.scoring)) {
        case TokenOutcome::Same:
            return engine::kVerdictOk;
        case TokenOutcome::JuryEmpty:
            return engine::kVerdictJuryEmpty;
        case TokenOutcome::OutputEmpty:
            return engine::kVerdictOutputEmpty;
        default:
            return engine::kVerdictWrong;
    }
}

}  // namespace judge
