#include "contest/compile_error.h"

#include <algorithm>

#include "engine/verdicts.h"
#include "judge/reports.h"
#include "platform/charset.h"

namespace contest {

std::vector<TestDetail> CompileErrorTests(const engine::TaskSettings& settings) {
    std::vector<TestDetail> tests;
    std::string message =
        platform::ToUtf8(engine::VerdictMessage(engine::kVerdictCompilationError));
    for (int k = 0; k < settings.Entries(); ++k) {
        TestDetail test;
        test.number = k + 1;
        test.verdict = engine::kVerdictCompilationError;
        test.message = message;
        test.group = settings.Test(k).group;
        tests.push_back(test);
    }
    return tests;
}

bool WriteCompileErrorProtocol(const engine::TaskSettings& settings, const std::string& programName,
                               const std::string& settingsFile, const std::string& path) {
    std::string file;
    if (!platform::Utf8ToCp1251(path, file)) return false;
    judge::ResultsTable table;
    // A name code page 1251 cannot hold is shown as the report shows no name.
    std::string program, task;
    if (!platform::Utf8ToCp1251(programName, program)) program.clear();
    if (!platform::Utf8ToCp1251(settingsFile.substr(settingsFile.rfind('/') + 1), task))
        task.clear();
    table.header = judge::ResultsHeader(program, task);
    table.testCount = settings.Entries();
    for (const engine::SettingsTest& test : settings.tests)
        table.mostPoints = std::max(table.mostPoints, test.points);
    for (int k = 0; k < table.testCount; ++k)
        table.tests.push_back({k + 1, 0, engine::VerdictMessage(engine::kVerdictCompilationError)});
    table.complete = true;  // nothing earned: no group lines, a sum of 0
    return judge::WriteResultsProtocol(file, table) == platform::FileError::None;
}

}  // namespace contest
