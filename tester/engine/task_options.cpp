/*
 * Turns the options tail of a settings file into a TaskOptions and back into text. One table ties
 * an option's name to the functions that read, write and, where it differs, report its value; the
 * other code finds a row by name or by enum index. Reading takes name and value pairs from the
 * parser into a fresh TaskOptions, then checks the rules that span several options, and hands the
 * result over only when all of them pass. An empty string means success throughout, and other text
 * is the refusal or the expected form that goes into it. Whether the tests really have the groups
 * named is a separate call, since it needs the tests.
 */
#include "engine/task_options.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/edit_distance.h"
#include "engine/limits.h"
#include "engine/settings_parser.h"
#include "engine/settings_text.h"
#include "engine/texts.h"
#include "engine/time_limit.h"

namespace engine {

namespace {

// A number of MiB (or of processes): decimal digits only, 1 to kLargestLimitMb.
bool ParseMb(std::string_view value, int& mb) {
    // The cap of seven characters keeps the sum below from overflowing an int: the largest
    // possible value is 9999999, and the limit 1048576 itself has seven digits. Leading zeros
    // count too, so "0000001" reads as 1 but "00000001" is refused. A refused value leaves mb as
    // it was.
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

// "" for a good value, else what it should have been.
std::string Expect(bool good, const char* expected) {
    return good ? std::string() : Text(expected);
}

// "from 1 to most", the range in a refusal, from the limit itself.
std::string ExpectRange(bool good, const char* what, int most) {
    return good ? std::string()
                : std::string(Text(what)) + Text(" от 1 до ") + std::to_string(most);
}

std::string ReadMb(std::string_view value, int& mb) {
    return ExpectRange(ParseMb(value, mb), "число мегабайт", kLargestLimitMb);
}

std::string ReadSwitch(std::string_view value, const char* on, const char* off, bool& result,
                       const char* expected) {
    // The match is exact and case-sensitive, so "Yes" is refused where "yes" is expected; result
    // then keeps its old value.
    bool good = value == on || value == off;
    if (good) result = value == on;
    return Expect(good, expected);
}

std::string ReadProgram(std::string_view value, std::string& path, const char* expected) {
    // Strictly less than PATH_SIZE leaves room for a terminating zero in a field of that size. The
    // refusals in the table spell the limit out in words, so they must change along with it.
    // Whether the program exists is not checked here.
    bool good = value.size() < PATH_SIZE;
    if (good) path = std::string(value);
    return Expect(good, expected);
}

std::string ReadProcesses(std::string_view value, int& processes) {
    // Parsed into a local first because ParseMb accepts numbers up to its own, larger limit: 20000
    // gets through it but is over kMostProcesses, and must not reach the option.
    int number = 0;
    bool good = ParseMb(value, number) && number <= kMostProcesses;
    if (good) processes = number;
    return ExpectRange(good, "число процессов", kMostProcesses);
}

std::string ReadGroupCount(std::string_view value, int& count) {
    int number = 0;
    // Group 0 stands for no group, so the largest usable number is one less than MAX_GROUPS.
    bool good = ParseMb(value, number) && number <= MAX_GROUPS - 1;
    if (good) count = number;
    return ExpectRange(good, "число групп", MAX_GROUPS - 1);
}

std::string ReadTolerance(std::string_view value, double& tolerance, std::string& text) {
    // The text is kept as written so that the settings file and the report repeat the same
    // spelling. It is stored even when the number is refused, which does no harm because
    // ReadTaskOptions then drops the whole set.
    text = std::string(value);
    return ParseTolerance(value, tolerance);
}

std::string Number(int value) { return std::to_string(value); }

std::string ReadClock(std::string_view value, TimeClock& clock) {
    bool wall = false;
    // ReadSwitch knows only two words and a bool, so the choice goes through wall and becomes a
    // clock only once the word was good.
    std::string expected = ReadSwitch(value, "wall", "cpu", wall, "cpu или wall");
    if (expected.empty()) clock = wall ? TimeClock::Wall : TimeClock::Cpu;
    return expected;
}

std::string ReadNeeds(std::string_view value, ScoringOptions& scoring) {
    std::string expected = ParseNeeds(value, scoring.needs);
    // Kept beside the parsed sets because those have lost the order in which the groups were
    // written.
    if (expected.empty()) scoring.needsText = std::string(value);
    return expected;
}

// One option: its name, how its value is read (returning "" when it is good,
// else what it should have been), how a settings file writes it, and how the
// settings report shows it when that differs.
struct OptionRow {
    // Must equal the row's index in kTable, since Row() indexes by it.
    TaskOption option;
    const char* name;
    std::string (*read)(std::string_view value, TaskOptions& options);
    std::string (*write)(const TaskOptions& options);
    // Null means that the report shows the same text as write.
    std::string (*report)(const TaskOptions& options) = nullptr;
};

using V = std::string_view;
using O = TaskOptions;
using C = const TaskOptions;

// The row order serves three uses: Row() indexes by it, the report lists options in it, and
// NearOptionName settles ties by it. A new option needs an enum value before Count and a row at
// the same position. The lambdas capture nothing, so they convert to plain function pointers and
// the table can be checked at compile time.
constexpr OptionRow kTable[] = {
    {TaskOption::Memory, "memory", [](V v, O& o) { return ReadMb(v, o.memoryMb); },
     [](C& o) { return Number(o.memoryMb); }},
    {TaskOption::Stack, "stack", [](V v, O& o) { return ReadMb(v, o.stackMb); },
     [](C& o) { return Number(o.stackMb); }},
    {TaskOption::Output, "output", [](V v, O& o) { return ReadMb(v, o.outputMb); },
     [](C& o) { return Number(o.outputMb); }},
    {TaskOption::Stdio, "stdio",
     [](V v, O& o) { return ReadSwitch(v, "yes", "no", o.stdio, "yes или no"); },
     [](C& o) { return std::string(o.stdio ? "yes" : "no"); }},
    {TaskOption::Checker, "checker",
     [](V v, O& o) {
         return ReadProgram(v, o.checker, "путь к программе проверки короче 260 знаков");
     },
     [](C& o) { return o.checker; }},
    {TaskOption::Interactor, "interactor",
     [](V v, O& o) { return ReadProgram(v, o.interactor, "путь к интерактору короче 260 знаков"); },
     [](C& o) { return o.interactor; }},
    {TaskOption::Sandbox, "sandbox",
     [](V v, O& o) { return ReadSwitch(v, "on", "off", o.sandbox, "on или off"); },
     [](C& o) { return std::string(o.sandbox ? "on" : "off"); }},
    {TaskOption::Groups, "groups", [](V v, O& o) { return ParseGroupPolicy(v, o.scoring.groups); },
     [](C& o) { return std::string(GroupPolicyText(o.scoring.groups)); }},
    // A file keeps its groups in the order it gave them; the report shows them in order.
    {TaskOption::Needs, "needs", [](V v, O& o) { return ReadNeeds(v, o.scoring); },
     [](C& o) {
         // needsText is empty when needs was filled in without ReadNeeds; the sets are then
         // written in their own order.
         const ScoringOptions& s = o.scoring;
         return s.needsText.empty() ? NeedsText(s.needs) : s.needsText;
     },
     [](C& o) { return NeedsText(o.scoring.needs); }},
    {TaskOption::Points, "points", [](V v, O& o) { return ParsePointsMode(v, o.scoring.points); },
     [](C& o) { return std::string(PointsModeText(o.scoring.points)); }},
    {TaskOption::CheckerStyle, "checker_style",
     [](V v, O& o) { return ParseCheckerStyle(v, o.scoring.checkerStyle); },
     [](C& o) { return std::string(CheckerStyleText(o.scoring.checkerStyle)); }},
    {TaskOption::Compare, "compare",
     [](V v, O& o) { return ParseTokenCompare(v, o.scoring.compare); },
     [](C& o) { return std::string(TokenCompareText(o.scoring.compare)); }},
    {TaskOption::ToleranceAbs, "tolerance_abs",
     [](V v, O& o) { return ReadTolerance(v, o.scoring.toleranceAbs, o.scoring.toleranceAbsText); },
     [](C& o) { return o.scoring.toleranceAbsText; }},
    {TaskOption::ToleranceRel, "tolerance_rel",
     [](V v, O& o) { return ReadTolerance(v, o.scoring.toleranceRel, o.scoring.toleranceRelText); },
     [](C& o) { return o.scoring.toleranceRelText; }},
    {TaskOption::Processes, "processes", [](V v, O& o) { return ReadProcesses(v, o.processes); },
     [](C& o) { return Number(o.processes); }},
    {TaskOption::Clock, "clock", [](V v, O& o) { return ReadClock(v, o.clock); },
     [](C& o) { return std::string(TimeClockText(o.clock)); }},
    {TaskOption::ExitCode, "exit_code",
     [](V v, O& o) { return ReadSwitch(v, "strict", "ignore", o.strictExit, "strict или ignore"); },
     [](C& o) { return std::string(o.strictExit ? "strict" : "ignore"); }},
    {TaskOption::GroupCount, "group_count",
     [](V v, O& o) { return ReadGroupCount(v, o.groupCount); },
     [](C& o) { return Number(o.groupCount); }},
    {TaskOption::CheckerTime, "checker_time",
     [](V v, O& o) {
         return Expect(ParseTimeLimitMs(v, o.checkerTimeMs), "число секунд, как 10 или 2.5");
     },
     [](C& o) { return TimeLimitText(o.checkerTimeMs); }},
    {TaskOption::Grader, "grader",
     [](V v, O& o) {
         return ReadProgram(v, o.scoring.grader, "путь к оценщику групп короче 260 знаков");
     },
     [](C& o) { return o.scoring.grader; }},
    {TaskOption::GraderArgs, "grader_args",
     [](V v, O& o) { return ParseGraderArgs(v, o.scoring.graderArgs); },
     [](C& o) { return GraderArgsText(o.scoring.graderArgs); }},
    {TaskOption::GraderOnReject, "grader_on_reject",
     [](V v, O& o) {
         return ReadSwitch(v, "break", "continue", o.scoring.graderBreaks, "break или continue");
     },
     [](C& o) { return std::string(o.scoring.graderBreaks ? "break" : "continue"); }},
};

constexpr int kOptionCount = static_cast<int>(TaskOption::Count);
// This count check also keeps RowsInOrder() from indexing past the end of the table when a row is
// missing.
static_assert(std::size(kTable) == kOptionCount, "a row for every option");

// With the memory and stack rows swapped, k = 0 finds Stack and the build stops, instead of
// Row(TaskOption::Memory) quietly giving the stack row.
constexpr bool RowsInOrder() {
    for (int k = 0; k < kOptionCount; ++k)
        if (static_cast<int>(kTable[k].option) != k) return false;
    return true;
}
static_assert(RowsInOrder(), "the table's rows in the order of TaskOption");

// Count is not an option and must not be passed: it would index one past the last row.
const OptionRow& Row(TaskOption option) { return kTable[static_cast<int>(option)]; }

// Case matters here: "Memory" finds no row and is left to NearOptionName to explain.
const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kTable)
        if (name == row.name) return &row;
    return nullptr;
}

std::string Problem(const char* before, std::string_view name, const char* after = "") {
    return std::string(Text(before)) + ShownItem(name) + Text(after);
}

// Accepts lower case only, so the caller must lower the word first. ':' and '=' are let in so that
// "memory:" or "memory=" still counts as a near miss.
bool OptionLike(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ':' ||
           c == '=';
}

// "Неизвестный параметр: X", with the name it looks like a misspelling of.
std::string UnknownOption(std::string_view name) {
    std::string text = Problem("Неизвестный параметр: ", name);
    if (const char* near = NearOptionName(name))
        text += Text(" (может быть, ") + std::string(near) + "?)";
    return text;
}

// Reads one option; the message that refuses it, or "".
std::string ReadOption(SettingsParser& parser, std::string_view name, TaskOptions& read) {
    const OptionRow* row = FindOption(name);
    if (row == nullptr) return UnknownOption(name);
    // Checked before the value is taken, so a repeated option is refused as such whatever follows
    // it.
    if (read.Given(row->option)) return Problem("Параметр ", name, " задан дважды");
    std::string_view value = parser.TakeItem();
    // An empty item means that the parser had nothing more to give after the name.
    if (value.empty()) return Problem("Нет значения параметра ", name);
    if (std::string expected = row->read(value, read); !expected.empty())
        return Problem("Неправильное значение параметра ", name, ": ") + ShownItem(value) + "\n(" +
               expected + ")";
    // Marked only after its value was accepted, so given and order never list an option whose
    // value was refused.
    read.Give(row->option);
    return {};
}

std::string Line(const TaskOptions& options, TaskOption option, bool report) {
    const OptionRow& row = Row(option);
    // Only needs has a report form of its own; the other rows fall back to write.
    const auto value = report && row.report != nullptr ? row.report : row.write;
    return std::string(row.name) + " " + value(options) + "\n";
}

// needs may name only the groups the tests can have: 1 to 9, or group_count's.
std::string NeedsBeyondGroups(const TaskOptions& read) {
    // Runs after the whole tail is read, because group_count may come after needs. The second
    // bound keeps the limit inside the needs array even when group_count is larger.
    const int most = std::min(read.MostGroup(), kNeedsGroups - 1);
    GroupSet named = 0;
    // A group with needs counts as named itself, along with the groups it needs. If group_count is
    // 3 and group 2 needs group 5, the set holds 2 and 5, and the loop below refuses it at 5.
    for (int g = 1; g < kNeedsGroups; ++g)
        if (read.scoring.needs[g] != 0) named |= read.scoring.needs[g] | GroupBit(g);
    for (int g = most + 1; g < kNeedsGroups; ++g) {
        if ((named & GroupBit(g)) == 0) continue;
        std::string range = "группы от 1 до " + std::to_string(most);
        return Problem("Неправильное значение параметра ", "needs", ": ") +
               ShownItem(read.scoring.needsText) + "\n(" + Text(range.c_str()) + ")";
    }
    return {};
}

}  // namespace

