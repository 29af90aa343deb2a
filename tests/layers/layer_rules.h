// The include rule between the tester's layers. A file in tester/<layer>/
// includes headers of its own layer and of the layers it may use, lowest
// first: platform < engine < judge < ui; console (what the console tools
// share) uses the platform alone, and tarnwell-run's cli, contest mode,
// the import and verify stand on it; nothing but tarnwell-run uses cli. Nothing below ui includes a
// Qt header, and only platform talks to the operating system.
#pragma once

#include <filesystem>
#include <map>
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

// Why one line of a file below tester/ writes JSON text past the one writer,
// console/json_text.cpp: a call of the JSON library's dump() ("" when none).
std::string JsonWriterProblem(const std::string& file, const std::string& line);

// IncludeProblem, else SystemAccessProblem, else JsonWriterProblem.
std::string LineProblem(const std::string& file, const std::string& line);

// Every line of the sources below root (a tester folder) that breaks either
// rule, as "FILE:LINE: TEXT: WHY", in the order of the file names.
std::vector<std::string> FindLayerViolations(const std::filesystem::path& root);

// A circle among the layers' uses ("a -> b -> a"), or "" when there is none:
// then no include and no link the rules let through can make one.
std::string LayerCircle();

// Why a library linked in tester/<layer>/CMakeLists.txt breaks the rule: it
// belongs to a layer that layer may not use. libraries: each layer
// library's name and the layer that builds it; other libraries are free.
std::string LinkProblem(const std::string& layer, const std::string& library,
                        const std::map<std::string, std::string>& libraries);

// The libraries that the layers' CMakeLists.txt files below root build, and
// the layer of each.
std::map<std::string, std::string> LayerLibraries(const std::filesystem::path& root);

// Every library linked below root (a tester folder) against the rule, as
// "LAYER/CMakeLists.txt:LINE: LIBRARY: WHY".
std::vector<std::string> FindLinkViolations(const std::filesystem::path& root);
