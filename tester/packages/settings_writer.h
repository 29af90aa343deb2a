// The text of a settings file: "N T", the task's two file names, one line per
// test (input, jury answer, points, group), then the task options, one a line.
#pragma once

#include <string>

#include "packages/task_settings.h"

namespace packages {

std::string SettingsFileText(const TaskSettings& settings);

}  // namespace packages
