// The text of a settings file: "N T" (T in seconds, "1.5" when it has a
// fraction), the task's two file names, one line per test (input, jury
// answer, points, group), then the task options, one a line.
#pragma once

#include <string>

#include "packages/task_settings.h"

namespace packages {

// 1500 -> "1.5", 2000 -> "2", 1001 -> "1.001".
std::string TimeLimitText(long long milliseconds);

std::string SettingsFileText(const TaskSettings& settings);

}  // namespace packages
