#include "engine/task_names.h"

#include "engine/texts.h"

namespace engine {

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string TaskNameProblem(const std::string& name) {
    if (IsPlainFileName(name)) return {};
    return std::string(Text("Имя файла задания должно быть именем файла без папки: \"")) + name +
           "\"";
}

}  // namespace engine
