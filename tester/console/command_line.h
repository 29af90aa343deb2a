// The reading of a command line from a table of options, for tarnwell-run,
// tarnwell-contest, tarnwell-import and tarnwell-verify. Plain C++: no
// getopt, no global state.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace console {

// What an option or an operand does with its text (an option without a
// value gets ""). False, with a message in error, refuses the command line.
using TakeText = std::function<bool(const std::string& text, std::string& error)>;

struct CommandOption {
    char shortName = '\0';           // '\0': none
    const char* longName = nullptr;  // without "--"; nullptr: none
    bool takesValue = false;
    TakeText take;
};

// An option that sets target to value.
CommandOption Switch(char shortName, const char* longName, bool& target, bool value = true);
// An option whose value is stored in target.
CommandOption Value(char shortName, const char* longName, std::string& target);
// An option whose value is given to take.
CommandOption Value(char shortName, const char* longName, TakeText take);

enum class OptionSyntax {
    // As getopt_long in POSIX order reads them: options come before the
    // operands, the first operand or "--" ends them. Short options group
    // (-hv) and take a value joined (-t5) or as the next argument; long ones
    // take it as --name=value or the next argument and may be shortened to a
    // prefix that names one option alone. A bad one is refused with what is
    // wrong: unknown, a prefix of several, a value missing or given to a switch.
    Grouped,
    // Each option a whole argument spelled in full, anywhere among the
    // operands, until "--"; an option with a value takes the next argument.
    // A bad one: "неизвестный параметр «ARG»".
    WholeWords,
};

struct CommandLine {
    OptionSyntax syntax = OptionSyntax::Grouped;
    std::vector<CommandOption> options;
    TakeText operand;  // each operand in turn ("-" and "" are operands)
};

// Reads argv[1..argc) in order: each option's take, each operand's. False at
// the first refusal, with its message in error.
bool ReadCommandLine(const CommandLine& line, int argc, const char* const* argv,
                     std::string& error);

// An operand taker that keeps every operand in operands.
TakeText KeepOperands(std::vector<std::string>& operands);

}  // namespace console
