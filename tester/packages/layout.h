// Which package layout a folder holds.
#pragma once

#include <string>

#include "packages/package_task.h"

namespace packages {

// Polygon when the folder holds problem.xml; Kattis when it holds
// problem.yaml or data/; plain when it or its tests/ holds test inputs such
// as 01 or 01.in.
// False with a message naming what was looked for when it is none of them.
bool DetectLayout(const std::string& folder, Layout& layout, std::string& error);

// Reads the package in folder with the reader of its layout.
bool ReadPackage(const std::string& folder, Layout layout, PackageTask& task, std::string& error);

}  // namespace packages
