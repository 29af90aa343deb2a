// The task options that say how a test and a group earn their points: the
// group policy and the groups a group needs, how a checker's points are read
// and by which convention (engine/checker_conventions.h) it is run, and the
// built-in comparison.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/checker_conventions.h"
#include "engine/limits.h"

namespace engine {

enum class GroupPolicy : int {
    Classic = 0,   // a run that did not end as it should voids its group
    Complete = 1,  // a group earns only when every test of it is Ok
    Min = 2,       // a group earns its worth times the smallest share of its tests
};

enum class PointsMode : int {
    Share = 0,     // "points F": F of the test's points, from 0 to 1
    Absolute = 1,  // "points F": F points, at most the test's
    Percent = 2,   // "points F": F percent of the test's points, from 0 to 100 (Polygon)
};

enum class TokenCompare : int {
    Lines = 0,         // the judge's line rule
    Tokens = 1,        // tokens split on white space, equal one by one
    TokensNoCase = 2,  // the same, ASCII letters of either case equal
};

// The groups that group g needs, a bit per group (bit h for group h): the
// groups 1 to kNeedsGroups - 1 can need and be needed.
using GroupSet = uint64_t;
inline constexpr int kNeedsGroups = 64;
constexpr GroupSet GroupBit(int g) { return GroupSet{1} << g; }

struct ScoringOptions {
    GroupPolicy groups = GroupPolicy::Classic;
    GroupSet needs[kNeedsGroups] = {};
    std::string needsText;  // as the file wrote it; "" for NeedsText(needs)
    PointsMode points = PointsMode::Share;
    CheckerStyle checkerStyle = kDefaultCheckerStyle;  // its row of CheckerConventions()
    TokenCompare compare = TokenCompare::Lines;
    double toleranceAbs = -1;  // -1: none
    double toleranceRel = -1;
    std::string toleranceAbsText, toleranceRelText;  // as the file wrote them
    // The jury's grader, named like the checker (code page 1251); empty:
    // none. It reads each group's test results and gives the group's verdict
    // and score (Kattis's custom grader), in place of the group policy.
    std::string grader;
    std::vector<std::string> graderArgs;  // its arguments, "a+b" in the file
    // grader_on_reject break: the grader reads a group's results up to its
    // first test not accepted, as Kattis stops judging a group there
    // (on_reject: break); continue (the default): every test's.
    bool graderBreaks = false;

    bool HasTolerance() const { return toleranceAbs >= 0 || toleranceRel >= 0; }
};

// Each Parse... reads one option's value; "" when it is good, else what the
// value should have been (code page 1251).
std::string ParseGroupPolicy(std::string_view value, GroupPolicy& policy);
// "G:H+H,G:H": group G scores only when each group H scored in full. Groups 1
// to kNeedsGroups - 1 (those of the task's tests: see ReadTaskOptions), none
// needing itself, no circle of needs, each G once.
std::string ParseNeeds(std::string_view value, GroupSet needs[]);
std::string ParsePointsMode(std::string_view value, PointsMode& mode);
std::string ParseTokenCompare(std::string_view value, TokenCompare& compare);
// A non-negative decimal such as "1e-6" or "0.001".
std::string ParseTolerance(std::string_view value, double& tolerance);

// "first_error+x": the grader's arguments, words joined by '+'.
std::string ParseGraderArgs(std::string_view value, std::vector<std::string>& args);

// The values as a settings file writes them.
const char* GroupPolicyText(GroupPolicy policy);
std::string NeedsText(const GroupSet needs[]);
const char* PointsModeText(PointsMode mode);
const char* TokenCompareText(TokenCompare compare);
std::string GraderArgsText(const std::vector<std::string>& args);

// Whether group g needs, at any depth, group h.
bool NeedsGroup(const GroupSet needs[], int g, int h);

}  // namespace engine
