#include "judge/judge.h"

#include "engine/checker_conventions.h"
#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/task_names.h"
#include "engine/verdicts.h"
#include "judge/checker.h"
#include "judge/judge_view.h"
#include "platform/files.h"

namespace judge {

using engine::FullName;

// The checker is given the jury's own test input, not the copy in the work
// folder, and the output only once it is a regular file of the work folder
// and the program is gone, so nothing the program left can lead it elsewhere.
engine::Judgement Judge::JudgeTest(int index) {
    const engine::TaskDocument& doc = m_document;
    const platform::WorkFolder& folder = m_run.RunFolder();
    const std::string output = m_run.OutputName();
    const std::string& jury = doc.task.Test(index).answer;
    if (m_run.Interactive()) return JudgeInteractor(index);
    if (m_run.CheckerPath().empty()) {
        if (doc.task.options.scoring.compare != engine::TokenCompare::Lines)
            return engine::Judgement::Of(JudgeTokens(jury));
        return engine::Judgement::Of(JudgeOutput(jury));
    }
    if (!platform::IsRegularFile(jury)) return engine::Judgement::Of(engine::kVerdictNoJury);
    if (!folder.IsOpen() || !folder.HoldsRegularFile(output))
        return engine::Judgement::Of(engine::kVerdictNoOutput);
    return CheckOutput(index, folder, output);
}

// A checker that reads the output on its standard input gets it opened
// through the folder.
engine::Judgement Judge::CheckOutput(int index, const platform::WorkFolder& folder,
                                     const std::string& output) {
    const engine::TaskDocument& doc = m_document;
    const engine::ScoringOptions& scoring = doc.task.options.scoring;
    const engine::CheckerConvention& convention = engine::ConventionOf(scoring.checkerStyle);
    CheckerFiles files{FullName(doc.task.Test(index).input), folder.Path() + output,
                       FullName(doc.task.Test(index).answer)};
    platform::UniqueFd outputFd;
    if (!engine::NamesArg(convention.checkerArgs, engine::JuryArg::Output)) {
        outputFd = folder.OpenForReading(output);
        if (!outputFd.Valid()) return engine::Judgement::Of(engine::kVerdictNoOutput);
        files.outputFd = outputFd.Get();
    }
    return RunChecker(convention, m_run.CheckerPath(), files, m_run.CheckerMs(),
                      doc.task.Test(index).points, scoring.points);
}

}  // namespace judge
