/*
 * Copies a run into the plain console::RunResults, from which console::RunJsonText makes the text.
 * RunResultsOf passes each test of the run through TestOf and, when there is a score, each present
 * group through GroupOf. The run, its document and the score are only read. Texts in code page
 * 1251 become UTF-8 here.
 */
#include "cli/json_report.h"

#include "console/run_json.h"
#include "engine/group_grade.h"
#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/verdicts.h"
#include "judge/group_score.h"
#include "platform/charset.h"

namespace cli {
namespace {

// index is 0-based and serves the document's results, its tests and the run's records alike; the
// reported number is one higher.
console::TestEntry TestOf(const engine::TaskDocument& doc, const engine::RunRecord& record,
                          int index) {
    const engine::TestResult& result = doc.results[index];
    console::TestEntry test;
    test.number = index + 1;
    test.verdict = record.verdict;
    test.message = platform::ToUtf8(result.message ? result.message : engine::NoVerdictMessage());
    test.points = result.points;
    test.group = doc.task.Test(index).group;
    test.wallMs = record.wallMs;
    test.cpuMs = record.cpuMs;
    test.memoryKb = record.memoryKb;
    test.exitCode = engine::RunLog::ExitCodeNumber(record.exitCode);
    // Tells a checker's empty comment from a test that was not checked.
    test.commented = record.checked;
    if (record.checked) test.comment = platform::ToUtf8(record.comment);
    test.stderrText = platform::ToUtf8(record.stderrText);
    // The clock is named only for a time limit whose ending clock is known; otherwise the field
    // keeps its default.
    if (record.verdict == engine::kVerdictTimeLimit && record.endedBy != engine::EndingClock::None)
        test.clock = record.endedBy == engine::EndingClock::Cpu ? "cpu" : "wall";
    test.lowCpu = record.idle;
    return test;
}

const char* ReasonName(judge::GroupReason reason) {
    switch (reason) {
        case judge::GroupReason::Voided:
            return "voided";
        case judge::GroupReason::Incomplete:
            return "incomplete";
        case judge::GroupReason::NoShare:
            return "no_share";
        case judge::GroupReason::Needs:
            return "needs";
        case judge::GroupReason::Grader:
            return "grader";
        case judge::GroupReason::GraderFailed:
            return "grader_failed";
        default:
            return "";
    }
}

console::GroupEntry GroupOf(const engine::TaskDocument& doc, const judge::GroupScore& score,
                            int g) {
    // score.test counts only when a test cost the group its points. With reason Needs, test is
    // reported as 0 and needsGroup carries the other group's number.
    const bool byTest = score.reason != judge::GroupReason::None &&
                        score.reason != judge::GroupReason::Needs && score.test > 0;
    console::GroupEntry group;
    group.group = g;
    const engine::ScoringOptions& scoring = doc.task.options.scoring;
    // A grader, when set, takes the place of the group policy's name.
    group.policy = scoring.grader.empty() ? engine::GroupPolicyText(scoring.groups) : "grader";
    group.worth = score.worth;
    group.points = score.earned;
    group.full = score.full;
    group.reason = ReasonName(score.reason);
    group.test = byTest ? score.test : 0;
    group.needsGroup = score.reason == judge::GroupReason::Needs ? score.needs : 0;
    if (score.grade != nullptr) {
        group.graded = true;
        // A failed grader has its verdict blanked, but its score and problem are still passed on.
        group.graderVerdict = score.grade->failed ? "" : score.grade->verdict;
        group.graderScore = score.grade->score;
        group.graderProblem = platform::ToUtf8(score.grade->problem);
    }
    return group;
}

}  // namespace

console::RunResults RunResultsOf(const engine::RunDriver& run, const judge::RunScore* score) {
    const engine::TaskDocument& doc = *run.GetDocument();
    console::RunResults results;
    results.program = platform::ToUtf8(doc.programName);
    // Separates a sum of 0 from a run that has no sum.
    results.haveSum = score != nullptr;
    results.sum = score ? score->sum : 0;
    results.stopped = platform::ToUtf8(run.RunProblem());
    results.memorySampled = run.MemorySampled();
    for (int i = run.FirstTest(); i < run.EndTest(); ++i)
        results.tests.push_back(TestOf(doc, run.RunRecords()[i], i));
    // Group numbers are indexes into score->groups, starting at 1; a null score ends the loop
    // before groups is touched.
    for (int g = 1; score != nullptr && g < engine::MAX_GROUPS; ++g)
        if (score->groups[g].present) results.groups.push_back(GroupOf(doc, score->groups[g], g));
    return results;
}

std::string BuildJsonReport(const engine::RunDriver& run, const judge::RunScore* score) {
    return console::RunJsonText(RunResultsOf(run, score));
}

}  // namespace cli
