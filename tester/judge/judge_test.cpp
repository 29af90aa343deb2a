#include "judge/judge.h"

#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/task_names.h"
#include "engine/verdicts.h"
#include "judge/checker.h"
#include "judge/judge_view.h"
#include "judge/kattis_validator.h"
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
    CheckerFiles files{FullName(doc.task.Test(index).input), folder.Path() + output,
                       FullName(jury)};
    const engine::ScoringOptions& scoring = doc.task.options.scoring;
    const int points = doc.task.Test(index).points;
    if (scoring.checkerStyle == engine::CheckerStyle::Kattis) {
        platform::UniqueFd outputFd = folder.OpenForReading(output);
        if (!outputFd.Valid()) return engine::Judgement::Of(engine::kVerdictNoOutput);
        return RunKattisValidator(m_run.CheckerPath(), files, outputFd.Get(), m_run.CheckerMs(),
                                  points, scoring.points);
    }
    return RunChecker(m_run.CheckerPath(), files, m_run.CheckerMs(), points, scoring.points);
}

}  // namespace judge
