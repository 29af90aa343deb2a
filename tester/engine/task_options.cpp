#include "engine/task_options.h"

#include <string_view>

#include "engine/limits.h"
#include "engine/settings_parser.h"
#include "engine/settings_text.h"
#include "engine/texts.h"

namespace engine {

namespace {

enum OptionId {
    kMemory,
    kStack,
    kOutput,
    kStdio,
    kChecker,
    kSandbox,
    kGroups,
    kNeeds,
    kPoints,
    kCheckerStyle,
    kCompare,
    kToleranceAbs,
    kToleranceRel,
    kProcesses,
    kInteractor,
    kOptionCount
};

constexpr const char* kNames[kOptionCount] = {
    "memory",  "stack",         "output",        "stdio",     "checker",
    "sandbox", "groups",        "needs",         "points",    "checker_style",
    "compare", "tolerance_abs", "tolerance_rel", "processes", "interactor"};

int FindOption(std::string_view name) {
    for (int id = 0; id < kOptionCount; ++id)
        if (name == kNames[id]) return id;
    return -1;
}

// A number of MiB (or of processes): decimal digits only, 1 to kLargestLimitMb.
bool ParseMb(std::string_view value, int& mb) {
    if (value.empty() || value.size() > 7) return false;
    int number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > kLargestLimitMb) return false;
    mb = number;
    return true;
}

bool ParseSwitch(std::string_view value, const char* on, const char* off, bool& result) {
    if (value != on && value != off) return false;
    result = value == on;
    return true;
}

// What a bad value of the option should have been.
const char* Expected(int id) {
    switch (id) {
        case kStdio:
            return "yes или no";
        case kSandbox:
            return "on или off";
        case kChecker:
        case kInteractor:
            return "путь к программе короче 260 знаков";
        case kProcesses:
            return "число процессов от 1 до 10000";
        default:
            return "число мегабайт от 1 до 1048576";
    }
}

bool TakeBasicValue(int id, std::string_view value, TaskOptions& options) {
    switch (id) {
        case kMemory:
            return ParseMb(value, options.memoryMb);
        case kStack:
            return ParseMb(value, options.stackMb);
        case kOutput:
            return ParseMb(value, options.outputMb);
        case kStdio:
            return ParseSwitch(value, "yes", "no", options.stdio);
        case kSandbox:
            return ParseSwitch(value, "on", "off", options.sandbox);
        case kProcesses:
            return ParseMb(value, options.processes) && options.processes <= kMostProcesses;
        default:
            if (value.size() >= PATH_SIZE) return false;
            (id == kInteractor ? options.interactor : options.checker) = std::string(value);
            return true;
    }
}

// Reads the value; "" when it is good, else what it should have been.
std::string TakeValue(int id, std::string_view value, TaskOptions& options) {
    ScoringOptions& scoring = options.scoring;
    switch (id) {
        case kGroups:
            return ParseGroupPolicy(value, scoring.groups);
        case kNeeds:
            return ParseNeeds(value, scoring.needs);
        case kPoints:
            return ParsePointsMode(value, scoring.points);
        case kCheckerStyle:
            return ParseCheckerStyle(value, scoring.checkerStyle);
        case kCompare:
            return ParseTokenCompare(value, scoring.compare);
        case kToleranceAbs:
            scoring.toleranceAbsText = std::string(value);
            return ParseTolerance(value, scoring.toleranceAbs);
        case kToleranceRel:
            scoring.toleranceRelText = std::string(value);
            return ParseTolerance(value, scoring.toleranceRel);
        default:
            return TakeBasicValue(id, value, options) ? std::string() : Text(Expected(id));
    }
}

std::string Problem(const char* before, std::string_view name, const char* after = "") {
    return std::string(Text(before)) + ShownItem(name) + Text(after);
}

// Reads one option; the message that refuses it, or "".
std::string ReadOption(SettingsParser& parser, std::string_view name, TaskOptions& read) {
    int id = FindOption(name);
    if (id < 0) return Problem("Неизвестный параметр: ", name);
    if ((read.given & (1u << id)) != 0) return Problem("Параметр ", name, " задан дважды");
    std::string_view value = parser.TakeItem();
    if (value.empty()) return Problem("Нет значения параметра ", name);
    if (std::string expected = TakeValue(id, value, read); !expected.empty())
        return Problem("Неправильное значение параметра ", name, ": ") + ShownItem(value) + "\n(" +
               expected + ")";
    read.given |= 1u << id;
    return {};
}

}  // namespace

int TaskOptions::StackMb() const {
    if (stackMb > 0) return stackMb;
    return memoryMb > 0 ? memoryMb : kDefaultLimitMb;
}

int TaskOptions::OutputMb() const { return outputMb > 0 ? outputMb : kDefaultLimitMb; }

int TaskOptions::Processes() const { return processes > 0 ? processes : kDefaultProcesses; }

std::string ReadTaskOptions(SettingsParser& parser, TaskOptions& options) {
    if (parser.Failed() || FindOption(parser.PendingItem()) < 0) return {};
    TaskOptions read;
    for (std::string_view name = parser.TakeItem(); !name.empty(); name = parser.TakeItem()) {
        std::string problem = ReadOption(parser, name, read);
        if (!problem.empty()) return problem;
    }
    if (read.scoring.HasTolerance() && read.scoring.compare == TokenCompare::Lines)
        return Text(
            "Параметры tolerance_abs и tolerance_rel действуют только вместе с compare "
            "tokens или compare tokens-nocase");
    options = read;
    return {};
}

std::string TaskOptionsText(const TaskOptions& options) {
    std::string text;
    auto line = [&](int id, const std::string& value) {
        if ((options.given & (1u << id)) != 0) text += std::string(kNames[id]) + " " + value + "\n";
    };
    line(kMemory, std::to_string(options.memoryMb));
    line(kStack, std::to_string(options.stackMb));
    line(kOutput, std::to_string(options.outputMb));
    line(kStdio, options.stdio ? "yes" : "no");
    line(kChecker, options.checker);
    line(kSandbox, options.sandbox ? "on" : "off");
    const ScoringOptions& scoring = options.scoring;
    line(kGroups, GroupPolicyText(scoring.groups));
    line(kNeeds, NeedsText(scoring.needs));
    line(kPoints, PointsModeText(scoring.points));
    line(kCheckerStyle, CheckerStyleText(scoring.checkerStyle));
    line(kCompare, TokenCompareText(scoring.compare));
    line(kToleranceAbs, scoring.toleranceAbsText);
    line(kToleranceRel, scoring.toleranceRelText);
    line(kProcesses, std::to_string(options.processes));
    line(kInteractor, options.interactor);
    return text;
}

std::string GroupOptionsProblem(const TaskOptions& options, const int groups[], int count) {
    GroupSet named = 0, present = 0;
    for (int g = 0; g < MAX_GROUPS; ++g) {
        GroupSet needs = options.scoring.needs[g];
        if (needs != 0) named = static_cast<GroupSet>(named | needs | (1u << g));
    }
    for (int k = 0; k < count; ++k)
        if (groups[k] > 0 && groups[k] < MAX_GROUPS)
            present = static_cast<GroupSet>(present | (1u << groups[k]));
    for (int g = 1; g < MAX_GROUPS; ++g) {
        if ((named & ~present & (1u << g)) != 0)
            return Text("Параметр needs называет группу ") + std::to_string(g) +
                   Text(", в которой нет ни одного теста");
    }
    return {};
}

}  // namespace engine
