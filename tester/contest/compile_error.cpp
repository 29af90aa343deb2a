#include "contest/compile_error.h"

#include "cli/console_view.h"
#include "engine/task_document.h"
#include "engine/verdicts.h"
#include "judge/reports.h"
#include "platform/charset.h"

namespace contest {

std::vector<TestDetail> CompileErrorTests(const TaskSettings& settings) {
    std::vector<TestDetail> tests;
    std::string message =
        platform::ToUtf8(engine::VerdictMessage(engine::kVerdictCompilationError));
    for (int k = 0; k < settings.testCount; ++k) {
        TestDetail test;
        test.number = k + 1;
        test.verdict = engine::kVerdictCompilationError;
        test.message = message;
        test.group = settings.groups[k];
        tests.push_back(test);
    }
    return tests;
}

bool WriteCompileErrorProtocol(const TaskSettings& settings, const std::string& programName,
                               const std::string& settingsFile, const std::string& path) {
    engine::TaskDocument doc;
    std::string file;
    if (!platform::Utf8ToCp1251(path, file)) return false;
    // A name code page 1251 cannot hold is shown as the report shows no name.
    if (!platform::Utf8ToCp1251(programName, doc.m_programName)) doc.m_programName.clear();
    if (!platform::Utf8ToCp1251(settingsFile, doc.m_settingsPath)) doc.m_settingsPath.clear();
    doc.m_testCount = settings.testCount;
    for (int k = 0; k < settings.testCount; ++k) {
        doc.m_testGroup[k] = settings.groups[k];
        doc.m_results[k].number = static_cast<uint8_t>(k + 1);
        doc.m_results[k].message = engine::VerdictMessage(engine::kVerdictCompilationError);
    }
    bool noGroupFailed[engine::MAX_GROUPS] = {};
    doc.m_protocolText =
        cli::WithCrLf(judge::BuildResultsReport(doc, noGroupFailed, settings.testCount));
    return doc.Store(file) == platform::FileError::None;
}

}  // namespace contest
