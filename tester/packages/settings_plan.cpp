#include "packages/settings_plan.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/limits.h"
#include "engine/plural.h"
#include "engine/task_names.h"
#include "engine/time_limit.h"
#include "packages/points.h"
#include "platform/charset.h"

namespace packages {

namespace {

constexpr size_t kLongestName = engine::NAME_SIZE - 1;
constexpr long long kLongestTimeLimit = engine::kLongestTimeLimit;  // seconds
constexpr int kMostPoints = 255;  // the tester credits a test's points as one byte
constexpr const char* kCheckerName = "/check";
constexpr const char* kInteractorName = "/interactor";
constexpr const char* kGraderName = "/grader";

bool IsPlainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// A task file name of the package in code page 1251, fit for the settings file.
bool TaskFileName(const std::string& utf8, std::string& name, std::string& error) {
    if (!platform::Utf8ToCp1251(utf8, name)) {
        error =
            "в имени файла задачи «" + utf8 + "» есть знак, которого нет в кодовой странице 1251";
        return false;
    }
    if (!engine::IsPlainFileName(name) || name.find_first_of(" \t\r\n\v\f") != std::string::npos) {
        error = "имя файла задачи «" + utf8 + "» — не простое имя файла";
        return false;
    }
    if (name.size() <= kLongestName) return true;
    error = "имя файла задачи «" + utf8 + "» длиннее 24 символов";
    return false;
}

bool TakeFileNames(const PackageTask& task, engine::TaskSettings& settings, std::string& error) {
    std::string input = task.inputFile.empty() ? "task.in" : task.inputFile;
    std::string output = task.outputFile.empty() ? "task.out" : task.outputFile;
    if (!TaskFileName(input, settings.inputName, error) ||
        !TaskFileName(output, settings.outputName, error))
        return false;
    if (settings.inputName == settings.outputName) {
        error = "задача читает и пишет один и тот же файл " + input;
        return false;
    }
    return true;
}

// Whether the package gives any points: one without is judged pass/fail.
bool PointsStated(const PackageTask& task) {
    return std::any_of(task.tests.begin(), task.tests.end(),
                       [](const PackageTest& t) { return t.points > 0; }) ||
           std::any_of(task.groups.begin(), task.groups.end(),
                       [](const PackageGroup& g) { return g.points > 0; });
}

// The points of each test: the package's, a group's spread over its tests,
// or kDefaultTotal spread over all when the package gives none.
std::vector<int> ResolvePoints(const PackageTask& task) {
    size_t count = task.tests.size();
    if (!PointsStated(task)) return SpreadPoints(kDefaultTotal, static_cast<int>(count));
    std::vector<int> points(count);
    for (size_t k = 0; k < count; ++k) points[k] = std::max(task.tests[k].points, 0);
    for (const PackageGroup& group : task.groups) {
        std::vector<size_t> members;
        int given = 0;
        for (size_t k = 0; k < count; ++k) {
            if (task.tests[k].group != group.name) continue;
            members.push_back(k);
            given += points[k];
        }
        if (group.points <= 0 || given > 0) continue;
        std::vector<int> spread = SpreadPoints(group.points, static_cast<int>(members.size()));
        for (size_t m = 0; m < members.size(); ++m) points[members[m]] = spread[m];
    }
    return points;
}

bool TakePoints(const PackageTask& task, engine::TaskSettings& settings, std::string& error) {
    std::vector<int> points = ResolvePoints(task);
    for (size_t k = 0; k < points.size(); ++k) {
        if (points[k] > kMostPoints) {
            error = "тест " + std::to_string(k + 1) + " стоил бы " +
                    engine::CountOf(points[k], {"балл", "балла", "баллов"}) +
                    ", а тестер засчитывает не больше 255";
            return false;
        }
        settings.tests[k].points = points[k];
    }
    return true;
}

// Groups the package names, listed or only named by a test, in its order.
std::vector<PackageGroup> AllGroups(const PackageTask& task) {
    std::vector<PackageGroup> groups = task.groups;
    for (const PackageTest& test : task.tests) {
        auto listed = [&](const PackageGroup& g) { return g.name == test.group; };
        if (test.group.empty() || std::any_of(groups.begin(), groups.end(), listed)) continue;
        groups.push_back(PackageGroup());
        groups.back().name = test.group;
    }
    return groups;
}

// Adds to numbered the groups that a numbered group needs, once; whether any was new.
bool AddNeeded(const std::vector<PackageGroup>& groups, const std::map<std::string, int>& worth,
               std::set<std::string>& numbered) {
    bool grew = false;
    for (const PackageGroup& group : groups) {
        if (numbered.count(group.name) == 0) continue;
        for (const std::string& need : group.needs) {
            auto needed = std::find_if(groups.begin(), groups.end(),
                                       [&](const PackageGroup& g) { return g.name == need; });
            if (needed == groups.end() || !needed->allOrNothing || worth.count(need) == 0) continue;
            grew = numbered.insert(need).second || grew;
        }
    }
    return grew;
}

// Which groups become groups of the tester: those that count as a whole and
// are worth points, and those such a group needs (samples worth nothing).
std::set<std::string> NumberedGroups(const std::vector<PackageGroup>& groups,
                                     const std::map<std::string, int>& worth) {
    std::set<std::string> numbered;
    for (const PackageGroup& group : groups) {
        auto found = worth.find(group.name);
        if (group.allOrNothing && found != worth.end() && found->second > 0)
            numbered.insert(group.name);
    }
    while (AddNeeded(groups, worth, numbered)) {
    }
    return numbered;
}

// "2:1,3:1+2": each numbered group with the numbered groups it needs, in
// the package's order.
std::string NeedsText(const std::vector<PackageGroup>& groups,
                      const std::map<std::string, int>& numbers, bool& lost) {
    std::string text;
    for (const PackageGroup& group : groups) {
        auto own = numbers.find(group.name);
        if (own == numbers.end()) {
            lost = lost || !group.needs.empty();
            continue;
        }
        std::string needed;
        for (const std::string& need : group.needs) {
            auto number = numbers.find(need);
            if (number == numbers.end()) {
                lost = true;
                continue;
            }
            needed += (needed.empty() ? "" : "+") + std::to_string(number->second);
        }
        if (!needed.empty())
            text += (text.empty() ? "" : ",") + std::to_string(own->second) + ":" + needed;
    }
    return text;
}

// A package without points is pass/fail on Polygon and Kattis alike: all
// its tests, samples too, are one group that scores only when every test
// passes, however many tests share its points.
void TakePassFail(TaskPlan& plan) {
    for (engine::SettingsTest& test : plan.settings.tests) test.group = 1;
    plan.groups = 1;
    plan.passFail = true;
}

// The package's groups that count as a whole become groups 1 to 9, in the
// order the package gives them; the rest, group 0.
bool TakeGroups(const PackageTask& task, TaskPlan& plan, std::string& error) {
    if (!PointsStated(task)) {
        TakePassFail(plan);
        return true;
    }
    engine::TaskSettings& settings = plan.settings;
    std::map<std::string, int> worth;
    for (size_t k = 0; k < task.tests.size(); ++k)
        if (!task.tests[k].group.empty()) worth[task.tests[k].group] += settings.tests[k].points;
    std::vector<PackageGroup> groups = AllGroups(task);
    std::set<std::string> numbered = NumberedGroups(groups, worth);
    std::map<std::string, int> numbers;
    for (const PackageGroup& group : groups) {
        if (numbered.count(group.name) == 0 || numbers.count(group.name)) continue;
        numbers[group.name] = static_cast<int>(numbers.size()) + 1;
    }
    for (size_t k = 0; k < task.tests.size(); ++k) {
        auto found = numbers.find(task.tests[k].group);
        settings.tests[k].group = found == numbers.end() ? 0 : found->second;
    }
    plan.groups = static_cast<int>(numbers.size());
    bool lost = false;
    engine::ScoringOptions& scoring = settings.options.scoring;
    scoring.needsText = NeedsText(groups, numbers, lost);
    if (!scoring.needsText.empty() &&
        !engine::ParseNeeds(scoring.needsText, scoring.needs).empty()) {
        error = "зависимости групп (dependencies) " + scoring.needsText +
                ": тестирующая система связывает зависимостями только группы от 1 до " +
                std::to_string(engine::kNeedsGroups - 1);
        return false;
    }
    if (!scoring.needsText.empty()) engine::ParseNeeds(scoring.needsText, scoring.needs);
    if (lost) plan.lost.push_back("зависимости от групп, тесты которых считаются по одному");
    return true;
}

std::string TestStem(const std::string& name, size_t index, size_t width) {
    std::string number = std::to_string(index + 1);
    return name + "/" + std::string(width - std::min(width, number.size()), '0') + number;
}

bool TakeTestNames(const PackageTask& task, const std::string& name, TaskPlan& plan,
                   std::string& error) {
    size_t width = std::max<size_t>(2, std::to_string(task.tests.size()).size());
    size_t longest = name.size() + 1 + width + 4;  // "NAME/01.ans"
    if (longest > kLongestName) {
        error = "с именем «" + name + "» имена в файле с настройками выходят длиной " +
                std::to_string(longest) +
                " символов, а тестер читает имена не длиннее 24: " + "задайте ИМЯ не длиннее " +
                std::to_string(kLongestName - (longest - name.size())) + " символов";
        return false;
    }
    for (size_t k = 0; k < task.tests.size(); ++k) {
        std::string stem = TestStem(name, k, width);
        plan.settings.tests.push_back({stem + ".in", stem + ".ans"});
        plan.sources.push_back({task.tests[k].input, task.tests[k].answer});
    }
    return true;
}

// A tolerance as the package writes it (a decimal its reader checked).
void TakeTolerance(const std::string& text, double& tolerance, std::string& written,
                   engine::TaskOption option, engine::TaskOptions& options) {
    if (text.empty()) return;
    written = text;
    engine::ParseTolerance(text, tolerance);
    options.Give(option);
}

// A package's limit in MiB: at least one (never "no limit").
int Mib(long long mib) { return static_cast<int>(std::clamp(mib, 1LL, 1LL << 30)); }

// The run's rules and limits: exit codes, memory, output, the streams.
void TakeRunOptions(const PackageTask& task, engine::TaskOptions& options) {
    using engine::TaskOption;
    // Polygon and Kattis judge a crash or an exit code other than 0 a
    // run-time error; the tail says so first.
    options.strictExit = true;
    options.Give(TaskOption::ExitCode);
    // Polygon and Kattis keep the time limit on CPU time: said too, so that
    // the task keeps that rule whatever a tester's default.
    options.clock = engine::TimeClock::Cpu;
    options.Give(TaskOption::Clock);
    if (task.memoryMiB != kNotStated) {
        options.memoryMb = Mib(task.memoryMiB);
        options.Give(TaskOption::Memory);
    }
    if (task.outputMiB != kNotStated) {
        options.outputMb = Mib(task.outputMiB);
        options.Give(TaskOption::Output);
    }
    if (task.inputFile.empty() || task.outputFile.empty()) {
        options.stdio = true;
        options.Give(TaskOption::Stdio);
    }
}

// The jury's programs and their conventions.
void TakeJuryOptions(const PackageTask& task, const std::string& name, TaskPlan& plan) {
    using engine::TaskOption;
    engine::TaskOptions& options = plan.settings.options;
    engine::ScoringOptions& scoring = options.scoring;
    if (!task.checker.empty()) {
        options.checker = name + kCheckerName;
        plan.checkerSource = task.checker;
        options.Give(TaskOption::Checker);
    }
    if (!task.interactor.empty()) {
        options.interactor = name + kInteractorName;
        plan.interactorSource = task.interactor;
        options.Give(TaskOption::Interactor);
    }
    if (!task.grader.empty()) {
        scoring.grader = name + kGraderName;
        plan.graderSource = task.grader;
        options.Give(TaskOption::Grader);
        scoring.graderArgs = task.graderArgs;
        if (!scoring.graderArgs.empty()) options.Give(TaskOption::GraderArgs);
        scoring.graderBreaks = task.graderBreaks;
        if (task.graderBreaks) options.Give(TaskOption::GraderOnReject);
    }
    // One convention for the checker and the interactor.
    if (!task.checker.empty() || !task.interactor.empty()) {
        scoring.checkerStyle = task.checkerStyle;
        if (task.checkerStyle != engine::kDefaultCheckerStyle)
            options.Give(TaskOption::CheckerStyle);
    }
    const bool jury = !task.checker.empty() || !task.interactor.empty() || !task.grader.empty();
    if (jury && task.checkerMs != kNotStated) {
        options.checkerTimeMs = static_cast<int>(
            std::clamp(task.checkerMs, 1LL, static_cast<long long>(kLongestTimeLimit) * 1000));
        options.Give(TaskOption::CheckerTime);
    }
    if (!task.checker.empty() && task.checkerPoints != engine::PointsMode::Share) {
        scoring.points = task.checkerPoints;
        options.Give(TaskOption::Points);
    }
}

// How groups score, and the built-in comparison.
void TakeScoringOptions(const PackageTask& task, const TaskPlan& plan,
                        engine::TaskOptions& options) {
    using engine::TaskOption;
    engine::ScoringOptions& scoring = options.scoring;
    if (plan.passFail) {
        scoring.groups = GroupPolicy::Complete;
        options.Give(TaskOption::Groups);
    } else if (plan.groups > 0 && task.groupPolicy != GroupPolicy::Classic) {
        scoring.groups = task.groupPolicy;
        options.Give(TaskOption::Groups);
    }
    if (!scoring.needsText.empty()) options.Give(TaskOption::Needs);
    // A settings file made by hand has groups 1 to 9; a package may have more.
    if (plan.groups > engine::kFileGroups) {
        options.groupCount = plan.groups;
        options.Give(TaskOption::GroupCount);
    }
    if (task.checker.empty() && !task.compare.empty() &&
        engine::ParseTokenCompare(task.compare, scoring.compare).empty()) {
        options.Give(TaskOption::Compare);
        TakeTolerance(task.toleranceAbs, scoring.toleranceAbs, scoring.toleranceAbsText,
                      TaskOption::ToleranceAbs, options);
        TakeTolerance(task.toleranceRel, scoring.toleranceRel, scoring.toleranceRelText,
                      TaskOption::ToleranceRel, options);
    }
}

void TakeOptions(const PackageTask& task, const std::string& name, TaskPlan& plan) {
    TakeRunOptions(task, plan.settings.options);
    TakeJuryOptions(task, name, plan);
    TakeScoringOptions(task, plan, plan.settings.options);
}

}  // namespace

long long TimeLimitMs(long long milliseconds) {
    if (milliseconds == kNotStated) return kDefaultTimeLimitMs;
    return std::clamp(milliseconds, 1LL, kLongestTimeLimit * 1000);
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), IsPlainChar);
}

