// The texts the judge builds from the document: the results report, the sum
// of points that ends it (also the JSON report's sum), and the settings report.
#pragma once

#include <string>

namespace engine {
class CZelmarDoc;
}

namespace judge {

// The results report text over the first testsDone records.
std::string BuildResultsReport(const engine::CZelmarDoc& doc, const bool groupFailed[],
                               int testsDone);
// The sum of points over the first testsDone records: a test of a group
// whose mark is set counts nothing.
long long ScoreSum(const engine::CZelmarDoc& doc, const bool groupFailed[], int testsDone);
// The settings report text.
std::string BuildSettingsReport(const engine::CZelmarDoc& doc);

}  // namespace judge
