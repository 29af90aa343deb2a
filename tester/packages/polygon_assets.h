// The programs of a Polygon package: the checker (an executable built for
// this system, else its source), the input validators, the generators of
// files/executables and the main solution, each to be built with the
// package's files/ (its testlib.h) at hand.
#pragma once

#include <pugixml.hpp>
#include <string>

#include "packages/package_task.h"

namespace packages {

void TakePolygonAssets(const std::string& folder, const pugi::xml_node& problem, PackageTask& task);

}  // namespace packages
