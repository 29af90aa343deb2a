// A plain folder of tests: "01" with its answer "01.a", or "01.in" with
// "01.ans" or "01.out". Tests come in the natural order of their names
// (2 before 10); the task's files are the standard streams. The tests sit in
// the folder itself or, as task archives often have them, in its tests/.
#pragma once

#include <string>
#include <vector>

#include "packages/package_task.h"

namespace packages {

// The test inputs among names: "X.in", or a name of digits only.
std::vector<std::string> PlainTestInputs(const std::vector<std::string>& names);

// Whether a's digit runs and other characters order it before b.
bool NaturalLess(const std::string& a, const std::string& b);

// The folder that holds the tests: folder itself, else its tests/; empty when
// neither holds any.
std::string PlainTestFolder(const std::string& folder);

bool ReadPlainFolder(const std::string& folder, PackageTask& task, std::string& error);

}  // namespace packages
