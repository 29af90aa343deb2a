#include "packages/settings_writer.h"

namespace packages {

std::string SettingsFileText(const TaskSettings& settings) {
    std::string text = std::to_string(settings.tests.size()) + " " +
                       std::to_string(settings.timeLimit) + "\n" + settings.inputName + "\n" +
                       settings.outputName + "\n";
    for (const SettingsTest& test : settings.tests)
        text += test.input + " " + test.answer + " " + std::to_string(test.points) + " " +
                std::to_string(test.group) + "\n";
    for (const TaskOption& option : settings.options)
        text += option.name + " " + option.value + "\n";
    return text;
}

}  // namespace packages
