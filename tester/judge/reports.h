// The texts the judge builds from the document: the results report, the sum
// of points that ends it (also the JSON report's sum), and the settings report.
#pragma once

#include <string>

namespace engine {
class CZelmarDoc;
struct RunRecord;
}  // namespace engine

namespace judge {

// The results report text over the first testsDone records.
std::string BuildResultsReport(const engine::CZelmarDoc& doc, const bool groupFailed[],
                               int testsDone);
// The sum of points over the first testsDone records: a test of a group
// whose mark is set counts nothing.
long long ScoreSum(const engine::CZelmarDoc& doc, const bool groupFailed[], int testsDone);
// The settings report text: the settings file's shape without the groups,
// then the options the file gave.
std::string BuildSettingsReport(const engine::CZelmarDoc& doc);
// What a selective test adds to the two texts: the time and peak memory of
// the run and, after a checker, its comment on a line of its own.
std::string RunSummary(const engine::RunRecord& record);

}  // namespace judge
