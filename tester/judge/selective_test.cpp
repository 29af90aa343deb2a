#include <string>

#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/texts.h"
#include "judge/judge.h"
#include "judge/judge_view.h"
#include "judge/reports.h"

namespace judge {

SelectiveRun Judge::RunSelectiveTest(int n) {
    engine::TaskDocument& doc = m_document;
    SelectiveRun shown;
    if (n < 1 || n > doc.task.testCount || n > engine::MAX_TESTS) {
        doc.lastTest = 1;
        shown.outcome = SelectiveOutcome::BadNumber;
        return shown;
    }
    doc.selectedTest = n;
    m_run.OnTestAll();
    doc.lastTest = n;
    if (m_run.RunStopped()) {
        // A stopped program wrote what it had so far: nothing to compare.
        m_run.ReleaseRun();
        doc.selectedTest = 0;
        shown.outcome = SelectiveOutcome::Stopped;
        return shown;
    }
    if (m_run.Interactive()) {
        // The conversation: what the program said, and what the interactor answered.
        shown.contestant = m_run.LastInteraction().Conversation(0, shown.contestantCut);
        shown.jury = m_run.LastInteraction().Conversation(1, shown.juryCut);
        m_run.ReleaseRun();
    } else {
        ReadOutputText(shown.contestant, m_sideBySideLimit, &shown.contestantCut);
        m_run.ReleaseRun();
        ReadSolutionText(doc.task.Test(n - 1).answer, shown.jury, m_sideBySideLimit,
                         &shown.juryCut);
    }
    shown.contestant += "\n";
    shown.jury += "\n";
    shown.facts = {SelectedRecord(), doc.results[n - 1].message, m_run.Interactive()};
    doc.selectedTest = 0;
    return shown;
}

const char* BadTestNumberMessage() { return engine::Text("Неправильный номер теста"); }

std::string TestStoppedMessage(int number) {
    return engine::Text("Тест ") + std::to_string(number) +
           engine::Text(" остановлен, результата нет");
}

std::string RunSummary(const engine::RunRecord& record) {
    std::string memory = record.memoryKb >= 0
                             ? std::to_string(record.memoryKb) + engine::Text(" КБ")
                             : std::string(engine::Text("неизвестна"));
    std::string cpu = record.cpuMs >= 0 ? std::to_string(record.cpuMs) + engine::Text(" мс")
                                        : std::string(engine::Text("неизвестно"));
    std::string text = engine::Text("Время: ") + std::to_string(record.wallMs) +
                       engine::Text(" мс, процессорное: ") + cpu + engine::Text(", память: ") +
                       memory;
    if (record.checked) text += engine::Text("\nПроверка: ") + record.comment;
    return text;
}

std::string SideBySideSummary(const SideBySideFacts& facts) {
    std::string text;
    if (facts.verdict != nullptr) text = std::string(engine::Text("Результат: ")) + facts.verdict;
    if (facts.record == nullptr) return text;
    return (text.empty() ? text : text + "\n") + RunSummary(*facts.record);
}

const char* ContestantPaneTitle() { return engine::Text("Решение участника"); }

const char* JuryPaneTitle(bool interactive) {
    return interactive ? engine::Text("Ответы интерактора") : engine::Text("Правильное решение");
}

const engine::RunRecord* Judge::SelectedRecord() const {
    const int first = m_run.FirstTest();
    if (!m_run.RunBegan() || first < 0 || first >= engine::MAX_TESTS) return nullptr;
    return &m_run.RunRecords()[first];
}

}  // namespace judge
