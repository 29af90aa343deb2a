// A checker run as a Kattis output validator: `validator INPUT ANSWER
// FEEDBACK_DIR` with the program's output on its standard input, exit 42
// right, 43 wrong; its judge message and score are files of FEEDBACK_DIR.
#pragma once

#include <cstdint>
#include <string>

#include "engine/run_driver.h"
#include "engine/scoring_options.h"
#include "judge/checker.h"

namespace judge {

using engine::kKattisAccepted;
using engine::kKattisWrongAnswer;

// What the validator's exit code gives, with the first line of its
// judgemessage.txt as the comment and the content of its score.txt (when it
// wrote one: hasScore) read as the mode says for a test worth points. Any
// other code, and a score that is not a number the mode takes, is the
// checker's failure.
engine::Judgement KattisJudgement(uint32_t exitCode, const std::string& comment, bool hasScore,
                                  const std::string& score, int points, engine::PointsMode mode);

// Runs the validator outside the sandbox on files (files.output is not
// named: outputFd is its standard input), with ms milliseconds to finish, in
// a fresh feedback folder of its own that goes after it.
engine::Judgement RunKattisValidator(const std::string& validator, const CheckerFiles& files,
                                     int outputFd, uint32_t ms, int points,
                                     engine::PointsMode mode);

}  // namespace judge
