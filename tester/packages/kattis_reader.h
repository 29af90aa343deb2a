// A Kattis-style problem folder: problem.yaml with its limits, and the tests
// data/sample/NAME.in with NAME.ans, then data/secret/... in the order of
// their sorted names. A folder under data/secret is a group of tests; its
// testdata.yaml may give the group's points as accept_score. The task's files
// are the standard streams.
#pragma once

#include <string>

#include "packages/package_task.h"

namespace packages {

bool ReadKattisProblem(const std::string& folder, PackageTask& task, std::string& error);

}  // namespace packages
