#include "contest/task_settings.h"

#include <algorithm>

#include "engine/message_box.h"
#include "engine/params_engine.h"
#include "platform/charset.h"
#include "platform/files.h"

namespace contest {
namespace {

// The reader's message boxes become the error text.
class SettingsReader : public engine::CDlg1Engine {
  public:
    std::string message;

  protected:
    int MessageBox(engine::Prompt, const std::string& text, unsigned) override {
        message = platform::ToUtf8(text);
        return engine::kIdOk;
    }
};

}  // namespace

bool ReadTaskSettings(const Task& task, TaskSettings& settings, std::string& error) {
    SettingsReader reader;
    if (!platform::Utf8ToCp1251(task.settingsFile, reader.m_settingsPath) ||
        platform::ReadWholeFile(reader.m_settingsPath, settings.bytes) !=
            platform::FileError::None) {
        error = task.settingsFile + ": cannot be read";
        return false;
    }
    if (!reader.ReadSettingsFile()) {
        error = task.settingsFile + ": " + reader.message;
        return false;
    }
    settings.testCount = std::clamp(reader.m_fileTestCount, 0, engine::MAX_TESTS);
    settings.timeLimit = reader.m_fileTimeLimit;
    settings.points.assign(reader.m_fileTestPoints, reader.m_fileTestPoints + settings.testCount);
    settings.groups.assign(reader.m_fileTestGroup, reader.m_fileTestGroup + settings.testCount);
    settings.memoryMb = reader.m_fileOptions.memoryMb;
    settings.stackMb = reader.m_fileOptions.StackMb();
    settings.maxPoints = 0;
    for (int p : settings.points) settings.maxPoints += p;
    return true;
}

}  // namespace contest
