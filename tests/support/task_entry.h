// Writing a test entry of a task in a test: the entry is made (empty, as a
// new settings file leaves it) when the tests do not reach it yet.
#pragma once

#include "engine/task_settings.h"

inline engine::SettingsTest& Entry(engine::TaskSettings& task, int k) {
    if (static_cast<int>(task.tests.size()) <= k) task.tests.resize(k + 1);
    return task.tests[k];
}
