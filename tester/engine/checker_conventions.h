// The conventions by which the jury's programs (a checker, an interactor)
// are called and heard: one row each, named as a settings file names it
// (checker_style). A row says the order of a program's arguments, what each
// exit code means, where its comment and its points are; every caller reads
// the row instead of knowing a convention itself.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A convention as the task's options hold it: the index of its row. Only
// the rows that code picks by itself have a name here.
enum class CheckerStyle : int {
    Testlib = 0,
    Kattis = 1,
};
inline constexpr CheckerStyle kDefaultCheckerStyle = CheckerStyle::Testlib;

// What a jury program finds in one of its arguments.
enum class JuryArg : uint8_t {
    None = 0,     // no more arguments
    Input,        // the test's input file
    Output,       // the program's output file (without it: on standard input)
    Answer,       // the jury's answer file
    FeedbackDir,  // a fresh folder of its own for its feedback files
};
inline constexpr int kJuryArgs = 4;

// Whether an exit code brings points, and how many of the test's it earns.
enum class JuryPoints : uint8_t {
    None = 0,  // the verdict alone: all the test's points, or none
    Required,  // points must come with it, else the program failed
    Optional,  // points may come with it; without them all the test's
};

// One exit code's meaning: the verdict it gives.
struct JuryExit {
    uint32_t code = 0;
    int verdict = -1;  // -1: ends the list
    JuryPoints points = JuryPoints::None;
};
inline constexpr int kJuryExits = 8;

struct CheckerConvention {
    const char* name;                    // checker_style's value
    JuryArg checkerArgs[kJuryArgs];      // after the program's own name
    JuryArg interactorArgs[kJuryArgs];   // an Output is where it leaves OUTPUT for the checker
    JuryExit exits[kJuryExits];          // every code not listed is the program's failure
    const char* messageFile = nullptr;   // the comment's file in the feedback folder;
                                         // nullptr: standard error, then standard output
    const char* scoreFile = nullptr;     // the points' file in the feedback folder;
                                         // nullptr: the comment after pointsPrefix
    const char* pointsPrefix = nullptr;  // "points ": the comment "points F ..."
    bool zeroPointsWrong = false;        // F = 0 is a wrong answer, not Ok with no points
};

std::span<const CheckerConvention> CheckerConventions();
const CheckerConvention& ConventionOf(CheckerStyle style);

// The meaning of an exit code; nullptr when the row does not list it.
const JuryExit* JuryExitOf(const CheckerConvention& convention, uint32_t code);

// What an exit code says of the contestant's answer.
enum class JurySays : int {
    Accepted = 0,  // right, or points to be read
    Rejected = 1,  // wrong answer or presentation error
    Failed = 2,    // the jury's program itself failed
};
JurySays JuryVerdictOf(const CheckerConvention& convention, uint32_t code);

// Whether args (up to the first None) name what.
bool NamesArg(const JuryArg (&args)[kJuryArgs], JuryArg what);
// Whether the row's jury programs are given a feedback folder of their own.
bool WantsFeedbackDir(const CheckerConvention& convention, const JuryArg (&args)[kJuryArgs]);

// The full paths (code page 1251) that a jury program's arguments name.
struct JuryPaths {
    std::string input, output, answer, feedbackDir;
};
// program followed by the paths that args name, in their order.
std::vector<std::string> JuryArgv(const std::string& program, const JuryArg (&args)[kJuryArgs],
                                  const JuryPaths& paths);

// The option's value, as ParseGroupPolicy and the others read theirs: ""
// when it names a row, else what it should have been (code page 1251).
std::string ParseCheckerStyle(std::string_view value, CheckerStyle& style);
const char* CheckerStyleText(CheckerStyle style);

}  // namespace engine
