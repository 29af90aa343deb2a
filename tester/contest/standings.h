// The standings: one row per participant, one cell per task, built from the
// manifest and the job records of a results folder; rows by total
// descending, then by name.
#pragma once

#include <string>
#include <vector>

#include "contest/job_record.h"
#include "contest/manifest.h"

namespace contest {

enum class CellState {
    NotSubmitted,
    Pending,  // submitted, but its job has no complete record yet
    CompileError,
    NoLanguage,  // its extension has no language: 0 points, shown as such
    Graded,
};

// Whether the cell has a record to show (its points, its tests).
inline bool HasRecord(CellState state) {
    return state == CellState::Graded || state == CellState::CompileError ||
           state == CellState::NoLanguage;
}

struct Cell {
    CellState state = CellState::NotSubmitted;
    long long points = 0;
    JobRecord record;  // when HasRecord
};

struct Row {
    std::string participant;
    std::vector<Cell> cells;  // in the manifest's task order
    long long total = 0;
};

struct Standings {
    std::vector<ManifestTask> tasks;
    std::vector<Row> rows;
    std::vector<std::string> pending;     // the jobs without a record
    std::vector<std::string> noLanguage;  // "participant/file" of no known language
};

// Reads `<results>/<participant>/<task>.json` for every job of the manifest.
Standings BuildStandings(const Manifest& manifest, const std::string& results);

// The places of the rows: equal totals share the place of the first of them.
std::vector<int> Places(const Standings& standings);

// standings.csv: `participant,<task>...,total`, points as integers, an empty
// field for a task not submitted (or not yet graded), 0 for a submission of
// no known language. Names are quoted as RFC 4180 says; a name that begins
// with = + - @, a tab or a carriage return is written as "'NAME", so that a
// spreadsheet shows it as text.
std::string StandingsCsv(const Standings& standings);
// results.json: every row and cell with its tests.
std::string StandingsJson(const Standings& standings);
// standings.html: a page with no external assets.
std::string StandingsHtml(const Standings& standings);

}  // namespace contest
