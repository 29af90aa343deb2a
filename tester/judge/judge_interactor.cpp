// The interactor's word on an interactive test, by the task's convention:
// testlib's exit codes with its first line of standard error, or Kattis's
// with the first line of judgemessage.txt and score.txt. An interactor that
// accepted hands its OUTPUT to the task's checker, when there is one.
#include <string>

#include "engine/interaction.h"
#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/task_names.h"
#include "engine/texts.h"
#include "engine/verdicts.h"
#include "judge/checker.h"
#include "judge/judge.h"
#include "judge/kattis_validator.h"
#include "platform/fd_io.h"

namespace judge {
namespace {

constexpr size_t kFeedbackSize = 4096;

engine::Judgement Failed(const std::string& comment) {
    return {engine::kVerdictCheckerFailed, -1, true, comment};
}

std::string FeedbackFile(const platform::WorkFolder& folder, const char* name, bool& found) {
    std::string bytes;
    platform::UniqueFd fd = folder.OpenForReading(name);
    found = fd.Valid() && platform::ReadUpTo(fd.Get(), kFeedbackSize, bytes);
    return bytes;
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
    const int points = doc.task.Test(index).points;
    const platform::WorkFolder& folder = interaction.Folder();
    if (scoring.checkerStyle == engine::CheckerStyle::Kattis) {
        bool found = false, hasScore = false;
        std::string message = FeedbackFile(folder, "judgemessage.txt", found);
        std::string score = FeedbackFile(folder, "score.txt", hasScore);
        return KattisJudgement(end.exitCode, CheckerComment(message), hasScore, score, points,
                               scoring.points);
    }
    engine::Judgement said = CheckerJudgement(
        end.exitCode, CheckerComment(interaction.StderrHead()), points, scoring.points);
    if (said.verdict != engine::kVerdictOk || said.points >= 0 || m_run.CheckerPath().empty())
        return said;
    CheckerFiles files{engine::FullName(doc.task.Test(index).input),
                       folder.Path() + engine::Interaction::kOutputName,
                       engine::FullName(doc.task.Test(index).answer)};
    return RunChecker(m_run.CheckerPath(), files, m_run.CheckerMs(), points, scoring.points);
}

}  // namespace judge
