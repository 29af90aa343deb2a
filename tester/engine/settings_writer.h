// The writer of settings files: "N T" (T in seconds, "1.5" when it has a
// fraction), the task's two file names, one line per test (input, jury
// answer, points, group), then the options given, one a line, in the order
// they were given. What the settings reader reads back is what was written.
#pragma once

#include <string>

#include "engine/task_settings.h"

namespace engine {

std::string SettingsFileText(const TaskSettings& settings);

}  // namespace engine
