// A task as its settings file describes it: the number of tests and the time
// limit, the task's two file names, the tests, and the options after them.
// The settings reader fills it from a file, the settings writer makes a file
// of it. Names are code page 1251.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/limits.h"
#include "engine/task_options.h"

namespace engine {

struct SettingsTest {
    std::string input;   // the test input, relative to the tester folder
    std::string answer;  // the jury answer
    int points = 0;
    int group = 0;  // 0: no group, 1 to 9
};

struct TaskSettings {
    int testCount = 0;          // as the file says, which may be out of range
    long long timeLimitMs = 0;  // the time limit to the millisecond
    std::string inputName;
    std::string outputName;
    // The test entries; the first Entries() are the file's. A reader keeps
    // what a file too short does not reach, as the dialog's file in force does.
    std::vector<SettingsTest> tests;
    TaskOptions options;
    // The message that refused the options tail ("Файл с настройками ...");
    // options are the defaults then.
    std::string optionsProblem;

    // How many test entries the file has: testCount, within 0 to MAX_TESTS.
    int Entries() const { return std::clamp(testCount, 0, MAX_TESTS); }
    // Test entry k; one that was never written reads as empty names and no
    // points, so that nothing that shows it reaches past the entries.
    const SettingsTest& Test(int k) const {
        static const SettingsTest kNone;
        return k >= 0 && k < static_cast<int>(tests.size()) ? tests[k] : kNone;
    }
};

}  // namespace engine