const char* OptionName(TaskOption option) { return Row(option).name; }

bool IsOptionName(std::string_view word) { return FindOption(word) != nullptr; }

const char* NearOptionName(std::string_view word) {
    std::string lower(word);
    // Only ASCII letters are lowered; Cyrillic bytes stay as they are and fail OptionLike, so
    // ordinary Russian text is never taken for a misspelling.
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower.empty() || !std::all_of(lower.begin(), lower.end(), OptionLike)) return nullptr;
    // Tests the word in its original case. "memory" stops here as a real name, while "Memory" goes
    // on and matches at distance 0.
    if (FindOption(word) != nullptr) return nullptr;
    const size_t most = lower.size() <= 5 ? 1 : 2;
    const char* nearest = nullptr;
    // Starting one above the allowance means a row must be within most edits to be chosen, and the
    // strict comparison keeps the earlier row on a tie. "memroy" has six characters, so two edits
    // are allowed, and one swap gives memory.
    size_t best = most + 1;
    for (const OptionRow& row : kTable) {
        size_t distance = EditDistance(lower, row.name, most);
        if (distance < best) best = distance, nearest = row.name;
    }
    return nearest;
}

void TaskOptions::Give(TaskOption option) {
    // Keeps order free of duplicates, so that OptionsTailText writes an option once.
    if (Given(option)) return;
    given |= Bit(option);
    order.push_back(option);
}

