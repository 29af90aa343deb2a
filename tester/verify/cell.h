// One cell of the verification matrix: a solution's run on one test, judged
// against the task's own limits. The solutions run with a longer time limit
// than the task's (the margin), so that a cell tells how far the solution is
// from the limit; the verdict is then the one the task's limit gives.
#pragma once

#include "console/run_results.h"

namespace verify {

// What a test's verdict means to the formats' tags.
enum class Kind : int {
    Ok,
    Partial,       // some of the test's points
    Wrong,         // wrong answer, no output, a line too long...
    Presentation,  // the checker's presentation error
    TimeLimit,
    MemoryLimit,
    OutputLimit,
    RunTime,    // a crash or a non-zero exit
    JuryError,  // the checker or the jury's files failed: the package's fault
    Compile,    // the solution did not compile
    NotRun,     // no verdict (the run stopped before the test)
};

Kind KindOf(int verdict);
// "OK", "WA", "PE", "TL", "ML", "OL", "RE", "FL", "CE", "PA", "—".
const char* ShortName(Kind kind);

struct Cell {
    int verdict = -1;       // the tester's code under the task's limits
    int runVerdict = -1;    // what the run under the margin gave
    long long timeMs = -1;  // CPU time of the test, else its wall time
    long long wallMs = -1;
    long long memoryKb = -1;
    long long points = 0;        // earned under the task's limits
    bool pastLimit = false;      // ended under the margin, past the task's limit
    bool wallPastLimit = false;  // its wall time passed the limit, its CPU time did not
    bool breaksTag = false;      // shown red: this test breaks the solution's tag
};

// The cell of a test run with the margin, judged against limitMs: a test
// whose CPU time passed the limit is out of time, whatever it printed.
Cell JudgeAtLimit(const console::TestEntry& test, long long limitMs);

}  // namespace verify
