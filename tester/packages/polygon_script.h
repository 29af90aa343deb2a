// The test script of a Polygon testset: one generator command a line, its
// output made test N ("gen 5 10 > 3") or the next free test ("gen 5 10 > $").
#pragma once

#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace packages {

// The commands of script by test number (1-based). A "$" takes the lowest
// number that no manual test of tests and no numbered line holds. False with
// a message naming the line for what it cannot read: a line without "> N" or
// "> $", a generator that writes several tests at once, FreeMarker.
bool ReadTestScript(const std::string& script, const std::vector<pugi::xml_node>& tests,
                    std::map<int, std::string>& commands, std::string& error);

}  // namespace packages
