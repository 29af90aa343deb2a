/*
 * Vets the task's input and output file names and returns each refusal as a ready message, with an
 * empty string for a name that passes.
 */
#include "engine/task_names.h"

#include "engine/texts.h"
#include "platform/files.h"
#include "platform/work_folder.h"

namespace engine {

bool IsPlainFileName(const std::string& name) { return platform::IsPlainName(name); }

std::string TaskNameProblem(const std::string& name) {
    if (IsPlainFileName(name)) return {};
    return std::string(Text("Имя файла задания должно быть именем файла без папки: \"")) + name +
           "\"";
}

// The same path, or (for a program that exists) the same file under another path.
std::string ProgramNameProblem(const std::string& workFolder, const std::string& name,
                               const std::string& program, const std::string& interpreter) {
    std::string entry = workFolder + name;
    for (const std::string* file : {&program, &interpreter}) {
        // The text comparison comes first and also works for a program that does not exist; an
        // empty path means there is none to clash with.
        if (file->empty() || (entry != *file && !platform::IsSameFile(entry, *file))) continue;
        return std::string(Text("Имя файла задания совпадает с тестируемой программой: \"")) +
               name + "\"";
    }
    return {};
}

std::string FullName(const std::string& name) {
    std::string folder;
    // A relative name also comes back unchanged when the current directory cannot be had, and the
    // caller is not told.
    if (name.empty() || name[0] == '/' || !platform::CurrentDirectory(folder)) return name;
    return folder + name;
}

}  // namespace engine
