#include <string>

#include "engine/message_box.h"
#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/texts.h"
#include "judge/judge.h"
#include "judge/judge_view.h"
#include "judge/reports.h"

namespace judge {

void Judge::OnSelectiveTest() {
    engine::TaskDocument& doc = m_document;
    int n = doc.m_lastTest;
    if (!m_view.AskTestNumber(n)) return;
    if (n < 1 || n > doc.task.testCount || n > engine::MAX_TESTS) {
        m_view.MessageBox(engine::Prompt::BadTestNumber, engine::Text("Неправильный номер теста"),
                          engine::kBoxOk);
        doc.m_lastTest = 1;
        return;
    }
    doc.m_selectedTest = n;
    m_run.OnTestAll();
    if (m_run.RunStopped()) {
        // A stopped program wrote what it had so far: nothing to compare.
        m_run.ReleaseRun();
        m_view.MessageBox(
            engine::Prompt::TestStopped,
            engine::Text("Тест ") + std::to_string(n) + engine::Text(" остановлен, результата нет"),
            engine::kBoxOk);
        doc.m_lastTest = n;
        doc.m_selectedTest = 0;
        return;
    }
    std::string contestant, jury;
    bool contestantCut = false, juryCut = false;
    if (m_run.Interactive()) {
        // The conversation: what the program said, and what the interactor answered.
        contestant = m_run.LastInteraction().Conversation(0, contestantCut);
        jury = m_run.LastInteraction().Conversation(1, juryCut);
        m_run.ReleaseRun();
    } else {
        ReadOutputText(contestant, m_sideBySideLimit, &contestantCut);
        m_run.ReleaseRun();
        ReadSolutionText(doc.task.Test(n - 1).answer, jury, m_sideBySideLimit, &juryCut);
    }
    const SideBySideFacts facts{SelectedRecord(), doc.m_results[n - 1].message,
                                m_run.Interactive()};
    m_view.ShowSideBySide(contestant + "\n", contestantCut, jury + "\n", juryCut, facts);
    doc.m_lastTest = n;
    doc.m_selectedTest = 0;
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
