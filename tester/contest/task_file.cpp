#include "contest/task_file.h"

#include "engine/settings_reader.h"
#include "platform/charset.h"
#include "platform/files.h"

namespace contest {

long long TaskFile::MaxPoints() const {
    long long points = 0;
    for (int k = 0; k < settings.Entries(); ++k) points += settings.Test(k).points;
    return points;
}

bool ReadTaskFile(const Task& task, TaskFile& file, std::string& error) {
    std::string path;
    if (!platform::Utf8ToCp1251(task.settingsFile, path) ||
        platform::ReadWholeFile(path, file.bytes) != platform::FileError::None) {
        error = "Не удалось прочитать файл с настройками " + task.settingsFile;
        return false;
    }
    file.settings = engine::TaskSettings{};
    const engine::SettingsOutcome outcome = engine::ReadTaskSettings(path, file.settings);
    if (outcome.read == engine::SettingsRead::Read) return true;
    error = platform::ToUtf8(outcome.message);  // it names the file
    return false;
}

}  // namespace contest
