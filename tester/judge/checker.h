// The task's checker: the jury's program that judges an output where more
// than one answer is right, with testlib's exit codes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/jury_exit.h"
#include "engine/run_driver.h"
#include "engine/scoring_options.h"

namespace judge {

// The checker's exit codes are testlib's (engine/jury_exit.h).
using engine::kCheckerFailed;
using engine::kCheckerOk;
using engine::kCheckerPoints;
using engine::kCheckerPresentation;
using engine::kCheckerWrongAnswer;

// Longest comment kept from a checker's first line, in bytes.
inline constexpr size_t kCommentSize = 500;

// The first line of what a checker wrote, without its line end, cut at
// kCommentSize bytes, in code page 1251 (UTF-8 is converted).
std::string CheckerComment(const std::string& bytes);

// The points a checker's F gives a test worth points: F of them as a share
// (from 0 to 1), or F points at most the test's as absolute points, rounded.
// False for an F that the mode cannot take (a share outside 0 to 1, a
// negative F, not a number).
bool EarnedPoints(double f, int points, engine::PointsMode mode, int& earned);

// What a checker's exit code and comment give for a test worth points. Code 7
// follows testlib's quitp: the comment begins "points F", F read as the mode
// says (EarnedPoints). Every code but 0, 1, 2 and 7, and a code 7 without a
// good F, is the checker's failure.
engine::Judgement CheckerJudgement(uint32_t exitCode, const std::string& comment, int points,
                                   engine::PointsMode mode = engine::PointsMode::Share);

// Where the checker finds the test: full paths (code page 1251).
struct CheckerFiles {
    std::string input;
    std::string output;
    std::string answer;
};

// Runs `checker INPUT OUTPUT ANSWER` outside the sandbox, with ms
// milliseconds to finish, and judges by its end. A checker that cannot be
// started, runs out of time or dies is the checker's failure (verdict 13).
engine::Judgement RunChecker(const std::string& checker, const CheckerFiles& files, uint32_t ms,
                             int points, engine::PointsMode mode = engine::PointsMode::Share);

// The outcome of a run of a jury's program: started and ended in time with
// its exit code, or the checker's failure with its reason in failure.
struct JuryRun {
    bool ended = false;
    uint32_t exitCode = 0;
    engine::Judgement failure;
};

// Runs argv outside the sandbox with ms milliseconds to finish, standard
// input from stdinFd (-1: /dev/null) and its standard output and error
// kept; comment gets its first line (standard error first).
JuryRun RunJuryProgram(const std::vector<std::string>& argv, int stdinFd, uint32_t ms,
                       std::string& comment);

}  // namespace judge
