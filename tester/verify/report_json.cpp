// verify.json: what the matrix and the checks say, for programs to read.
#include <nlohmann/json.hpp>

#include "console/json_text.h"
#include "verify/report.h"

namespace verify {
namespace {

using json = nlohmann::ordered_json;

json OrNull(long long value) { return value >= 0 ? json(value) : json(); }

json CellJson(size_t k, const Cell& cell) {
    return {{"test", k + 1},
            {"verdict", cell.verdict},
            {"short", ShortName(KindOf(cell.verdict))},
            {"run_verdict", cell.runVerdict},
            {"time_ms", OrNull(cell.timeMs)},
            {"wall_ms", OrNull(cell.wallMs)},
            {"memory_kb", OrNull(cell.memoryKb)},
            {"points", cell.points},
            {"past_limit", cell.pastLimit},
            {"wall_past_limit", cell.wallPastLimit},
            {"breaks_tag", cell.breaksTag}};
}

json RowJson(const Row& row) {
    json cells = json::array();
    for (size_t k = 0; k < row.cells.size(); ++k) cells.push_back(CellJson(k, row.cells[k]));
    json expected = row.solution.expected;
    json range = row.solution.scoreRange
                     ? json::array({row.solution.scoreLow, row.solution.scoreHigh})
                     : json();
    return {{"name", row.solution.name},
            {"tag", row.solution.tag},
            {"language", row.solution.extension},
            {"expected", expected},
            {"score_range", range},
            {"matches", row.problem.empty() && row.check.matches},
            {"reason", row.problem.empty() ? row.check.reason : row.problem},
            {"test", row.check.test > 0 ? json(row.check.test) : json()},
            {"verified", row.problem.empty()},
            {"compile_error", row.compileError},
            {"kept", row.kept},
            {"score", row.score},
            {"max", row.max},
            {"tests", cells}};
}

json AdviceJson(const Report& report) {
    const TimeAdvice& a = report.advice;
    auto name = [&](int index) {
        return index >= 0 && index < static_cast<int>(report.rows.size())
                   ? json(report.rows[index].solution.name)
                   : json();
    };
    json tests = json::array();
    for (size_t k = 0; k < a.tests.size(); ++k)
        tests.push_back({{"test", k + 1},
                         {"slowest_accepted_ms", OrNull(a.tests[k].slowestAcceptedMs)},
                         {"slowest_accepted", name(a.tests[k].slowestAccepted)},
                         {"fastest_tle_ms", OrNull(a.tests[k].fastestTleMs)},
                         {"fastest_tle", name(a.tests[k].fastestTle)}});
    return {{"limit_ms", a.limitMs},
            {"ac_to_time_limit", a.acToTimeLimit},
            {"time_limit_to_tle", a.timeLimitToTle},
            {"step_ms", a.stepMs},
            {"slowest_accepted_ms", OrNull(a.slowestAcceptedMs)},
            {"slowest_accepted", name(a.slowestAccepted)},
            {"fastest_tle_ms", OrNull(a.fastestTleMs)},
            {"fastest_tle", name(a.fastestTle)},
            {"fastest_tle_at_least", a.fastestTleCut},
            {"advised_ms", OrNull(a.advisedMs)},
            {"fit", FitName(a.fit)},
            {"text", a.text},
            {"tests", tests}};
}

const char* OutcomeName(int status) {
    if (status == kAllMatch) return "all match";
    return status == kMismatch ? "mismatch" : "not verifiable";
}

}  // namespace

std::string ReportJson(const Report& report) {
    json rows = json::array();
    for (const Row& row : report.rows) rows.push_back(RowJson(row));
    json out = {{"package", report.package},
                {"format", report.format},
                {"time_limit_ms", report.limitMs},
                {"run_time_limit_ms", report.runLimitMs},
                {"memory_mb", report.memoryMb > 0 ? json(report.memoryMb) : json()},
                {"tests", report.tests},
                {"outcome", OutcomeName(report.exitStatus)},
                {"exit_status", report.exitStatus},
                {"warnings", report.warnings},
                {"solutions", rows},
                {"time_limit", AdviceJson(report)}};
    return console::JsonText(out, console::kIndentedJson) + "\n";
}

}  // namespace verify
