// The results of a run as JSON, for scripts.
#pragma once

#include <string>

namespace engine {
class CZelmarViewEngine;
}

namespace cli {

// One object: the program's name, the sum when the run reached every test,
// and per test of the run its number, verdict code (null when it got none),
// message, points, group, wall time, CPU time, peak memory, exit code and the
// checker's comment (null without a checker). Texts in UTF-8.
std::string BuildJsonReport(const engine::CZelmarViewEngine& view, long long sum, bool haveSum);

// A JSON string literal of UTF-8 text.
std::string JsonString(const std::string& utf8);

}  // namespace cli
