// A solution of a package and what its author expects of it: a Polygon
// solution with its tag (problem.xml's <solutions>), a Kattis submission
// with the folder it lies in (submissions/accepted/...) and the results and
// score its source may declare (@EXPECTED_RESULTS@, @EXPECTED_SCORE@).
#pragma once

#include <string>
#include <vector>

#include "languages/language_table.h"
#include "packages/package_task.h"

namespace verify {

// One requirement of the Kattis format of 2023 on: every test's verdict in
// permitted (empty: any), one at least in required (empty: none needed), the
// score in its range.
struct Requirement {
    std::vector<std::string> permitted;  // "AC", "WA", "TLE", "RTE"
    std::vector<std::string> required;
    bool scoreRange = false;
    double scoreLow = 0;
    double scoreHigh = 0;
    std::string origin;  // "submissions.yaml: wrong_answer", for a mismatch's reason
};

struct Solution {
    std::string name;       // its path in the package: "solutions/wa.cpp"
    std::string path;       // the source's full path
    std::string extension;  // its language in the contest table: "cpp"
    std::string tag;        // Polygon's tag, or the Kattis folder's name
    // Kattis verdicts the source declares ("AC", "WA", "TLE", "RTE"); empty:
    // the folder's.
    std::vector<std::string> expected;
    bool scoreRange = false;  // the source declares the score's range
    double scoreLow = 0;
    double scoreHigh = 0;
    // The 2023 format's requirements (verify/submission_rules.h); empty: the
    // legacy rule of the first failing test.
    std::vector<Requirement> requirements;
};

// The solutions of the package in folder, in the package's order (Polygon)
// or by folder and name (Kattis). What cannot be run (no source, a language
// the table does not know, a folder of several sources, an unknown tag) is
// said in warnings and left out. False, with the reason in error, for a
// problem.xml that does not read.
bool FindSolutions(const std::string& folder, packages::Layout layout,
                   const std::vector<languages::Language>& languages,
                   std::vector<Solution>& solutions, std::vector<std::string>& warnings,
                   std::string& error);

// What a source declares: @EXPECTED_RESULTS@: a list of verdicts in Kattis's
// or DOMjudge's names, @EXPECTED_SCORE@: a score or a range "A-B" / "[A, B]".
void ReadExpectations(const std::string& source, Solution& solution);

// Whether a Polygon tag or a Kattis folder name is one this verifier knows.
bool KnownPolygonTag(const std::string& tag);
bool KnownKattisFolder(const std::string& folder);

}  // namespace verify
