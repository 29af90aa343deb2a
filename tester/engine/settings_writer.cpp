/*
 * Writes the items in the order ReadTaskSettings takes them, since the reader knows each by its
 * place alone.
 */
#include "engine/settings_writer.h"

#include "engine/time_limit.h"

namespace engine {

std::string SettingsFileText(const TaskSettings& settings) {
    std::string text = std::to_string(settings.testCount) + " " +
                       TimeLimitText(settings.timeLimitMs) + "\n" + settings.inputName + "\n" +
                       settings.outputName + "\n";
    // The second bound keeps the index inside tests when it holds fewer than Entries() asks for.
    for (int k = 0; k < settings.Entries() && k < static_cast<int>(settings.tests.size()); ++k) {
        const SettingsTest& test = settings.tests[k];
        text += test.input + " " + test.answer + " " + std::to_string(test.points) + " " +
                std::to_string(test.group) + "\n";
    }
    return text + OptionsTailText(settings.options);
}

}  // namespace engine
