// A solution of an interactive task run once against the task's interactor,
// as a test of the tester runs it (engine/interaction.h): the solution in
// the box, the interactor outside, their streams joined, the one wait
// watching both; accepted when the interactor accepts and the solution
// ended within its limits with code 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/box_run.h"
#include "engine/scoring_options.h"

namespace packages {

struct InteractiveEnd {
    engine::BoxRunEnd program;
    bool accepted = false;
    std::string said;  // why not, when it was not
};

// The jury's side of one test: the interactor and the test's files (UTF-8
// full paths), and the interactor's convention.
struct InteractiveTest {
    std::string interactor;
    std::string input;
    std::string answer;
    engine::CheckerStyle style = engine::CheckerStyle::Testlib;
};

// argv: the solution's command (UTF-8). It gets cpuMs of CPU time and wallMs
// of the wall clock; the interactor wallMs after it.
InteractiveEnd RunInteractive(engine::BoxRun& box, const std::vector<std::string>& argv,
                              const InteractiveTest& test, uint32_t wallMs, uint32_t cpuMs);

}  // namespace packages
