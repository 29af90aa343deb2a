// The names of the task input and output files.
#pragma once

#include <string>

namespace engine {

// A task file name must be a plain name in the work folder: not empty, no
// '/', not "." or "..". Otherwise the deletes before each test could reach
// files outside the work folder.
bool IsPlainFileName(const std::string& name);
// The message that refuses a task file name that is not plain, or "".
std::string TaskNameProblem(const std::string& name);
// The message that refuses a task file name that, in workFolder, names the
// program or its interpreter (empty: none), which the tester would then
// delete or overwrite; or "".
std::string ProgramNameProblem(const std::string& workFolder, const std::string& name,
                               const std::string& program, const std::string& interpreter);

// A name of the settings file, relative to the tester's current directory,
// made full for a jury's program, which may run elsewhere.
std::string FullName(const std::string& name);

}  // namespace engine
