// What a job leaves as `<participant>/<task>.json`: the submission, the key
// that tells whether it is still the one graded, and per test what
// tarnwell-run's JSON says (verdict 15 on every test after a failed
// compilation). The standings are built from these records alone.
#pragma once

#include <string>
#include <vector>

#include "console/run_results.h"

namespace contest {

// A test as tarnwell-run's JSON tells it; its comment is kept as text ("" for
// none), so a record writes "" where the run's JSON had null.
using TestDetail = console::TestEntry;
using GroupDetail = console::GroupEntry;

struct JobRecord {
    std::string participant;
    std::string task;
    std::string submission;  // its file name
    std::string language;    // the extension; "" for a native program
    std::string key;         // JobKey() of what was graded
    bool compileError = false;
    bool noLanguage = false;  // its extension has no language: nothing ran
    bool haveSum = false;     // false when the run did not reach every test
    long long sum = 0;
    long long max = 0;  // the task's points, all tests passed
    std::vector<TestDetail> tests;
    // The run's groups as tarnwell-run's JSON gives them (why each scored
    // what it did); none when the run did not reach every test.
    std::vector<GroupDetail> groups;
};

std::string RecordToJson(const JobRecord& record);
// False when the text is no job record.
bool RecordFromJson(const std::string& text, JobRecord& record);

// The sum, tests and groups of tarnwell-run's --json file. False when it is
// not one.
bool ReadRunJson(const std::string& text, JobRecord& record);

// A key over everything that decides a job's result: the submission's
// bytes, the settings file's bytes, the language's commands, the sandbox.
std::string JobKey(const std::string& source, const std::string& settings,
                   const std::string& language, bool sandbox);

}  // namespace contest
