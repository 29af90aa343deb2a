#include "packages/settings_writer.h"

#include "engine/settings_writer.h"

namespace packages {

engine::TaskSettings SettingsFile(const TaskSettings& settings) {
    engine::TaskSettings file;
    file.testCount = static_cast<int>(settings.tests.size());
    file.timeLimitMs = static_cast<int>(settings.timeLimitMs);
    file.inputName = settings.inputName;
    file.outputName = settings.outputName;
    for (const SettingsTest& test : settings.tests)
        file.tests.push_back({test.input, test.answer, test.points, test.group});
    file.options = settings.options;
    return file;
}

std::string SettingsFileText(const TaskSettings& settings) {
    return engine::SettingsFileText(SettingsFile(settings));
}

}  // namespace packages
