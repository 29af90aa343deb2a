// A Polygon package: problem.xml names the task's files (none: the standard
// streams), the time limit in milliseconds and the memory limit in bytes of
// the testset "tests", its tests with their points and groups, the groups'
// points, and the checker; the tests are tests/01 with the answer tests/01.a,
// or as the testset's path patterns say.
#pragma once

#include <string>

#include "packages/package_task.h"

namespace packages {

// pattern ("tests/%02d") with index in place of its one printf conversion
// (%d, %3d, %03d); %% is a '%'. False when it holds no such conversion.
bool FormatPathPattern(const std::string& pattern, int index, std::string& path);

bool ReadPolygonPackage(const std::string& folder, PackageTask& task, std::string& error);

}  // namespace packages
