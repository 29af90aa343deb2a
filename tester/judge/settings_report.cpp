#include "engine/message_box.h"
#include "engine/texts.h"
#include "engine/zelmar_doc.h"
#include "judge/reports.h"
#include "judge/view_judge.h"

namespace judge {

std::string BuildSettingsReport(const engine::CZelmarDoc& doc) {
    std::string text = std::to_string(doc.m_testCount) + " " + doc.TimeLimitText() + "\n" +
                       doc.m_taskInputName + "\n" + doc.m_taskOutputName + "\n";
    for (int i = 0; i < doc.m_testCount && i < engine::MAX_TESTS; ++i) {
        text += doc.m_testInput[i] + " " + doc.m_jurySolution[i] + " " +
                std::to_string(doc.m_testPoints[i]) + "\n";
    }
    return text + engine::TaskOptionsText(doc.m_taskOptions);
}

void CZelmarViewJudge::OnShowSettings() {
    if (IsTextModified()) {
        if (MessageBox(engine::Prompt::SaveProtocol, engine::Text("Сохранить протокол?"),
                       engine::kMbYesNo) == engine::kIdYes)
            OnWriteProtocol();
        ClearTextModified();
    }
    SetText(BuildSettingsReport(*GetDocument()));
}

bool CZelmarViewJudge::OnUpdateShowSettings() const { return GetDocument()->m_canShowSettings; }

bool CZelmarViewJudge::OnUpdateSelectiveTest() const { return GetDocument()->m_canSelectTest; }

}  // namespace judge
