#include "verify/score.h"

#include <algorithm>

#include "engine/scoring_options.h"

namespace verify {

long long ScoreAtLimit(long long sum, const std::vector<console::GroupEntry>& groups,
                       const std::vector<Cell>& cells, const std::vector<long long>& earned,
                       const engine::TaskSettings& settings) {
    bool lost[engine::MAX_GROUPS] = {};
    long long score = sum;
    for (size_t k = 0; k < cells.size() && k < earned.size(); ++k) {
        if (!cells[k].pastLimit) continue;
        int group = k < settings.tests.size() ? settings.tests[k].group : 0;
        if (group > 0 && group < engine::MAX_GROUPS) {
            lost[group] = true;
        } else {
            score -= earned[k];
        }
    }
    // The groups that need a lost group are lost too, and those that need
    // them (only groups below kNeedsGroups can need or be needed).
    for (bool more = true; more;) {
        more = false;
        for (int h = 1; h < engine::kNeedsGroups; ++h)
            for (int g = 1; g < engine::kNeedsGroups && !lost[h]; ++g)
                if (lost[g] && engine::NeedsGroup(settings.options.scoring.needs, h, g))
                    lost[h] = more = true;
    }
    for (const console::GroupEntry& group : groups)
        if (group.group > 0 && group.group < engine::MAX_GROUPS && lost[group.group])
            score -= group.points;
    return std::max(0LL, score);
}

}  // namespace verify
