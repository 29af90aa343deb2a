// The programs of a Polygon package: the checker and the interactor (an
// executable built for this system, else its source), the input validators, the generators of
// files/executables and the main solution, each to be built with the
// package's files/ (its testlib.h) at hand.
#pragma once

#include <pugixml.hpp>
#include <string>

#include "packages/package_task.h"

namespace packages {

// False with a message for an interactor that cannot be had.
bool TakePolygonAssets(const std::string& folder, const pugi::xml_node& problem, PackageTask& task,
                       std::string& error);

}  // namespace packages
