// standings.csv and results.json.
#include <nlohmann/json.hpp>
#include <string_view>

#include "console/json_text.h"
#include "console/run_json.h"
#include "contest/standings.h"

namespace contest {
namespace {

using json = nlohmann::ordered_json;

// Whether a spreadsheet would take a field that begins so for a formula.
bool LooksLikeFormula(const std::string& text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
}

// A CSV field, quoted when it holds a comma, a quote or a line end. Names
// come from folder and file names, which the participants may choose: one
// that a spreadsheet would run as a formula gets a leading single quote, the
// mark of a text cell, inside the quotes.
std::string CsvField(const std::string& text) {
    bool formula = LooksLikeFormula(text);
    if (!formula && text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = formula ? "\"'" : "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

const char* StateName(CellState state) {
    switch (state) {
        case CellState::Pending:
            return "pending";
        case CellState::CompileError:
            return "compilation error";
        case CellState::NoLanguage:
            return "no language";
        case CellState::Graded:
            return "graded";
        default:
            return "not submitted";
    }
}

json CellJson(const Cell& cell) {
    json out = {{"state", StateName(cell.state)}};
    bool graded = HasRecord(cell.state);
    out["points"] = graded ? json(cell.points) : json();
    if (graded) {
        out["submission"] = cell.record.submission;
        out["tests"] = console::TestsJson(cell.record.tests);
        out["groups"] = console::GroupsJson(cell.record.groups);
    }
    return out;
}

}  // namespace

std::string StandingsCsv(const Standings& standings) {
    std::string csv = "participant";
    for (const ManifestTask& task : standings.tasks) csv += "," + CsvField(task.name);
    csv += ",total\n";
    for (const Row& row : standings.rows) {
        csv += CsvField(row.participant);
        for (const Cell& cell : row.cells) {
            csv += "," + (HasRecord(cell.state) ? std::to_string(cell.points) : std::string());
        }
        csv += "," + std::to_string(row.total) + "\n";
    }
    return csv;
}

std::string StandingsJson(const Standings& standings) {
    json tasks = json::array();
    for (const ManifestTask& task : standings.tasks)
        tasks.push_back({{"name", task.name}, {"max", task.maxPoints}});
    json rows = json::array();
    std::vector<int> places = Places(standings);
    for (size_t i = 0; i < standings.rows.size(); ++i) {
        const Row& row = standings.rows[i];
        json cells = json::object();
        for (size_t k = 0; k < row.cells.size(); ++k)
            cells[standings.tasks[k].name] = CellJson(row.cells[k]);
        rows.push_back({{"place", places[i]},
                        {"participant", row.participant},
                        {"total", row.total},
                        {"tasks", cells}});
    }
    json out = {{"tasks", tasks},
                {"participants", rows},
                {"pending", standings.pending},
                {"no_language", standings.noLanguage}};
    return console::JsonText(out, console::kIndentedJson) + "\n";
}

}  // namespace contest
