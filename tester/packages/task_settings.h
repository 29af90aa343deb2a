// A task as its settings file will describe it: what the settings writer
// writes and the importer puts in place. Names are code page 1251.
#pragma once

#include <string>
#include <vector>

namespace packages {

struct SettingsTest {
    std::string input;        // the names in the settings file: "NAME/01.in"
    std::string answer;       // "NAME/01.ans"
    std::string inputSource;  // the package's files they come from
    std::string answerSource;
    int points = 0;
    int group = 0;  // 0: no group, 1 to 9
};

// An option of the settings file's tail: "memory 256", "stdio yes".
struct TaskOption {
    std::string name;
    std::string value;
};

struct TaskSettings {
    long long timeLimitMs = 1000;  // written in seconds, with a fraction when it has one
    std::string inputName;
    std::string outputName;
    std::vector<SettingsTest> tests;
    std::vector<TaskOption> options;
    int groups = 0;                 // the groups 1 to groups are in use
    std::string needs;              // the value of the option needs ("2:1,3:1+2"), or empty
    std::vector<std::string> lost;  // the package's rules the settings cannot keep
    std::string checker;            // "NAME/check", or empty
    std::string checkerSource;      // the package's executable it comes from
};

}  // namespace packages
