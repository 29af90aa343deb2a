// Sizes shared by the whole tester.
#pragma once

#include <cstddef>

#include "platform/files.h"

namespace engine {

inline constexpr int MAX_TESTS = 1000;                   // tests a task can describe and record
inline constexpr int MAX_GROUPS = 10;                    // groups 0 to 9; 0 means no group
inline constexpr size_t PATH_SIZE = platform::kMaxPath;  // paths: 259 characters and a zero
inline constexpr size_t NAME_SIZE = 25;  // names read from a settings file: 24 and a zero

}  // namespace engine
