#include "engine/message_box.h"
#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/texts.h"
#include "judge/judge.h"
#include "judge/judge_view.h"
#include "judge/reports.h"

namespace judge {

std::string BuildSettingsReport(const engine::TaskDocument& doc) {
    std::string text = std::to_string(doc.m_testCount) + " " + doc.TimeLimitText() + "\n" +
                       doc.m_taskInputName + "\n" + doc.m_taskOutputName + "\n";
    for (int i = 0; i < doc.m_testCount && i < engine::MAX_TESTS; ++i) {
        text += doc.m_testInput[i] + " " + doc.m_jurySolution[i] + " " +
                std::to_string(doc.m_testPoints[i]) + "\n";
    }
    return text + engine::TaskOptionsText(doc.m_taskOptions);
}

void Judge::OnShowSettings() {
    if (m_view.IsTextModified()) {
        if (m_view.MessageBox(engine::Prompt::SaveProtocol, engine::Text("Сохранить протокол?"),
                              engine::kBoxYesNo) == engine::BoxAnswer::Yes)
            m_view.OnWriteProtocol();
        m_view.ClearTextModified();
    }
    m_view.SetText(BuildSettingsReport(m_document));
}

bool Judge::OnUpdateShowSettings() const { return m_document.m_canShowSettings; }

bool Judge::OnUpdateSelectiveTest() const { return m_document.m_canSelectTest; }

}  // namespace judge
