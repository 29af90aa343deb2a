// What the task's grader gave each group after a run: its verdict and score,
// or why it gave none (a jury error).
#pragma once

#include <string>
#include <vector>

namespace engine {

struct GroupGrade {
    bool graded = false;    // the grader ran for this group
    bool failed = false;    // it failed, hung or printed no result: a jury error
    bool accepted = false;  // its verdict was AC
    double score = 0;       // its score, as it printed it
    std::string verdict;    // its verdict word (AC, WA, ...)
    std::string problem;    // with failed, why (code page 1251)
};

// The grades of the last run, by group (index 0 unused); done once the grader
// ran for every group of a whole run.
struct GroupGrades {
    bool done = false;
    std::vector<GroupGrade> groups;

    const GroupGrade* Of(int g) const {
        if (!done || g <= 0 || g >= static_cast<int>(groups.size()) || !groups[g].graded)
            return nullptr;
        return &groups[g];
    }
};

}  // namespace engine