std::string MakePlainName(const std::string& name) {
    std::string plain;
    for (char c : name) {
        if (IsPlainChar(c)) {
            plain += c;
        } else if (!plain.empty() && plain.back() != '_') {
            plain += '_';
        }
    }
    while (!plain.empty() && plain.back() == '_') plain.pop_back();
    return plain;
}

bool PlanSettings(const PackageTask& task, const std::string& name, TaskPlan& plan,
                  std::string& error) {
    plan = TaskPlan();
    engine::TaskSettings& settings = plan.settings;
    if (task.tests.empty()) {
        error = "в пакете нет тестов";
        return false;
    }
    if (task.tests.size() > static_cast<size_t>(engine::MAX_TESTS)) {
        error = "в пакете тестов: " + std::to_string(task.tests.size()) +
                "; тестер берёт не больше " + std::to_string(engine::MAX_TESTS);
        return false;
    }
    if (task.timeLimitMs > kLongestTimeLimit * 1000) {
        error = "ограничение времени " + std::to_string(task.timeLimitMs) +
                " мс дольше, чем тестер ждёт (214748 с)";
        return false;
    }
    settings.timeLimitMs = TimeLimitMs(task.timeLimitMs);
    if (!TakeFileNames(task, settings, error) || !TakeTestNames(task, name, plan, error) ||
        !TakePoints(task, settings, error) || !TakeGroups(task, plan, error))
        return false;
    settings.testCount = static_cast<int>(settings.tests.size());
    TakeOptions(task, name, plan);
    return true;
}

}  // namespace packages
