// The settings file of an imported task, written by the engine's settings
// writer (engine/settings_writer.h).
#pragma once

#include <string>

#include "engine/task_settings.h"
#include "packages/task_settings.h"

namespace packages {

// The task as the settings file says it.
engine::TaskSettings SettingsFile(const TaskSettings& settings);

std::string SettingsFileText(const TaskSettings& settings);

}  // namespace packages
