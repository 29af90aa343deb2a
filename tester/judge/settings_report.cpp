#include "engine/task_document.h"
#include "engine/texts.h"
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

}  // namespace judge
