// A task as a package describes it, before it becomes a settings file: what
// each package reader gives, the package build completes and the settings
// plan takes.
#pragma once

#include <string>
#include <vector>

#include "engine/scoring_options.h"

namespace packages {

enum class Layout { Polygon, Kattis, Plain };

// "Polygon", "Kattis" or "plain folder".
const char* LayoutName(Layout layout);

inline constexpr int kNotStated = -1;

// How a group of tests scores (Polygon's complete group, Kattis's min) and
// what a checker's exit codes and files mean, as the settings file says them.
using engine::CheckerStyle;
using engine::GroupPolicy;

// A program of the package that is built from its sources: a generator, a
// validator, the checker, a solution.
struct PackageProgram {
    std::string name;                  // what the package calls it: "gen", "check"
    std::vector<std::string> sources;  // full paths; empty: no such program
    std::string type;                  // the package's word for its language ("cpp.g++17")
    // Folders whose files its sources may include (a package's files/ with
    // testlib.h); copied beside the sources for the build.
    std::vector<std::string> includeFolders;

    bool Present() const { return !sources.empty(); }
};

// What a test file's bytes are, as the reading with LF sees them
// (packages/line_ends.h).
struct TextScan {
    bool binary = false;  // a NUL byte or a control character text does not hold
    bool crlf = false;    // a CR LF pair somewhere
    bool loneCr = false;  // a CR before anything but LF
};

// One test: the paths of its files in the package (UTF-8, as the file system
// has them), and what the package says of its points and group. An input or
// answer that is not in the package is made by the build.
struct PackageTest {
    std::string input;
    std::string answer;
    int points = kNotStated;
    std::string group;            // the package's name of its group; empty: none
    std::string command;          // the generator command that makes the input ("gen 5 10")
    std::string shipped;          // the input's path in the package, once it is read with LF
    bool sample = false;          // a sample test (Kattis's data/sample), which a score leaves out
    TextScan inputScan;           // what the shipped input holds
    bool inputConverted = false;  // its CR LF line ends were made LF
};

// A group of tests as the package names it.
struct PackageGroup {
    std::string name;
    int points = kNotStated;         // points of the group as a whole
    bool allOrNothing = true;        // false: its tests count one by one
    std::vector<std::string> needs;  // groups that must score fully for it to score
};

// The time limit when the package leaves it to the accepted solutions: a
// multiple of the slowest one's time, rounded up to a multiple of a step.
struct TimeRule {
    double multiplier = 0;  // 0: the package states its limit or gives no rule
    long long stepMs = 1000;
    std::string origin;  // where the multiplier comes from, for the note
};

struct PackageTask {
    Layout layout = Layout::Plain;
    // The task's file names; empty: the standard stream.
    std::string inputFile;
    std::string outputFile;
    long long timeLimitMs = kNotStated;
    std::string timeLimitOrigin;  // how an unstated limit was found, for the summary
    long long memoryMiB = kNotStated;
    long long outputMiB = kNotStated;
    // The jury's checker or interactor's own time for each test (Kattis's
    // limits.validation_time).
    long long checkerMs = kNotStated;
    std::vector<PackageTest> tests;
    std::vector<PackageGroup> groups;
    GroupPolicy groupPolicy = GroupPolicy::Classic;
    // How a checker's points read: a share (testlib, Kattis's 2023 score.txt),
    // points (Polygon, Kattis's legacy score.txt) or a percent (Polygon's
    // treat-points-from-checker-as-percent).
    engine::PointsMode checkerPoints = engine::PointsMode::Share;
    CheckerStyle checkerStyle = CheckerStyle::Testlib;
    // The built-in comparison: empty (lines), "tokens" or "tokens-nocase";
    // float tolerances as the package writes them, empty: none.
    std::string compare;
    std::string toleranceAbs;
    std::string toleranceRel;
    std::string checker;            // an executable checker's path, or empty
    PackageProgram checkerProgram;  // else the checker to be built
    std::string checkerSource;      // else a checker nobody here can build, for the note
    // An interactive task's interactor: an executable's path once built, and
    // the program to build it from (a Kattis problem's output validator).
    std::string interactor;
    PackageProgram interactorProgram;
    // The groups' grader (Kattis's graders/, grading: custom): an executable's
    // path once built, the program to build it from, and its arguments.
    std::string grader;
    PackageProgram graderProgram;
    std::vector<std::string> graderArgs;
    bool graderBreaks = false;  // on_reject: break: the grader reads up to the first rejected test
    std::vector<PackageProgram> generators;
    std::vector<PackageProgram> validators;
    PackageProgram mainSolution;           // makes the answers the package leaves out
    std::vector<PackageProgram> accepted;  // timed when the limit is a multiple of theirs
    // Timed beside them, their failures no matter: the 2023 format's
    // wrong_answer and run_time_error submissions, which may not run out of
    // time either and so bound the limit from below.
    std::vector<PackageProgram> rejected;
    TimeRule timeRule;
    std::vector<std::string> notes;  // what the user must do or know
    std::vector<std::string> lost;   // the package's rules the settings cannot keep
};

}  // namespace packages
