#include "engine/task_options.h"

#include <string_view>

#include "engine/limits.h"
#include "engine/settings_parser.h"
#include "engine/texts.h"

namespace engine {

namespace {

// Names are shown only this far in a message.
constexpr size_t kShown = 100;

enum OptionId { kMemory, kStack, kOutput, kStdio, kChecker, kSandbox, kOptionCount };

constexpr const char* kNames[kOptionCount] = {"memory", "stack",   "output",
                                              "stdio",  "checker", "sandbox"};

int FindOption(std::string_view name) {
    for (int id = 0; id < kOptionCount; ++id)
        if (name == kNames[id]) return id;
    return -1;
}

std::string Shown(std::string_view item) { return std::string(item.substr(0, kShown)); }

// A number of MiB: decimal digits only, 1 to kLargestLimitMb.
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
            return "путь к программе проверки короче 260 знаков";
        default:
            return "число мегабайт от 1 до 1048576";
    }
}

bool TakeValue(int id, std::string_view value, TaskOptions& options) {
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
        default:
            if (value.size() >= PATH_SIZE) return false;
            options.checker = std::string(value);
            return true;
    }
}

std::string Problem(const char* before, std::string_view name, const char* after = "") {
    return std::string(Text(before)) + Shown(name) + Text(after);
}

// Reads one option; the message that refuses it, or "".
std::string ReadOption(SettingsParser& parser, std::string_view name, TaskOptions& read) {
    int id = FindOption(name);
    if (id < 0) return Problem("Неизвестный параметр: ", name);
    if ((read.given & (1u << id)) != 0) return Problem("Параметр ", name, " задан дважды");
    std::string_view value = parser.TakeItem();
    if (value.empty()) return Problem("Нет значения параметра ", name);
    if (!TakeValue(id, value, read))
        return Problem("Неправильное значение параметра ", name, ": ") + Shown(value) + "\n(" +
               Text(Expected(id)) + ")";
    read.given |= 1u << id;
    return {};
}

}  // namespace

int TaskOptions::StackMb() const {
    if (stackMb > 0) return stackMb;
    return memoryMb > 0 ? memoryMb : kDefaultLimitMb;
}

int TaskOptions::OutputMb() const { return outputMb > 0 ? outputMb : kDefaultLimitMb; }

std::string ReadTaskOptions(SettingsParser& parser, TaskOptions& options) {
    if (parser.Failed() || FindOption(parser.PendingItem()) < 0) return {};
    TaskOptions read;
    for (std::string_view name = parser.TakeItem(); !name.empty(); name = parser.TakeItem()) {
        std::string problem = ReadOption(parser, name, read);
        if (!problem.empty()) return problem;
    }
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
    return text;
}

}  // namespace engine
