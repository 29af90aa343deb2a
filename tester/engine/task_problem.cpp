/*
 * Decides whether a task may be run with a given program and returns the first objection as a
 * message, or an empty string. The checks go from the refused options tail through the count and
 * time limit, the file names and the groups to the clash with the program and the single test
 * entries. The order matters, because later checks rely on values that earlier ones have bounded.
 */
#include "engine/task_problem.h"

#include <algorithm>
#include <initializer_list>

#include "engine/limits.h"
#include "engine/settings_reader.h"
#include "engine/task_names.h"
#include "engine/texts.h"
#include "engine/time_limit.h"

namespace engine {

namespace {

std::string FirstProblem(std::initializer_list<std::string> problems) {
    for (const std::string& problem : problems)
        if (!problem.empty()) return problem;
    return {};
}

std::string CountOrTimeProblem(const TaskSettings& task) {
    if (task.testCount > MAX_TESTS)
        return Text("Количество тестов не может быть больше ") + std::to_string(MAX_TESTS);
    if (task.timeLimitMs < 0) return Text("Время тестирования не может быть отрицательным");
    if (WholeSeconds(task.timeLimitMs) > kLongestTimeLimit)
        return Text("Время тестирования не может быть больше ") +
               std::to_string(kLongestTimeLimit) + Text(" сек");
    return {};
}

std::string TaskNamesProblem(const TaskSettings& task, const std::string& workFolder) {
    for (const std::string* name : {&task.inputName, &task.outputName}) {
        if (std::string problem = TaskNameProblem(*name); !problem.empty()) return problem;
        // The joined path must leave room for a terminating zero, so a length equal to PATH_SIZE
        // is already too long.
        if ((workFolder + *name).size() >= PATH_SIZE)
            return std::string(Text("Слишком длинный путь:\n")) + workFolder + *name;
    }
    if (task.inputName == task.outputName)
        return Text("Входной и выходной файлы задания должны различаться");
    return {};
}

std::string GroupsProblem(const TaskSettings& task) {
    const int most = task.options.MostGroup();
    // testCount can be used directly because CountOrTimeProblem has capped it; a negative count
    // runs no pass. An entry that was never written reads as group 0 and is accepted.
    for (int k = 0; k < task.testCount; ++k) {
        const int group = task.Test(k).group;
        if (group < 0 || group > most)
            return std::string(Text("Группа теста ")) + std::to_string(k + 1) +
                   Text(" должна быть от 0 до ") + std::to_string(most);
    }
    return {};
}

std::string ProgramProblem(const TaskSettings& task, const TaskProgram& program) {
    for (const std::string* name : {&task.inputName, &task.outputName}) {
        std::string problem =
            ProgramNameProblem(program.workFolder, *name, program.path, program.interpreter);
        if (!problem.empty()) return problem;
    }
    return {};
}

// Names that code page 1251 leaves undefined first, then negative points.
std::string EntriesProblem(const TaskSettings& task) {
    // Two separate passes, so a bad name in test 5 is reported before negative points in test 1.
    for (int k = 0; k < task.Entries(); ++k) {
        for (const std::string* name : {&task.Test(k).input, &task.Test(k).answer})
            if (std::string problem = UnmappableName(*name); !problem.empty()) return problem;
    }
    for (int k = 0; k < task.Entries(); ++k) {
        if (std::string problem = NegativePoints(k, task.Test(k).points); !problem.empty())
            return problem;
    }
    return {};
}

}  // namespace

// Each check runs only once those before it pass: the groups are counted
// over a number of tests already in range.
std::string TaskProblem(const TaskSettings& task, const TaskProgram& program) {
    // Must come first: after a refused tail the options are defaults, and the groups would be
    // judged by the default limit instead of the file's group_count.
    if (!task.optionsProblem.empty()) return task.optionsProblem;
    if (std::string problem = CountOrTimeProblem(task); !problem.empty()) return problem;
    if (std::string problem = TaskNamesProblem(task, program.workFolder); !problem.empty())
        return problem;
    if (std::string problem = GroupsProblem(task); !problem.empty()) return problem;
    // All of these messages are built before the first non-empty one is picked, so none of these
    // checks may rely on another having passed.
    return FirstProblem({UnmappableName(task.inputName), UnmappableName(task.outputName),
                         ProgramProblem(task, program), EntriesProblem(task)});
}

}  // namespace engine
