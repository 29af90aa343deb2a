// The map written beside an imported task, NAME.map: each test of the
// settings file with where it came from in the package (its input and
// answer, or how they were made), the package's name of its group and the
// tester's group it became. Tab-separated UTF-8, a header line first, for
// programs and people alike.
#pragma once

#include <string>
#include <vector>

#include "engine/task_settings.h"
#include "packages/package_task.h"

namespace packages {

// Where each test's files come from, taken before the build replaces the
// paths with what it made: paths relative to the package folder.
struct TestOrigin {
    std::string input;    // empty: made by its generator command
    std::string answer;   // empty: made by the main solution
    std::string command;  // the generator command, for a made input
    std::string group;    // the package's name of its group; empty: none
};

std::vector<TestOrigin> TestOrigins(const PackageTask& task, const std::string& package);

// The map's text: test, input, answer, group, tester_group, points.
std::string TestMapText(const std::vector<TestOrigin>& origins,
                        const engine::TaskSettings& settings);

}  // namespace packages
