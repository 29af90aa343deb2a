#include "engine/message_box.h"
#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/texts.h"
#include "judge/judge.h"
#include "judge/judge_view.h"
#include "judge/reports.h"

namespace judge {

std::string BuildSettingsReport(const engine::TaskDocument& doc) {
    std::string text = std::to_string(doc.task.testCount) + " " + doc.TimeLimitText() + "\n" +
                       doc.task.inputName + "\n" + doc.task.outputName + "\n";
    for (int i = 0; i < doc.task.testCount && i < engine::MAX_TESTS; ++i) {
        text += doc.task.Test(i).input + " " + doc.task.Test(i).answer + " " +
                std::to_string(doc.task.Test(i).points) + "\n";
    }
    return text + engine::TaskOptionsText(doc.task.options);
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
