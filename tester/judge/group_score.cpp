#include "judge/group_score.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/verdicts.h"

namespace judge {

namespace {

using engine::GroupPolicy;

struct Tests {
    const engine::TaskDocument& doc;
    const engine::RunRecord* records;
    int count;

    int Group(int k) const { return engine::GroupSlot(doc.task.Test(k).group); }
    int Worth(int k) const { return doc.task.Test(k).points; }
    int Earned(int k) const { return doc.results[k].points; }
    bool Ok(int k) const {
        if (records) return records[k].verdict == engine::kVerdictOk;
        const char* message = doc.results[k].message;
        return message && std::strcmp(message, engine::VerdictMessage(engine::kVerdictOk)) == 0 &&
               Earned(k) >= Worth(k);
    }
    bool Voids(int k) const { return records && records[k].voidsGroup; }
    // What test k earned of its own maximum, for the min rule. Every test of
    // a group counts, a test worth 0 points too: Ok is all of it, any other
    // verdict nothing. A checker's number counts as it gave it, not as the
    // test's rounded points: a share of the test, or with absolute points a
    // score on the group's scale (a min group scores the least of its tests'
    // scores, each test's maximum the group's worth, as Kattis has it).
    double Share(int k, double groupWorth, engine::PointsMode mode) const {
        const double value = records ? records[k].checkerValue : -1;
        if (value >= 0) {
            if (mode == engine::PointsMode::Share) return std::min(value, 1.0);
            if (mode == engine::PointsMode::Percent) return std::min(value / 100, 1.0);
            return groupWorth > 0 ? std::min(value, groupWorth) / groupWorth : (value > 0 ? 1 : 0);
        }
        const bool earning = records ? records[k].verdict == engine::kVerdictOk ||
                                           records[k].verdict == engine::kVerdictPartial
                                     : Ok(k) || Earned(k) > 0;
        if (!earning) return 0;
        return Worth(k) > 0 ? std::min(1.0, static_cast<double>(Earned(k)) / Worth(k)) : 1.0;
    }
};

void SetReason(GroupScore& group, GroupReason reason, int test) {
    group.earned = 0;
    group.reason = reason;
    group.test = test;
}

// What one pass over the tests finds of each group, besides its score.
struct Tally {
    int firstNotOk = 0, firstVoiding = 0, smallest = 0;
    double share = 1;  // the smallest share a test of it earned (min)
};

// Each group's presence, worth and tests' points, in one pass over the
// tests; with the min rule a second pass finds each group's smallest share,
// which needs the group's worth.
void TallyGroups(const Tests& tests, engine::PointsMode mode, bool min, RunScore& score,
                 std::vector<Tally>& tally) {
    for (int k = 0; k < tests.count; ++k) {
        const int g = tests.Group(k);
        if (g == 0) continue;
        GroupScore& group = score.groups[g];
        group.present = true;
        group.worth += tests.Worth(k);
        group.tests += tests.Earned(k);
        if (!tests.Ok(k) && tally[g].firstNotOk == 0) tally[g].firstNotOk = k + 1;
        if (tests.Voids(k) && tally[g].firstVoiding == 0) tally[g].firstVoiding = k + 1;
    }
    if (!min) return;
    for (int k = 0; k < tests.count; ++k) {
        const int g = tests.Group(k);
        if (g == 0) continue;
        const double own = tests.Share(k, static_cast<double>(score.groups[g].worth), mode);
        if (own < tally[g].share) {
            tally[g].share = own;
            tally[g].smallest = k + 1;
        }
    }
}

// The group's points by its own rule, before the groups it needs.
void ScoreOwn(const Tally& tally, GroupPolicy policy, bool voided, GroupScore& group) {
    group.earned = group.tests;
    group.full = group.present && tally.firstNotOk == 0 && !voided;
    if (policy == GroupPolicy::Classic && voided)
        SetReason(group, GroupReason::Voided, tally.firstVoiding);
    if (policy == GroupPolicy::Complete && tally.firstNotOk != 0)
        SetReason(group, GroupReason::Incomplete, tally.firstNotOk);
    if (policy == GroupPolicy::Min) {
        group.earned = std::llround(static_cast<double>(group.worth) * tally.share);
        if (group.earned == 0 && group.worth > 0)
            SetReason(group, GroupReason::NoShare, tally.smallest);
    }
}

// The group's points by the task's grader, in place of its own rule: its
// score as points, at most the group's worth, when it accepted the group.
void ScoreByGrader(const engine::GroupGrade& grade, GroupScore& group) {
    group.grade = &grade;
    if (grade.failed || !grade.accepted) {
        group.full = false;
        SetReason(group, grade.failed ? GroupReason::GraderFailed : GroupReason::Grader, 0);
        return;
    }
    // The grader's word replaces the policy's, a classic group's voiding too.
    group.reason = GroupReason::None;
    group.test = 0;
    group.earned = std::llround(std::min(grade.score, static_cast<double>(group.worth)));
}

// Whether group h scored in full, the groups it needs included. state: 0
// not yet known, 1 being worked out (a circle: not full), 2 full, 3 not.
bool Full(const RunScore& score, const engine::GroupSet needs[], int h, int state[]) {
    if (state[h] == 1) return false;
    if (state[h] == 0) {
        state[h] = 1;
        bool full = score.groups[h].full || !score.groups[h].present;
        for (int k = 1; full && k < engine::kNeedsGroups; ++k)
            if ((needs[h] & engine::GroupBit(k)) != 0) full = Full(score, needs, k, state);
        state[h] = full ? 2 : 3;
    }
    return state[h] == 2;
}

// A group that needs a group that did not score in full earns nothing.
void ApplyNeeds(const engine::GroupSet needs[], RunScore& score) {
    int state[engine::kNeedsGroups] = {};
    for (int g = 1; g < engine::kNeedsGroups; ++g) {
        GroupScore& group = score.groups[g];
        for (int h = 1; h < engine::kNeedsGroups; ++h) {
            if ((needs[g] & engine::GroupBit(h)) == 0 || Full(score, needs, h, state)) continue;
            if (group.reason == GroupReason::None) {
                SetReason(group, GroupReason::Needs, 0);
                group.needs = h;
            }
            break;
        }
    }
}

}  // namespace

RunScore ScoreRun(const engine::TaskDocument& doc, const engine::RunRecord* records,
                  const bool groupFailed[], int testsDone) {
    const Tests tests{doc, records, std::clamp(testsDone, 0, engine::MAX_TESTS)};
    const engine::ScoringOptions& scoring = doc.task.options.scoring;
    RunScore score;
    std::vector<Tally> tally(engine::MAX_GROUPS);
    TallyGroups(tests, scoring.points, scoring.groups == GroupPolicy::Min, score, tally);
    for (int g = 1; g < engine::MAX_GROUPS; ++g)
        if (score.groups[g].present || groupFailed[g])
            ScoreOwn(tally[g], scoring.groups, groupFailed[g], score.groups[g]);
    for (int g = 1; g < engine::MAX_GROUPS; ++g)
        if (const engine::GroupGrade* grade = doc.groupGrades.Of(g);
            grade != nullptr && score.groups[g].present)
            ScoreByGrader(*grade, score.groups[g]);
    ApplyNeeds(scoring.needs, score);
    for (int g = 1; g < engine::MAX_GROUPS; ++g) score.sum += score.groups[g].earned;
    for (int k = 0; k < tests.count; ++k)
        if (tests.Group(k) == 0) score.sum += tests.Earned(k);
    return score;
}

}  // namespace judge
