// The programs of a Kattis problem: its output validator (output_validators/
// NAME/ or NAME.cpp, or output_validator/) and its accepted submissions
// (submissions/accepted/), each a file or a folder of sources.
#pragma once

#include <string>

#include "packages/package_task.h"
#include "packages/program_build.h"

namespace packages {

// The output validator as the task's checker, in Kattis's style. False when
// the problem has none (or names one that is not there: noted), or, with the
// reason in error, when it has several: an output is right only when every
// one of them accepts it, which one checker cannot say.
// The one program of graders/, for the groups with grading: custom (the
// first of them said in file); false with the reason in error when there is
// none or more than one.
bool TakeGrader(const std::string& folder, const std::string& file, PackageTask& task,
                std::string& error);

bool TakeOutputValidator(const std::string& folder, bool custom, PackageTask& task,
                         std::string& error);

// The accepted submissions; current: the 2023 format on, whose wrong_answer
// and run_time_error submissions bound the time limit too.
void TakeAcceptedSubmissions(const std::string& folder, bool current, PackageTask& task);

}  // namespace packages
