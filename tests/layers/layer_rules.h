// The include rule between the tester's layers. A file in tester/<layer>/
// includes headers of its own layer and of the layers it may use, lowest
// first: platform < engine < judge < {cli, ui}; packages and contest use
// everything but ui. Nothing below ui includes a Qt header.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Why one line of the file (a path below tester/, "engine/run_log.cpp")
// breaks the rule; "" for a line that keeps it or includes nothing.
std::string IncludeProblem(const std::string& file, const std::string& line);

// Every include line of the sources below root (a tester folder) that breaks
// the rule, as "FILE:LINE: TEXT: WHY", in the order of the file names.
std::vector<std::string> FindLayerViolations(const std::filesystem::path& root);
