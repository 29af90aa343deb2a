#include <string>

#include "engine/message_box.h"
#include "engine/texts.h"
#include "engine/zelmar_doc.h"
#include "judge/reports.h"
#include "judge/view_judge.h"

namespace judge {

void CZelmarViewJudge::OnSelectiveTest() {
    engine::CZelmarDoc& doc = *GetDocument();
    int n = doc.m_lastChoice;
    if (!AskTestNumber(n)) return;
    if (n < 1 || n > doc.m_testCount || n > engine::MAX_TESTS) {
        MessageBox(engine::Prompt::BadTestNumber, engine::Text("Неправильный номер теста"),
                   engine::kMbOk);
        doc.m_lastChoice = 1;
        return;
    }
    doc.m_selectedTest = n;
    OnTestAll();
    if (m_runStopped) {
        // A stopped program wrote what it had so far: nothing to compare.
        ReleaseRun();
        MessageBox(
            engine::Prompt::TestStopped,
            engine::Text("Тест ") + std::to_string(n) + engine::Text(" остановлен, результата нет"),
            engine::kMbOk);
        doc.m_lastChoice = n;
        doc.m_selectedTest = 0;
        return;
    }
    std::string contestant, jury;
    bool contestantCut = false, juryCut = false;
    ReadOutputText(contestant, m_sideBySideLimit, &contestantCut);
    ReleaseRun();
    ReadSolutionText(doc.m_jurySolution[n - 1], jury, m_sideBySideLimit, &juryCut);
    ShowSideBySide(contestant + "\n", contestantCut, jury + "\n", juryCut);
    doc.m_lastChoice = n;
    doc.m_selectedTest = 0;
}

std::string RunSummary(const engine::RunRecord& record) {
    std::string memory = record.memoryKb >= 0
                             ? std::to_string(record.memoryKb) + engine::Text(" КБ")
                             : std::string(engine::Text("неизвестна"));
    std::string text = engine::Text("Время: ") + std::to_string(record.wallMs) +
                       engine::Text(" мс, память: ") + memory;
    if (record.checked) text += engine::Text("\nПроверка: ") + record.comment;
    return text;
}

const engine::RunRecord* CZelmarViewJudge::SelectedRecord() const {
    if (!m_runBegan || m_firstTest < 0 || m_firstTest >= engine::MAX_TESTS) return nullptr;
    return &m_runRecords[m_firstTest];
}

}  // namespace judge