int TaskOptions::StackMb() const {
    // The stack follows the memory limit when it has none of its own: memory 512 alone gives a
    // stack of 512 MiB, and with neither set it is kDefaultLimitMb.
    if (stackMb > 0) return stackMb;
    return memoryMb > 0 ? memoryMb : kDefaultLimitMb;
}

int TaskOptions::OutputMb() const { return outputMb > 0 ? outputMb : kDefaultLimitMb; }

int TaskOptions::Processes() const { return processes > 0 ? processes : kDefaultProcesses; }

std::string ReadTaskOptions(SettingsParser& parser, TaskOptions& options) {
    // Only looks at the first item without taking it, so a tail of free text stays in the parser.
    // Later items get no such leniency: once the first is an option name, an unknown one is
    // refused.
    if (parser.Failed() || FindOption(parser.PendingItem()) == nullptr) return {};
    // Options the tail does not name end up at their defaults, not at what the caller's options
    // held before.
    TaskOptions read;
    for (std::string_view name = parser.TakeItem(); !name.empty(); name = parser.TakeItem()) {
        std::string problem = ReadOption(parser, name, read);
        if (!problem.empty()) return problem;
    }
    if (std::string problem = NeedsBeyondGroups(read); !problem.empty()) return problem;
    // Like the checks after it, this waits for the end of the loop because the options may come in
    // any order.
    if (read.scoring.HasTolerance() && read.scoring.compare == TokenCompare::Lines)
        return Text(
            "Параметры tolerance_abs и tolerance_rel действуют только вместе с compare "
            "tokens или compare tokens-nocase");
    // Asks Given() and not the values, since an explicit "grader_on_reject" may equal the default
    // and would go unnoticed.
    for (TaskOption option : {TaskOption::GraderArgs, TaskOption::GraderOnReject})
        if (read.Given(option) && !read.Given(TaskOption::Grader))
            return Problem("Параметр ", OptionName(option),
                           " говорит об оценщике групп: без grader он ни к чему");
    // The interactor talks with the program through its standard streams.
    if (read.Given(TaskOption::Interactor)) {
        // stdio is false by default, so only a written "stdio no" conflicts with an interactor.
        if (read.Given(TaskOption::Stdio) && !read.stdio)
            return Text(
                "Параметр interactor связывает программу с интерактором через её стандартные "
                "потоки: stdio no с ним невозможен");
        // Set without Give(), so neither the report nor a written file lists stdio; reading the
        // file again derives it from interactor once more.
        read.stdio = true;
    }
    // The only write to the caller's options, so any refusal above leaves them untouched.
    options = read;
    return {};
}

