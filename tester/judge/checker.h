// The task's checker: the jury's program that judges an output where more
// than one answer is right, with testlib's exit codes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/view_engine.h"

namespace judge {

// The checker's exit codes, as testlib gives them.
enum CheckerExit : uint32_t {
    kCheckerOk = 0,
    kCheckerWrongAnswer = 1,
    kCheckerPresentation = 2,
    kCheckerFailed = 3,
    kCheckerPoints = 7,
};

// Longest comment kept from a checker's first line, in bytes.
inline constexpr size_t kCommentSize = 500;

// The first line of what a checker wrote, without its line end, cut at
// kCommentSize bytes, in code page 1251 (UTF-8 is converted).
std::string CheckerComment(const std::string& bytes);

// What a checker's exit code and comment give for a test worth points. Code 7
// follows testlib's quitp: the comment begins "points F", F the share of the
// test's points from 0 to 1. A share of 0 is a wrong answer. Every code but
// 0, 1, 2 and 7, and a code 7 without a share, is the checker's failure.
engine::Judgement CheckerJudgement(uint32_t exitCode, const std::string& comment, int points);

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
                             int points);

}  // namespace judge
