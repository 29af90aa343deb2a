// The task's checker: the jury's program that judges an output where more
// than one answer is right, called and heard by the task's convention
// (engine/checker_conventions.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/checker_conventions.h"
#include "engine/run_driver.h"
#include "engine/scoring_options.h"
#include "judge/jury_judgement.h"
#include "platform/work_folder.h"

namespace judge {

// Where the checker finds the test: full paths (code page 1251), and the
// output opened for a checker that reads it on standard input (-1: none).
struct CheckerFiles {
    std::string input;
    std::string output;
    std::string answer;
    int outputFd = -1;
};

// Runs the checker outside the sandbox in the row's argument order, with ms
// milliseconds to finish, and judges by its end. A row whose checker does
// not name the output gets it on standard input from files.outputFd. A checker that
// cannot be started, runs out of time or dies is the checker's failure
// (verdict 13). Its feedback folder, when the row gives it one, is fresh and
// goes after it.
engine::Judgement RunChecker(const engine::CheckerConvention& convention,
                             const std::string& checker, const CheckerFiles& files, uint32_t ms,
                             int points, engine::PointsMode mode = engine::PointsMode::Share);

// What a jury program that ended with exitCode said: the row's message file
// in folder as its comment (else streamsComment, the first line of its
// streams) and its score file.
JuryWords HeardFrom(const engine::CheckerConvention& convention, const platform::WorkFolder& folder,
                    uint32_t exitCode, const std::string& streamsComment);

// The outcome of a run of a jury's program: started and ended in time with
// its exit code, or the checker's failure with its reason in failure.
struct JuryRun {
    bool ended = false;
    uint32_t exitCode = 0;
    engine::Judgement failure;
};

// Runs argv outside the sandbox with ms milliseconds to finish, standard
// input from stdinFd (-1: /dev/null) and its standard output and error
// kept; comment gets its first line (standard error first), and output,
// when given, the start of its standard output.
JuryRun RunJuryProgram(const std::vector<std::string>& argv, int stdinFd, uint32_t ms,
                       std::string& comment, std::string* output = nullptr);

}  // namespace judge
