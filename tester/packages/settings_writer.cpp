#include "packages/settings_writer.h"

namespace packages {

std::string TimeLimitText(long long milliseconds) {
    std::string text = std::to_string(milliseconds / 1000);
    if (milliseconds % 1000 == 0) return text;
    std::string fraction = std::to_string(1000 + milliseconds % 1000).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    return text + "." + fraction;
}

std::string SettingsFileText(const TaskSettings& settings) {
    std::string text = std::to_string(settings.tests.size()) + " " +
                       TimeLimitText(settings.timeLimitMs) + "\n" + settings.inputName + "\n" +
                       settings.outputName + "\n";
    for (const SettingsTest& test : settings.tests)
        text += test.input + " " + test.answer + " " + std::to_string(test.points) + " " +
                std::to_string(test.group) + "\n";
    for (const TaskOption& option : settings.options)
        text += option.name + " " + option.value + "\n";
    return text;
}

}  // namespace packages
