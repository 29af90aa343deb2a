// The results of a run as JSON, for scripts.
#pragma once

#include <string>

#include "console/run_results.h"

namespace engine {
class RunDriver;
}
namespace judge {
struct RunScore;
}

namespace cli {

// The run as the console tools hand its results on: the program's name,
// with a score (a run that reached every test) its sum and groups, and the
// tests of the run.
console::RunResults RunResultsOf(const engine::RunDriver& run, const judge::RunScore* score);

// One object: the program's name, the sum when the run reached every test,
// and per test of the run (console/run_json.h) its number, verdict code (null when it got none),
// message, points, group, wall time, CPU time, peak memory, exit code and the
// checker's comment (null without a checker). With a score (a run that
// reached every test), the sum is its sum and "groups" lists each group of
// the tests: its policy, worth, points, whether it scored in full, and why it
// earned nothing ("reason": "voided" by "test", "incomplete" at "test",
// "no_share" at "test", "needs" "needs_group"; null when its rule took
// nothing). Texts in UTF-8.
std::string BuildJsonReport(const engine::RunDriver& run, const judge::RunScore* score);

}  // namespace cli