std::string TaskOptionsText(const TaskOptions& options) {
    std::string text;
    for (const OptionRow& row : kTable)
        if (options.Given(row.option)) text += Line(options, row.option, true);
    return text;
}

std::string OptionsTailText(const TaskOptions& options) {
    std::string text;
    for (TaskOption option : options.order) text += Line(options, option, false);
    return text;
}

std::string GroupOptionsProblem(const TaskOptions& options, const int groups[], int count) {
    GroupSet named = 0, present = 0;
    for (int g = 0; g < kNeedsGroups; ++g) {
        GroupSet needs = options.scoring.needs[g];
        if (needs != 0) named |= needs | GroupBit(g);
    }
    // The range test also keeps GroupBit within the set's bits; tests of group 0 belong to no
    // group and are passed over.
    for (int k = 0; k < count; ++k)
        if (groups[k] > 0 && groups[k] < kNeedsGroups) present |= GroupBit(groups[k]);
    for (int g = 1; g < kNeedsGroups; ++g) {
        // What is left are groups named but not present, and the lowest is reported. If group 3
        // needs group 1 and the tests are in groups 1 and 2, named is {1, 3}, present is {1, 2},
        // and group 3 is refused.
        if ((named & ~present & GroupBit(g)) != 0)
            return Text("Параметр needs называет группу ") + std::to_string(g) +
                   Text(", в которой нет ни одного теста");
    }
    return {};
}

}  // namespace engine
