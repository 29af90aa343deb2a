// The scripted contestant (contestant.cpp) and the tests' checkers
// (checker_sum.cpp, checker_script.cpp), built beside the tests.
#pragma once

#include <string>

// The full path of the built contestant.
std::string ContestantPath();

// Copies the contestant, with its execute bits, to path (replacing what is
// there); path. Throws std::filesystem::filesystem_error when it cannot.
std::string CopyContestant(const std::string& path);

// The full paths of the built checkers.
std::string SumCheckerPath();
std::string ScriptCheckerPath();
