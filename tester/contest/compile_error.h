// The results of a submission that did not compile: verdict 15 on every test
// of its task, as tarnwell-run's JSON and protocol would give them.
#pragma once

#include <string>
#include <vector>

#include "contest/job_record.h"
#include "engine/task_settings.h"

namespace contest {

// Every test with verdict 15 and no points.
std::vector<TestDetail> CompileErrorTests(const engine::TaskSettings& settings);

// The results report of those tests, headed by the program's name and the
// task's settings file ("max.prm"), as a protocol file at path (all UTF-8).
// False when it cannot be written.
bool WriteCompileErrorProtocol(const engine::TaskSettings& settings, const std::string& programName,
                               const std::string& settingsFile, const std::string& path);

}  // namespace contest
