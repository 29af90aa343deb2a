#include "console/command_line.h"

#include <cstring>
#include <utility>

namespace console {

CommandOption Switch(char shortName, const char* longName, bool& target, bool value) {
    return {shortName, longName, false, [&target, value](const std::string&, std::string&) {
                target = value;
                return true;
            }};
}

CommandOption Value(char shortName, const char* longName, std::string& target) {
    return {shortName, longName, true, [&target](const std::string& text, std::string&) {
                target = text;
                return true;
            }};
}

CommandOption Value(char shortName, const char* longName, TakeText take) {
    return {shortName, longName, true, std::move(take)};
}

TakeText KeepOperands(std::vector<std::string>& operands) {
    return [&operands](const std::string& text, std::string&) {
        operands.push_back(text);
        return true;
    };
}

namespace {

// The arguments still to read; an option's value may take the next one.
struct Arguments {
    int argc;
    const char* const* argv;
    int next;

    bool More() const { return next < argc; }
    const char* Take() { return argv[next++]; }
};

bool Refuse(const std::string& message, std::string& error) {
    error = message;
    return false;
}

std::string Quoted(const std::string& arg) { return "«" + arg + "»"; }

bool UnknownOption(const std::string& arg, std::string& error) {
    return Refuse("неизвестный параметр " + Quoted(arg), error);
}

bool NoValue(const std::string& arg, std::string& error) {
    return Refuse("параметру " + Quoted(arg) + " нужно значение", error);
}

const CommandOption* FindShort(const CommandLine& line, char name) {
    for (const CommandOption& option : line.options)
        if (option.shortName != '\0' && option.shortName == name) return &option;
    return nullptr;
}

// The option of that name, or of the one name it begins; nullptr for none
// or, with prefixOf above 1, for a prefix of several.
const CommandOption* FindLong(const CommandLine& line, const std::string& name, int& prefixOf) {
    const CommandOption* found = nullptr;
    prefixOf = 0;
    for (const CommandOption& option : line.options) {
        if (option.longName == nullptr) continue;
        if (name == option.longName) return &option;
        if (std::strncmp(option.longName, name.c_str(), name.size()) == 0) {
            found = &option;
            ++prefixOf;
        }
    }
    return prefixOf == 1 ? found : nullptr;
}

// A value from the rest of the argument or, when it has none, the next one.
bool TakeValue(const CommandOption& option, const std::string& arg, size_t valueAt, Arguments& args,
               std::string& error) {
    if (valueAt < arg.size()) return option.take(arg.substr(valueAt), error);
    if (!args.More()) return NoValue(arg, error);
    return option.take(args.Take(), error);
}

bool ReadLong(const CommandLine& line, const std::string& arg, Arguments& args,
              std::string& error) {
    const size_t equals = arg.find('=', 2);
    const std::string name = arg.substr(0, equals);
    if (name.size() == 2) return UnknownOption(arg, error);
    int prefixOf = 0;
    const CommandOption* option = FindLong(line, name.substr(2), prefixOf);
    if (option == nullptr && prefixOf > 1)
        return Refuse(Quoted(name) + " — начало нескольких параметров; напишите имя полнее", error);
    if (option == nullptr) return UnknownOption(arg, error);
    if (!option->takesValue) {
        if (equals == std::string::npos) return option->take("", error);
        return Refuse("параметр " + Quoted(name) + " не принимает значения", error);
    }
    if (equals != std::string::npos) return option->take(arg.substr(equals + 1), error);
    return TakeValue(*option, arg, arg.size(), args, error);
}

bool ReadGroup(const CommandLine& line, const std::string& arg, Arguments& args,
               std::string& error) {
    for (size_t i = 1; i < arg.size(); ++i) {
        const CommandOption* option = FindShort(line, arg[i]);
        if (option == nullptr && arg.size() == 2) return UnknownOption(arg, error);
        if (option == nullptr)
            return Refuse("неизвестный параметр «-" + std::string(1, arg[i]) + "» в " + Quoted(arg),
                          error);
        if (option->takesValue) return TakeValue(*option, arg, i + 1, args, error);
        if (!option->take("", error)) return false;
    }
    return true;
}

bool ReadGrouped(const CommandLine& line, Arguments& args, std::string& error) {
    while (args.More()) {
        const std::string arg = args.argv[args.next];
        if (arg.size() < 2 || arg[0] != '-') break;
        args.next++;
        if (arg == "--") break;
        bool taken =
            arg[1] == '-' ? ReadLong(line, arg, args, error) : ReadGroup(line, arg, args, error);
        if (!taken) return false;
    }
    while (args.More())
        if (!line.operand(args.Take(), error)) return false;
    return true;
}

const CommandOption* FindWhole(const CommandLine& line, const std::string& arg) {
    for (const CommandOption& option : line.options) {
        if (option.shortName != '\0' && arg.size() == 2 && arg[0] == '-' &&
            arg[1] == option.shortName)
            return &option;
        if (option.longName != nullptr && arg.rfind("--", 0) == 0 &&
            arg.compare(2, std::string::npos, option.longName) == 0)
            return &option;
    }
    return nullptr;
}

bool ReadWholeWords(const CommandLine& line, Arguments& args, std::string& error) {
    bool options = true;
    while (args.More()) {
        const std::string arg = args.Take();
        if (options && arg == "--") {
            options = false;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            const CommandOption* option = FindWhole(line, arg);
            if (option == nullptr) return UnknownOption(arg, error);
            if (option->takesValue && !args.More()) return NoValue(arg, error);
            if (!option->take(option->takesValue ? args.Take() : std::string(), error))
                return false;
        } else if (!line.operand(arg, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadCommandLine(const CommandLine& line, int argc, const char* const* argv,
                     std::string& error) {
    Arguments args{argc, argv, 1};
    return line.syntax == OptionSyntax::Grouped ? ReadGrouped(line, args, error)
                                                : ReadWholeWords(line, args, error);
}

}  // namespace console
