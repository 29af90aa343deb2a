#include "engine/message_box.h"
#include "engine/texts.h"
#include "engine/view_engine.h"
#include "engine/zelmar_doc.h"
#include "judge/judge_view.h"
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
    if (m_view.IsTextModified()) {
        if (m_view.MessageBox(engine::Prompt::SaveProtocol, engine::Text("Сохранить протокол?"),
                              engine::kMbYesNo) == engine::kIdYes)
            m_view.OnWriteProtocol();
        m_view.ClearTextModified();
    }
    m_view.SetText(BuildSettingsReport(m_document));
}

bool CZelmarViewJudge::OnUpdateShowSettings() const { return m_document.m_canShowSettings; }

bool CZelmarViewJudge::OnUpdateSelectiveTest() const { return m_document.m_canSelectTest; }

}  // namespace judge
