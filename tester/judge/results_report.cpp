#include <algorithm>

#include "engine/group_grade.h"
#include "engine/plural.h"
#include "engine/protocol_format.h"
#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/texts.h"
#include "engine/verdicts.h"
#include "judge/group_grader.h"
#include "judge/group_score.h"
#include "judge/judge.h"
#include "judge/judge_view.h"
#include "judge/reports.h"

namespace judge {

namespace {

// The widths of the number and points columns: 3 and 4 as always, wider
// where the task's largest test number or points need it, so that columns
// never merge ("  31000" for test 3 of 1000 points).
struct Columns {
    int number = 3;
    int points = 4;
};

int Digits(long long n) { return static_cast<int>(std::to_string(n).size()); }

Columns ColumnsOf(const ResultsTable& table) {
    return {std::max(3, Digits(table.testCount)), std::max(4, Digits(table.mostPoints) + 1)};
}

// n right-aligned in width characters.
std::string RightAligned(long long n, int width) {
    std::string digits = std::to_string(n);
    const size_t pad = static_cast<size_t>(std::max(0, width - static_cast<int>(digits.size())));
    return std::string(pad, ' ') + digits;
}

std::string Ms(long long ms) { return std::to_string(ms) + engine::Text(" мс"); }

// A line under a test out of time, in the column of its message, as the
// second half of a two-line message stands: which clock ended it, both
// times, and a word when the wall clock did so with almost no CPU time. The
// test's own line stays as it always was.
std::string ClockNote(const engine::RunRecord* record, Columns widths) {
    using engine::Text;
    if (record == nullptr || record->verdict != engine::kVerdictTimeLimit ||
        record->endedBy == engine::EndingClock::None)
        return {};
    const std::string cpu = record->cpuMs >= 0 ? Ms(record->cpuMs) : Text("неизвестно");
    const std::string indent(static_cast<size_t>(widths.number + widths.points + 2), ' ');
    std::string note =
        "\n" + indent +
        (record->endedBy == engine::EndingClock::Cpu
             ? Text("по процессорному времени: ") + cpu + Text(" (реальное ") + Ms(record->wallMs)
             : Text("по реальному времени: ") + Ms(record->wallMs) + Text(" (процессорное ") +
                   cpu) +
        ")";
    if (record->idle)
        note += Text(
            "; процессор почти не работал: машина была занята или программа ждала, "
            "тест стоит перезапустить");
    return note;
}

std::string TestLine(const ReportedTest& test, Columns widths) {
    const char* message = test.message ? test.message : engine::NoVerdictMessage();
    return RightAligned(test.number, widths.number) + RightAligned(test.points, widths.points) +
           "  " + message + ClockNote(test.record, widths) + "\n";
}

std::string Number(int n) { return std::to_string(n); }

// The settings file in force without its folder; none while the document
// holds no file yet (its placeholder text).
std::string SettingsFileName(const engine::TaskDocument& doc) {
    const std::string& path = doc.settingsPath;
    if (path == engine::Text("Папка не задана")) return {};
    return path.substr(path.rfind('/') + 1);
}

// The first line: the program and the task it was tested on, so that a
// protocol read later says both ("Программа task-max, задача max.prm").
std::string ReportHeader(const engine::TaskDocument& doc) {
    return ResultsHeader(doc.programName, SettingsFileName(doc));
}

bool HasGroupRules(const engine::ScoringOptions& scoring) {
    if (scoring.groups != engine::GroupPolicy::Classic || !scoring.grader.empty()) return true;
    for (engine::GroupSet needs : scoring.needs)
        if (needs != 0) return true;
    return false;
}

// Why the group's rule took away the points its tests earned.
std::string GroupReasonText(const GroupScore& group) {
    using engine::Text;
    switch (group.reason) {
        case GroupReason::Voided:
            return group.test > 0 ? Text(" из-за теста ") + Number(group.test) : std::string();
        case GroupReason::Incomplete:
            return Text(": тест ") + Number(group.test) + Text(" не пройден полностью");
        case GroupReason::NoShare:
            return Text(": тест ") + Number(group.test) + Text(" не принёс баллов");
        case GroupReason::Grader:
            return Text(": оценщик групп дал вердикт ") + group.grade->verdict;
        case GroupReason::GraderFailed:
            return std::string(Text(": ")) + engine::VerdictMessage(engine::kVerdictCheckerFailed) +
                   Text(" (13), оценщик групп: ") + group.grade->problem;
        default:
            return Text(": группа ") + Number(group.needs) + Text(" не пройдена полностью");
    }
}

// The line of a group the grader accepted: its points of its worth.
std::string GradedLine(int g, const GroupScore& group) {
    using engine::Text;
    static const engine::PluralForms kPoints{"балл", "балла", "баллов"};
    return Text("Группа ") + Number(g) + Text(": оценщик групп дал AC, ") +
           std::to_string(group.earned) + " " + Text(engine::PluralForm(group.earned, kPoints)) +
           Text(" из ") + std::to_string(group.worth) + "\n";
}

}  // namespace

std::string GroupLines(const RunScore& score) {
    std::string text;
    for (int g = 1; g < engine::MAX_GROUPS; ++g) {
        const GroupScore& group = score.groups[g];
        if (group.grade != nullptr && group.reason == GroupReason::None) {
            text += GradedLine(g, group);
            continue;
        }
        const bool graded = group.grade != nullptr;
        if (group.reason == GroupReason::None || (!graded && group.tests <= group.earned)) continue;
        text += engine::Text("Группа ") + Number(g) + engine::Text(" не засчитана") +
                GroupReasonText(group) + "\n";
    }
    return text;
}

long long ScoreSum(const engine::TaskDocument& doc, const bool groupFailed[], int testsDone) {
    return ScoreRun(doc, nullptr, groupFailed, testsDone).sum;
}

long long ScoreSum(const engine::TaskDocument& doc, const engine::RunRecord records[],
                   const bool groupFailed[], int testsDone) {
    return ScoreRun(doc, records, groupFailed, testsDone).sum;
}

std::string ResultsHeader(const std::string& program, const std::string& task) {
    using engine::Text;
    if (task.empty()) return program;
    if (program.empty()) return Text("Задача ") + task;
    return Text("Программа ") + program + Text(", задача ") + task;
}

std::string ResultsReportText(const ResultsTable& table) {
    std::string text = table.header + "\n";
    const Columns widths = ColumnsOf(table);
    for (const ReportedTest& test : table.tests) text += TestLine(test, widths);
    if (table.complete)
        text += table.groupLines + engine::Text("Сумма баллов = ") + std::to_string(table.sum);
    return text;
}

platform::FileError WriteResultsProtocol(const std::string& path, const ResultsTable& table) {
    return engine::WriteProtocolFile(path, engine::WithCrLf(ResultsReportText(table)));
}

std::string BuildResultsReport(const engine::TaskDocument& doc, const engine::RunRecord* records,
                               const bool groupFailed[], int testsDone) {
    ResultsTable table;
    table.header = ReportHeader(doc);
    table.testCount = std::clamp(doc.task.testCount, 0, engine::MAX_TESTS);
    for (int k = 0; k < table.testCount; ++k)
        table.mostPoints = std::max(table.mostPoints, doc.task.Test(k).points);
    const int done = std::clamp(testsDone, 0, engine::MAX_TESTS);
    table.tests.reserve(static_cast<size_t>(done));
    for (int k = 0; k < done; ++k) {
        const engine::TestResult& result = doc.results[k];
        table.tests.push_back({result.number, result.points, result.message,
                               records != nullptr ? &records[k] : nullptr});
    }
    table.complete = testsDone == doc.task.testCount;
    if (table.complete) {
        RunScore score = ScoreRun(doc, records, groupFailed, testsDone);
        // A task of the old rule alone keeps the report it always had.
        if (HasGroupRules(doc.task.options.scoring)) table.groupLines = GroupLines(score);
        table.sum = score.sum;
    }
    return ResultsReportText(table);
}

std::string BuildResultsReport(const engine::TaskDocument& doc, const bool groupFailed[],
                               int testsDone) {
    return BuildResultsReport(doc, nullptr, groupFailed, testsDone);
}

void Judge::ShowResults(int testsDone) {
    const engine::RunRecord* records = m_run.RunRecords();
    // The grader reads a group's results only when every test of the run has some.
    if (testsDone == m_document.task.testCount && m_document.selectedTest == 0 &&
        !m_run.GraderPath().empty() && !m_document.groupGrades.done)
        GradeGroups(m_document, records, m_run.GraderPath(), m_run.CheckerMs());
    m_view.SetText(BuildResultsReport(m_document, records, m_run.GroupFailed(), testsDone));
    m_view.ShowNewestLine();
    m_view.RepaintText();
    if (testsDone >= 1 && testsDone <= engine::MAX_TESTS)
        m_view.ResultsShown(testsDone, records[testsDone - 1]);
}

void Judge::ShowStopped(int testsDone, int stoppedAt) {
    const engine::RunRecord* records = m_run.RunRecords();
    const bool* groupFailed = m_run.GroupFailed();
    const int done = std::clamp(testsDone, 0, engine::MAX_TESTS);
    std::string text = BuildResultsReport(m_document, records, groupFailed, done);
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += engine::Text("Тестирование остановлено на тесте ") + Number(stoppedAt) +
            engine::Text(", баллы за пройденные тесты: ") +
            std::to_string(ScoreRun(m_document, records, groupFailed, done).sum);
    m_view.SetText(text);
    m_view.ShowNewestLine();
    m_view.RepaintText();
}

}  // namespace judge
