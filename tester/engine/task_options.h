// The task options that may follow the tests of a settings file: limits
// and the clock of the time limit, standard streams, a checker, an interactor and the sandbox
// switch, and how points are earned (engine/scoring_options.h). A tail whose first item is not an
// option name is no options tail and is ignored, as old readers did. One table (task_options.cpp)
// names each option and reads and writes its value, for the reader, the settings file's writer and
// the settings report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scoring_options.h"
#include "engine/time_rule.h"

namespace engine {

class SettingsParser;

// The options in the table's order, which is the settings report's.
enum class TaskOption : int {
    Memory,
    Stack,
    Output,
    Stdio,
    Checker,
    Interactor,
    Sandbox,
    Groups,
    Needs,
    Points,
    CheckerStyle,
    Compare,
    ToleranceAbs,
    ToleranceRel,
    Processes,
    Clock,
    ExitCode,
    GroupCount,
    CheckerTime,
    Grader,
    GraderArgs,
    GraderOnReject,
    Count
};

// The option's name in a settings file: "memory", "checker_style".
const char* OptionName(TaskOption option);

struct TaskOptions {
    int memoryMb = 0;  // memory limit; 0: none
    int stackMb = 0;   // stack size; 0: the default (StackMb())
    int outputMb = 0;  // largest task output file; 0: the default (OutputMb())
    bool stdio = false;
    std::string checker;  // as written (code page 1251); empty: the judge compares
    // The jury's interactor, as written like checker; empty: none. It implies
    // stdio, and checker_style is its convention as well as the checker's.
    std::string interactor;
    bool sandbox = true;
    ScoringOptions scoring;
    int processes = 0;                 // processes and threads of a test at once; 0: the default
    TimeClock clock = TimeClock::Cpu;  // which clock the time limit is kept on
    // exit_code strict: a program that ends with a code other than 0 or of a
    // signal gets verdict 99, whatever it wrote, as Polygon and Kattis judge.
    bool strictExit = false;
    // group_count N: the tests' groups go from 1 to N, more than the 9 of a
    // settings file made by hand (an imported package's groups); 0: 9.
    int groupCount = 0;
    // checker_time S: the checker's (and the interactor's, after the program
    // ended) time for each test, as a package states its validator's; 0: 10
    // s, or the time limit when longer.
    int checkerTimeMs = 0;

    // Which options the file named, a bit per TaskOption, so that the
    // settings report lists what the file said; and the order it named them
    // in, which a settings file written from these options keeps.
    unsigned given = 0;
    std::vector<TaskOption> order;

    bool Given(TaskOption option) const { return (given & Bit(option)) != 0; }
    // Marks option given, after those given before it (once).
    void Give(TaskOption option);
    static unsigned Bit(TaskOption option) { return 1u << static_cast<int>(option); }

    int StackMb() const;
    int OutputMb() const;
    int Processes() const;
    int MostGroup() const { return groupCount > 0 ? groupCount : kFileGroups; }
    uint64_t MemoryBytes() const { return static_cast<uint64_t>(memoryMb) << 20; }
    uint64_t StackBytes() const { return static_cast<uint64_t>(StackMb()) << 20; }
    uint64_t OutputBytes() const { return static_cast<uint64_t>(OutputMb()) << 20; }
};

inline constexpr int kDefaultLimitMb = 256;
// Enough for the threads of a language runtime on a large machine, few
// enough that a fork bomb ends at once.
inline constexpr int kDefaultProcesses = 64;
inline constexpr int kMostProcesses = 10000;
// Limits above this many MiB (1 TiB) are taken for typing errors.
inline constexpr int kLargestLimitMb = 1 << 20;

// Reads the options tail where the parser stands, after the last test. An
// empty tail, or one whose first item names no option, leaves options as
// they are and returns "". Otherwise the message that refuses the first
// unknown name, missing or bad value, or option given twice; "" when all read.
std::string ReadTaskOptions(SettingsParser& parser, TaskOptions& options);

// Whether word is an option's name, as a settings file writes it.
bool IsOptionName(std::string_view word);

// The option name that word looks like a misspelling of, or nullptr: word,
// its ASCII letters in either case, is made of Latin letters, digits, '_',
// '-', ':' and '=', is no option name itself, and is at most 1 edit (an
// insertion, deletion, substitution or swap of neighbours) from an option
// name when it has up to 5 characters, at most 2 when longer. So "memroy",
// "Memory", "memory:" and "chekcer" are refused as misspellings, while a
// tail of free text ("input", "Задача") stays ignored.
const char* NearOptionName(std::string_view word);

// The options given, one "name value" a line, in the table's order (the
// settings report); "" for none.
std::string TaskOptionsText(const TaskOptions& options);
// The same lines in the order the options were given: a settings file's tail.
std::string OptionsTailText(const TaskOptions& options);

// What the options say of groups that the file's count tests (groups[k] the
// group of test k + 1) do not have: the message that refuses a group of
// `needs` that no test belongs to, or "".
std::string GroupOptionsProblem(const TaskOptions& options, const int groups[], int count);

}  // namespace engine
