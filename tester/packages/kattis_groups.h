// The secret test data of a Kattis problem in the format of 2023 and later:
// data/secret and its groups, each scored by its own aggregation (pass-fail,
// sum or min) and maximum score, inferred where the package states none.
#pragma once

#include <functional>
#include <string>

#include "packages/package_task.h"

namespace packages {

// The group settings file of folder: test_group.yaml (2025 on), else testdata.yaml.
std::string KattisGroupFile(const std::string& folder);

// Appends to task.tests the test case at path (a .in file) or those of the
// folder at path and the folders in it, all in group ("": none).
using CollectTests = std::function<bool(const std::string& path, const std::string& group)>;

struct CurrentFormat {
    bool scoring = false;   // a scoring problem, else pass/fail: no points
    bool keys2025 = false;  // the group files spell their keys as the 2025 format
};

// The tests of secret with their points and groups. False with the reason in
// error when the package asks for a rule the tester has not.
bool ReadCurrentSecret(const std::string& secret, const CurrentFormat& format,
                       const CollectTests& collect, PackageTask& task, std::string& error);

}  // namespace packages
