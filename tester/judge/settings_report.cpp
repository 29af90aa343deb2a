#include "engine/task_document.h"
#include "engine/texts.h"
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

}  // namespace judge
