// A solution's score under the task's time limit, from its run under the
// margin: the run's sum less what its tests judged out of time lose. A test
// out of time voids its group under every group policy (classic, complete,
// min), so the group's points go, and with them those of the groups that
// need it; a test outside groups loses its own points.
#pragma once

#include <vector>

#include "console/run_results.h"
#include "engine/task_settings.h"
#include "verify/cell.h"

namespace verify {

// sum: the run's; groups: its groups as tarnwell-run's JSON gives them
// (each group's points); cells: judged at the limit; earned: each test's
// points in the run.
long long ScoreAtLimit(long long sum, const std::vector<console::GroupEntry>& groups,
                       const std::vector<Cell>& cells, const std::vector<long long>& earned,
                       const engine::TaskSettings& settings);

}  // namespace verify
