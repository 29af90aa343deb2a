// What the Kattis format of 2023 and later expects of each submission: the
// verdicts every test may have (permitted) and one test at least must have
// (required), and the score, by the folder's defaults and by
// submissions/submissions.yaml, whose keys are glob patterns of submission
// paths ("accepted", "wrong_answer/*.py", "{a,b}.cpp").
#pragma once

#include <string>
#include <vector>

#include "verify/solution.h"

namespace verify {

// Whether the package's problem.yaml names the 2023 format or a later one.
bool CurrentKattisFormat(const std::string& folder);

// Gives each submission its requirements. What the verifier does not check
// (a rule for one group of tests, a judge message) is said in warnings.
void ApplySubmissionRules(const std::string& folder, std::vector<Solution>& solutions,
                          std::vector<std::string>& warnings);

// Whether the glob pattern matches path ("*" within one name, "?" one
// character, "{a,b}" either) or a folder path lies in.
bool GlobMatchesPath(const std::string& pattern, const std::string& path);

}  // namespace verify
