// What a jury program's end gives for a test: its exit code read by the
// task's convention (engine/checker_conventions.h), with its comment and
// the points it gave.
#pragma once

#include <cstdint>
#include <string>

#include "engine/checker_conventions.h"
#include "engine/run_judge.h"
#include "engine/scoring_options.h"

namespace judge {

// Longest comment kept from a checker's first line, in bytes.
inline constexpr size_t kCommentSize = 500;

// The first line of what a checker wrote, without its line end, cut at
// kCommentSize bytes, in code page 1251 (UTF-8 is converted).
std::string CheckerComment(const std::string& bytes);

// The points a checker's F gives a test worth points: F of them as a share
// (from 0 to 1), F points at most the test's as absolute points, or F
// percent, rounded. False for an F that the mode cannot take (a share
// outside 0 to 1, a negative F, not a number).
bool EarnedPoints(double f, int points, engine::PointsMode mode, int& earned);

// What a jury program said as it ended.
struct JuryWords {
    uint32_t exitCode = 0;
    std::string comment;    // its first line (CheckerComment)
    bool hasScore = false;  // it wrote the convention's score file
    std::string score;      // that file's first bytes
};

// The judgement of words by the convention for a test worth points. An exit
// code that the row does not list is the checker's failure (verdict 13), so
// are points that it requires and did not get, and points that are not a
// number the mode takes.
engine::Judgement JuryJudgement(const engine::CheckerConvention& convention, const JuryWords& words,
                                int points, engine::PointsMode mode);

}  // namespace judge
