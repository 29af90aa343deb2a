// A task's settings file as contest mode holds it: the task the engine's
// reader reads (the tests with their points and groups, the time limit to the
// millisecond, the options) and the file's bytes, for the job's key.
#pragma once

#include <string>

#include "contest/plan.h"
#include "engine/task_settings.h"

namespace contest {

struct TaskFile {
    std::string bytes;  // the file as it is
    engine::TaskSettings settings;

    // The task's highest score: every test passed.
    long long MaxPoints() const;
};

// Reads task's settings file (in the current directory). False with the
// reader's message, in UTF-8, in error.
bool ReadTaskFile(const Task& task, TaskFile& file, std::string& error);

}  // namespace contest
