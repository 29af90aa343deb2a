// The checks a task passes before it goes to the document, the same for the
// parameters dialog's OK and for tarnwell-run: the number of tests and the
// time limit in range, the task's file names plain, distinct and not the
// program's, the tests' names in code page 1251, their points not negative
// and their groups those the options allow.
#pragma once

#include <string>

#include "engine/task_settings.h"

namespace engine {

// The program the task would run, in the folder its task files go to.
struct TaskProgram {
    std::string workFolder;   // ends in '/'
    std::string path;         // full path
    std::string interpreter;  // empty: none
};

// What refuses task for program (code page 1251 message), or "". A refused
// options tail (task.optionsProblem) is refused first.
std::string TaskProblem(const TaskSettings& task, const TaskProgram& program);

}  // namespace engine
