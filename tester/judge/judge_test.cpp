#include "engine/task_names.h"
#include "engine/verdicts.h"
#include "engine/zelmar_doc.h"
#include "judge/checker.h"
#include "judge/kattis_validator.h"
#include "judge/view_judge.h"
#include "platform/files.h"

namespace judge {

using engine::FullName;

// The checker is given the jury's own test input, not the copy in the work
// folder, and the output only once it is a regular file of the work folder
// and the program is gone, so nothing the program left can lead it elsewhere.
engine::Judgement CZelmarViewJudge::JudgeTest(int index) {
    const engine::CZelmarDoc& doc = *GetDocument();
    const std::string& jury = doc.m_jurySolution[index];
    if (Interactive()) return JudgeInteractor(index);
    if (m_checkerPath.empty()) {
        if (doc.m_taskOptions.scoring.compare != engine::TokenCompare::Lines)
            return engine::Judgement::Of(JudgeTokens(jury));
        return engine::Judgement::Of(JudgeOutput(jury));
    }
    if (!platform::IsRegularFile(jury)) return engine::Judgement::Of(engine::kVerdictNoJury);
    if (!m_runFolder.IsOpen() || !m_runFolder.HoldsRegularFile(OutputName()))
        return engine::Judgement::Of(engine::kVerdictNoOutput);
    CheckerFiles files{FullName(doc.m_testInput[index]), m_runFolder.Path() + OutputName(),
                       FullName(jury)};
    const engine::ScoringOptions& scoring = doc.m_taskOptions.scoring;
    const int points = doc.m_testPoints[index];
    if (scoring.checkerStyle == engine::CheckerStyle::Kattis) {
        platform::UniqueFd output = m_runFolder.OpenForReading(OutputName());
        if (!output.Valid()) return engine::Judgement::Of(engine::kVerdictNoOutput);
        return RunKattisValidator(m_checkerPath, files, output.Get(), m_checkerMs, points,
                                  scoring.points);
    }
    return RunChecker(m_checkerPath, files, m_checkerMs, points, scoring.points);
}

}  // namespace judge
