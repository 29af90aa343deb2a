// The include rule between the tester's layers. A file in tester/<layer>/
// includes headers of its own layer and of the layers it may use, lowest
// first: platform < engine < judge < {cli, ui}; packages and contest use
// everything but ui. Nothing below ui includes a Qt header, and only platform
// talks to the operating system.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Why one line of the file (a path below tester/, "engine/run_log.cpp")
// breaks the rule; "" for a line that keeps it or includes nothing.
std::string IncludeProblem(const std::string& file, const std::string& line);

// Why one line of a file below tester/ reaches the operating system past the
// platform layer: a system header (<unistd.h>, <filesystem>, <sys/...>) or a
// call such as getenv or std::filesystem outside tester/platform; "" when it
// does not.
std::string SystemAccessProblem(const std::string& file, const std::string& line);

// IncludeProblem, else SystemAccessProblem.
std::string LineProblem(const std::string& file, const std::string& line);

// Every line of the sources below root (a tester folder) that breaks either
// rule, as "FILE:LINE: TEXT: WHY", in the order of the file names.
std::vector<std::string> FindLayerViolations(const std::filesystem::path& root);
