// The scripted contestant (contestant.cpp), built beside the tests.
#pragma once

#include <string>

// The full path of the built contestant.
std::string ContestantPath();

// Copies the contestant, with its execute bits, to path (replacing what is
// there); path. Throws std::filesystem::filesystem_error when it cannot.
std::string CopyContestant(const std::string& path);
