// The interactor's word on an interactive test, heard by the task's
// convention. An interactor that accepted without points hands its OUTPUT to
// the task's checker, when there is one and its row names an OUTPUT.
#include <string>

#include "engine/checker_conventions.h"
#include "engine/interaction.h"
#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/texts.h"
#include "engine/verdicts.h"
#include "judge/checker.h"
#include "judge/judge.h"

namespace judge {
namespace {

engine::Judgement Failed(const std::string& comment) {
    return {engine::kVerdictCheckerFailed, -1, true, comment};
}

}  // namespace

engine::Judgement Judge::JudgeInteractor(int index) {
    const engine::TaskDocument& doc = m_document;
    const engine::Interaction& interaction = m_run.LastInteraction();
    const engine::InteractorEnd& end = interaction.End();
    if (!end.started) return Failed(engine::Text("Интерактор не запустился"));
    if (!end.inTime)
        return Failed(engine::Text("Интерактор не закончил работу за ") +
                      std::to_string(m_run.CheckerMs()) + engine::Text(" мс после программы"));
    const engine::ScoringOptions& scoring = doc.task.options.scoring;
    const engine::CheckerConvention& convention = engine::ConventionOf(scoring.checkerStyle);
    const platform::WorkFolder& folder = interaction.Folder();
    JuryWords words =
        HeardFrom(convention, folder, end.exitCode, CheckerComment(interaction.StderrHead()));
    engine::Judgement said =
        JuryJudgement(convention, words, doc.task.Test(index).points, scoring.points);
    const bool leftOutput = engine::NamesArg(convention.interactorArgs, engine::JuryArg::Output);
    if (!leftOutput || said.verdict != engine::kVerdictOk || said.points >= 0 ||
        m_run.CheckerPath().empty())
        return said;
    return CheckOutput(index, folder, engine::Interaction::kOutputName);
}

}  // namespace judge
