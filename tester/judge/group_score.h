// The score of a run: each group's points by the task's group policy and the
// groups it needs, and the sum. Group 0 is no group: its tests always count.
#pragma once

#include "engine/limits.h"

namespace engine {
struct GroupGrade;
class TaskDocument;
struct RunRecord;
}  // namespace engine

namespace judge {

// Why a group earned nothing by its rule.
enum class GroupReason : int {
    None = 0,
    Voided = 1,        // a test's run did not end as it should (classic)
    Incomplete = 2,    // a test was not Ok (complete)
    NoShare = 3,       // a test earned nothing (min)
    Needs = 4,         // a group it needs did not score in full
    Grader = 5,        // the task's grader gave a verdict other than AC
    GraderFailed = 6,  // the grader failed, hung or printed no result: a jury error
};

struct GroupScore {
    bool present = false;  // some test of the run is in it
    long long worth = 0;   // its tests' points
    long long tests = 0;   // what its tests earned, each on its own
    long long earned = 0;  // what it adds to the sum
    bool full = false;     // every test Ok, nothing voided it, every group it needs full
    GroupReason reason = GroupReason::None;
    int test = 0;   // the 1-based test behind the reason; 0: none known
    int needs = 0;  // with Needs, the group that did not score in full
    // The grader's word on the group (the document's, while it lives); null: none.
    const engine::GroupGrade* grade = nullptr;
};

struct RunScore {
    long long sum = 0;
    GroupScore groups[engine::MAX_GROUPS];  // entry 0 unused
};

// Scores the first testsDone tests. records, the engine's per-test records,
// tell verdicts and which runs voided their group; without them (null) a
// test is Ok when its message is verdict 0's and it earned all its points.
RunScore ScoreRun(const engine::TaskDocument& doc, const engine::RunRecord* records,
                  const bool groupFailed[], int testsDone);

}  // namespace judge
