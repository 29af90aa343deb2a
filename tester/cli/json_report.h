// The results of a run as JSON, for scripts.
#pragma once

#include <string>

namespace engine {
class RunDriver;
}
namespace judge {
struct RunScore;
}

namespace cli {

// One object: the program's name, the sum when the run reached every test,
// and per test of the run (cli/test_json.h) its number, verdict code (null when it got none),
// message, points, group, wall time, CPU time, peak memory, exit code and the
// checker's comment (null without a checker). With a score (a run that
// reached every test), the sum is its sum and "groups" lists each group of
// the tests: its policy, worth, points, whether it scored in full, and why it
// earned nothing ("reason": "voided" by "test", "incomplete" at "test",
// "no_share" at "test", "needs" "needs_group"; null when its rule took
// nothing). Texts in UTF-8.
std::string BuildJsonReport(const engine::RunDriver& view, const judge::RunScore* score);

}  // namespace cli
