// The results of a run as the front ends hand them on: what tarnwell-run's
// --json file tells (console/run_json.h), what contest mode keeps in its
// records and standings, and what verification reads. Texts in UTF-8.
#pragma once

#include <string>
#include <vector>

namespace console {

// What the results tell of one test.
struct TestEntry {
    int number = 0;
    int verdict = -1;  // -1: no verdict (a test skipped): null
    std::string message;
    long long points = 0;
    int group = 0;
    long long wallMs = 0;
    long long cpuMs = -1;     // -1: unknown: null
    long long memoryKb = -1;  // -1: unknown: null
    long long exitCode = -1;  // -1: no program ran: null
    std::string comment;      // the checker's comment
    std::string stderrText;   // the head of the program's standard error
    // Out of time: the clock that ended the test, "cpu" or "wall" ("": not
    // out of time, null), and whether the wall clock ended it under the
    // wall rule with almost no CPU time used (a test to run again).
    std::string clock = {};
    bool lowCpu = false;
    // tarnwell-run writes "comment": null when no checker judged the test;
    // contest mode keeps a comment as text, "" for none.
    bool commented = true;
};

// What the results tell of one group of a run that reached every test:
// its policy, worth, points, whether it scored in full, and why it earned
// nothing.
struct GroupEntry {
    int group = 0;
    std::string policy;  // "classic", "complete", "min"
    long long worth = 0;
    long long points = 0;
    bool full = false;
    // "voided", "incomplete", "no_share", "needs", "grader", "grader_failed";
    // "": its rule took nothing (null).
    std::string reason;
    int test = 0;        // the test behind the reason; 0: none (null)
    int needsGroup = 0;  // with "needs", the group that did not score in full; 0: null
    // The task's grader's word on the group ("grader": only when it ran):
    // its verdict and score, or with reason "grader_failed" why it gave none.
    bool graded = false;
    std::string graderVerdict;  // "": none (null)
    double graderScore = 0;
    std::string graderProblem;  // "": none (null)
};

// A run as tarnwell-run's --json file tells it.
struct RunResults {
    std::string program;   // the program's name
    bool haveSum = false;  // the run reached every test: sum and groups hold
    long long sum = 0;
    std::string stopped;         // why the sandbox stopped the run; "": it did not (null)
    bool memorySampled = false;  // memory sampled from /proc, not a control group's
    std::vector<TestEntry> tests;
    std::vector<GroupEntry> groups;
};

}  // namespace console
