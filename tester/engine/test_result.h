// The outcome of one test in the last run that reached it.
#pragma once

#include <cstdint>

namespace engine {

struct TestResult {
    uint16_t number = 0;            // the test's 1-based number
    const char* message = nullptr;  // a fixed verdict text; null until a verdict is stored
    int points = 0;                 // points earned: the test's points with verdict 0, else 0
};

}  // namespace engine
