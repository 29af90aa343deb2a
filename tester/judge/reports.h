// The texts the judge builds from the document: the results report, the sum
// of points that ends it (also the JSON report's sum), and the settings report.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

namespace engine {
class TaskDocument;
struct RunRecord;
}  // namespace engine

namespace judge {

struct RunScore;
struct SideBySideFacts;

// One test's line of the results report.
struct ReportedTest {
    int number = 0;
    int points = 0;                 // what it earned
    const char* message = nullptr;  // its verdict's text; null: none yet
    // The run's record of it: a test out of time gets the note of its clock.
    const engine::RunRecord* record = nullptr;
};

// The report's first line (code page 1251): the program and the task it was
// tested on ("Программа task-max, задача max.prm"), the program alone before
// any settings file, "Задача max.prm" without a program's name.
std::string ResultsHeader(const std::string& program, const std::string& task);

// What the results report shows, without a document: its first line,
// the task's tests and their largest points (the columns' widths), the tests
// so far and, once the last is in, the lines of the group rules and the sum.
struct ResultsTable {
    std::string header;  // ResultsHeader
    int testCount = 0;
    int mostPoints = 0;
    std::vector<ReportedTest> tests;
    bool complete = false;   // every test is in: the group lines and the sum follow
    std::string groupLines;  // GroupLines, where the task gives group rules
    long long sum = 0;
};

// The results report of the table (code page 1251, LF line ends).
std::string ResultsReportText(const ResultsTable& table);
// The table's report as a protocol file (line ends CR LF), as the window
// and tarnwell-run save a report.
platform::FileError WriteResultsProtocol(const std::string& path, const ResultsTable& table);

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
// What a front end says of a selective test of a number the task does not
// have, and of one the user stopped (code page 1251).
const char* BadTestNumberMessage();
std::string TestStoppedMessage(int number);
// The titles of the side-by-side panes (code page 1251).
const char* ContestantPaneTitle();
const char* JuryPaneTitle(bool interactive);

}  // namespace judge
