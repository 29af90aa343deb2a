// A contest of the tests' own in a fresh tester folder: tasks (settings
// files with their tests), a submissions folder, and runs of the real
// tarnwell-contest from the tester folder.
#pragma once

#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/temp_dir.h"

// "sum": two numbers in sum.in, their sum in sum.out; three tests worth 10,
// 20 and 30, the last two in group 1. "twice": a number, twice it; two tests
// worth 50 each.
class ContestFolder {
  public:
    ContestFolder();

    std::string Root() const { return root_.Folder(); }
    // Writes a file relative to Root() (submissions are "subs/<who>/<file>").
    std::string Write(const std::string& name, const std::string& bytes,
                      bool executable = false) const;
    std::string Read(const std::string& name) const { return root_.Read(name); }
    bool Exists(const std::string& name) const { return root_.Exists(name); }

    // tarnwell-contest with args, in Root(), within limit.
    ProcessRun Run(const std::vector<std::string>& args,
                   std::chrono::milliseconds limit = std::chrono::minutes(3)) const;

  private:
    TempDir root_{"tarnwell-contest"};
};

// The full path of the built tarnwell-contest.
std::string ContestProgram();

// Sources of correct solutions of "sum" and "twice" in C, C++, Pascal and
// Python, and as a native shell script.
extern const char* const kSumC;
extern const char* const kSumCpp;
extern const char* const kSumPascal;
extern const char* const kTwicePython;
extern const char* const kSumScript;

// A C solution of "sum" that copies the jury answer of the test whose input
// equals sum.in, from the tester folder root: what a contestant who found it
// would do.
std::string CheaterSource(const std::string& root);

// Whether a program is installed (for tests that need fpc, parallel, chromium).
bool Installed(const std::string& path);

// A contest of eight participants: C, C++, Pascal, Python and a native
// script; a compilation error, a program that hangs, one that reads the jury's
// answers, missing submissions, an empty folder, and files that are no
// submission.
void WriteSampleContest(const ContestFolder& folder);
// Its standings.csv.
extern const char* const kSampleStandings;
