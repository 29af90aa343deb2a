// The reader of settings files: a file's path to the task settings, or the
// message that refuses the file, as the parameters dialog shows it. No
// message box: the dialog (ParamsEngine::ReadSettingsFile), the console front
// end, contest mode and the tests each show or keep the message their way.
#pragma once

#include <string>

#include "engine/message_box.h"
#include "engine/task_settings.h"

namespace engine {

// How a settings file was read.
enum class SettingsRead : int {
    Read = 0,       // settings hold the file
    NotOpened = 1,  // the file could not be opened: settings are as they were
    Refused = 2,    // the file was refused
};

struct SettingsOutcome {
    SettingsRead read = SettingsRead::Read;
    Prompt prompt = Prompt::BadSettings;  // the message box the message belongs in
    std::string message;                  // code page 1251; "" when read
};

// Reads the file at path (code page 1251) into settings. What a file too
// short does not reach keeps the value settings had, and a refused file may
// have filled some of it, as the dialog's reading buffers always did; a
// caller that wants none of that starts from TaskSettings{}. A file that
// cannot be opened, or a UTF-8 file with a name that code page 1251 cannot
// hold, leaves settings as they were. The number of tests must be 1 to
// 1000, the time limit a number of seconds above 0 to the millisecond, every
// name at most 24 characters in code page 1251 and points not negative; then
// the options tail must read.
SettingsOutcome ReadTaskSettings(const std::string& path, TaskSettings& settings);

// What refuses a name of a settings file that code page 1251 cannot hold, or
// "", and points of test k + 1 below 0, or "": the reader's rules, which the
// dialog's OK applies again to what it hands on.
std::string UnmappableName(const std::string& name);
std::string NegativePoints(int k, int points);

}  // namespace engine
