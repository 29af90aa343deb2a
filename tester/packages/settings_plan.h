// A package's task made into a task of the tester: its file names, the time
// limit to the millisecond, tests named NAME/01.in and NAME/01.ans, groups 1
// to 9, whole points, and the options of the settings file's tail: limits,
// the checker and its conventions, the group policy and dependencies, the
// comparison.
#pragma once

#include <string>
#include <vector>

#include "engine/task_settings.h"
#include "packages/package_task.h"

namespace packages {

// Where a test's two files come from: the package's files, or what the
// build made in their place.
struct TestSources {
    std::string input;
    std::string answer;
};

// A package's task as the import writes it: the settings file, as the
// engine's settings writer writes it (tests named "NAME/01.in" and
// "NAME/01.ans", the checker "NAME/check", the interactor "NAME/interactor"),
// and what the import puts beside it and tells of it.
struct TaskPlan {
    engine::TaskSettings settings;
    std::vector<TestSources> sources;  // one per test
    int groups = 0;                    // the groups 1 to groups are in use
    bool passFail = false;             // no points: every test in group 1, all or nothing
    std::vector<std::string> lost;     // the package's rules the settings cannot keep
    std::string checkerSource;         // the package's executable the checker comes from
    std::string interactorSource;      // the executable the interactor comes from
    std::string graderSource;          // the executable the groups' grader comes from
};

inline constexpr long long kDefaultTimeLimitMs = 1000;  // when the package states none
inline constexpr int kDefaultTotal = 100;               // points shared when the package gives none

// The time limit in milliseconds: the package's, at least 1, the default
// when it states none.
long long TimeLimitMs(long long milliseconds);

// Whether name is a plain name: letters, digits, '-' and '_' only.
bool IsPlainName(const std::string& name);
// name with every run of other characters made one '_', and none at its ends.
std::string MakePlainName(const std::string& name);

// False with a message when the task cannot be a task of the tester: too many
// tests or groups, names too long, points that do not fit.
bool PlanSettings(const PackageTask& task, const std::string& name, TaskPlan& plan,
                  std::string& error);

}  // namespace packages
