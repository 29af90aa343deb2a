// The texts the judge builds from the document: the results report, the sum
// of points that ends it (also the JSON report's sum), and the settings report.
#pragma once

#include <string>

namespace engine {
class TaskDocument;
struct RunRecord;
}  // namespace engine

namespace judge {

struct RunScore;
struct SideBySideFacts;

// The results report text over the first testsDone records; after the last
// test, when the task gives a group policy or needs, a line for each group
// whose rule took away what its tests earned (GroupLines); then the sum. records: the engine's
// per-test records (group_score.h), or null.
std::string BuildResultsReport(const engine::TaskDocument& doc, const engine::RunRecord* records,
                               const bool groupFailed[], int testsDone);
std::string BuildResultsReport(const engine::TaskDocument& doc, const bool groupFailed[],
                               int testsDone);
// The sum of points over the first testsDone records, by the task's group
// rules (group_score.h).
long long ScoreSum(const engine::TaskDocument& doc, const engine::RunRecord records[],
                   const bool groupFailed[], int testsDone);
long long ScoreSum(const engine::TaskDocument& doc, const bool groupFailed[], int testsDone);
// The lines that say why groups earned nothing, one per group whose rule
// took away points its tests earned.
std::string GroupLines(const RunScore& score);
// The settings report text: the settings file's shape without the groups,
// then the options the file gave.
std::string BuildSettingsReport(const engine::TaskDocument& doc);
// What a selective test adds to the two texts: the wall and CPU time and
// peak memory of the run and, after a checker, its comment on a line of its
// own.
std::string RunSummary(const engine::RunRecord& record);
// The summary of the side-by-side dialog: the verdict, then RunSummary.
std::string SideBySideSummary(const SideBySideFacts& facts);
// The titles of the side-by-side panes (code page 1251).
const char* ContestantPaneTitle();
const char* JuryPaneTitle(bool interactive);

}  // namespace judge
