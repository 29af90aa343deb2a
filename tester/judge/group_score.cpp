#include "judge/group_score.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/verdicts.h"
#include "engine/view_engine.h"
#include "engine/zelmar_doc.h"

namespace judge {

namespace {

using engine::GroupPolicy;

struct Tests {
    const engine::CZelmarDoc& doc;
    const engine::RunRecord* records;
    int count;

    int Group(int k) const { return engine::GroupSlot(doc.m_testGroup[k]); }
    int Worth(int k) const { return doc.m_testPoints[k]; }
    int Earned(int k) const { return doc.m_results[k].points; }
    bool Ok(int k) const {
        if (records) return records[k].verdict == engine::kVerdictOk;
        const char* message = doc.m_results[k].message;
        return message && std::strcmp(message, engine::VerdictMessage(engine::kVerdictOk)) == 0 &&
               Earned(k) >= Worth(k);
    }
    bool Voids(int k) const { return records && records[k].voidsGroup; }
};

void SetReason(GroupScore& group, GroupReason reason, int test) {
    group.earned = 0;
    group.reason = reason;
    group.test = test;
}

// The group's points by its own rule, before the groups it needs.
void ScoreOwn(const Tests& tests, int g, GroupPolicy policy, bool voided, GroupScore& group) {
    int firstNotOk = 0, firstVoiding = 0, smallest = 0;
    double share = 1;
    for (int k = 0; k < tests.count; ++k) {
        if (tests.Group(k) != g) continue;
        group.present = true;
        group.worth += tests.Worth(k);
        group.tests += tests.Earned(k);
        if (!tests.Ok(k) && firstNotOk == 0) firstNotOk = k + 1;
        if (tests.Voids(k) && firstVoiding == 0) firstVoiding = k + 1;
        if (tests.Worth(k) > 0 && tests.Earned(k) < share * tests.Worth(k)) {
            share = static_cast<double>(tests.Earned(k)) / tests.Worth(k);
            smallest = k + 1;
        }
    }
    group.earned = group.tests;
    group.full = group.present && firstNotOk == 0 && !voided;
    if (policy == GroupPolicy::Classic && voided)
        SetReason(group, GroupReason::Voided, firstVoiding);
    if (policy == GroupPolicy::Complete && firstNotOk != 0)
        SetReason(group, GroupReason::Incomplete, firstNotOk);
    if (policy == GroupPolicy::Min) {
        group.earned = std::llround(static_cast<double>(group.worth) * share);
        if (group.earned == 0 && group.worth > 0) SetReason(group, GroupReason::NoShare, smallest);
    }
}

// Whether group h scored in full, the groups it needs included. state: 0
// not yet known, 1 being worked out (a circle: not full), 2 full, 3 not.
bool Full(const RunScore& score, const engine::GroupSet needs[], int h, int state[]) {
    if (state[h] == 1) return false;
    if (state[h] == 0) {
        state[h] = 1;
        bool full = score.groups[h].full || !score.groups[h].present;
        for (int k = 1; full && k < engine::MAX_GROUPS; ++k)
            if ((needs[h] & (1u << k)) != 0) full = Full(score, needs, k, state);
        state[h] = full ? 2 : 3;
    }
    return state[h] == 2;
}

}  // namespace

RunScore ScoreRun(const engine::CZelmarDoc& doc, const engine::RunRecord* records,
                  const bool groupFailed[], int testsDone) {
    const Tests tests{doc, records, std::clamp(testsDone, 0, engine::MAX_TESTS)};
    const engine::ScoringOptions& scoring = doc.m_taskOptions.scoring;
    RunScore score;
    for (int g = 1; g < engine::MAX_GROUPS; ++g)
        ScoreOwn(tests, g, scoring.groups, groupFailed[g], score.groups[g]);
    int state[engine::MAX_GROUPS] = {};
    for (int g = 1; g < engine::MAX_GROUPS; ++g) {
        GroupScore& group = score.groups[g];
        for (int h = 1; h < engine::MAX_GROUPS; ++h) {
            if ((scoring.needs[g] & (1u << h)) == 0 || Full(score, scoring.needs, h, state))
                continue;
            if (group.reason == GroupReason::None) {
                SetReason(group, GroupReason::Needs, 0);
                group.needs = h;
            }
            break;
        }
        score.sum += group.earned;
    }
    for (int k = 0; k < tests.count; ++k)
        if (tests.Group(k) == 0) score.sum += tests.Earned(k);
    return score;
}

}  // namespace judge
