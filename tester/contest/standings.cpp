#include "contest/standings.h"

#include <algorithm>

#include "platform/utf8_files.h"

namespace contest {
namespace {

constexpr size_t kMaxRecord = 64u << 20;

long long PointsOf(const JobRecord& record) {
    if (record.haveSum) return record.sum;
    long long sum = 0;
    for (const TestDetail& test : record.tests) sum += test.points;
    return sum;
}

Cell ReadCell(const std::string& results, const std::string& participant, const std::string& task,
              const Manifest& manifest, Standings& standings) {
    Cell cell;
    std::string name = participant + "/" + task;
    if (std::find(manifest.jobs.begin(), manifest.jobs.end(), name) == manifest.jobs.end())
        return cell;
    std::string text;
    if (!platform::ReadRegularFile(results + "/" + name + ".json", kMaxRecord, text) ||
        !RecordFromJson(text, cell.record)) {
        cell.state = CellState::Pending;
        standings.pending.push_back(name);
        return cell;
    }
    if (cell.record.noLanguage) {
        cell.state = CellState::NoLanguage;
        standings.noLanguage.push_back(participant + "/" + cell.record.submission);
        return cell;
    }
    cell.state = cell.record.compileError ? CellState::CompileError : CellState::Graded;
    cell.points = cell.record.compileError ? 0 : PointsOf(cell.record);
    return cell;
}

}  // namespace

Standings BuildStandings(const Manifest& manifest, const std::string& results) {
    Standings standings;
    standings.tasks = manifest.tasks;
    for (const std::string& participant : manifest.participants) {
        Row row;
        row.participant = participant;
        for (const ManifestTask& task : manifest.tasks) {
            row.cells.push_back(ReadCell(results, participant, task.name, manifest, standings));
            row.total += row.cells.back().points;
        }
        standings.rows.push_back(std::move(row));
    }
    std::stable_sort(standings.rows.begin(), standings.rows.end(), [](const Row& a, const Row& b) {
        return a.total != b.total ? a.total > b.total : a.participant < b.participant;
    });
    return standings;
}

std::vector<int> Places(const Standings& standings) {
    std::vector<int> places;
    for (size_t i = 0; i < standings.rows.size(); ++i) {
        bool tied = i > 0 && standings.rows[i].total == standings.rows[i - 1].total;
        places.push_back(tied ? places.back() : static_cast<int>(i) + 1);
    }
    return places;
}

}  // namespace contest
