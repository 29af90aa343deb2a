#include "cli/json_report.h"

#include "cli/test_json.h"
#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/verdicts.h"
#include "judge/group_score.h"
#include "platform/charset.h"

namespace cli {
namespace {

std::string TestObject(const engine::TaskDocument& doc, const engine::RunRecord& record,
                       int index) {
    const engine::TestResult& result = doc.m_results[index];
    TestEntry test;
    test.number = index + 1;
    test.verdict = record.verdict;
    test.message = platform::ToUtf8(result.message ? result.message : engine::NoVerdictMessage());
    test.points = result.points;
    test.group = doc.task.Test(index).group;
    test.wallMs = record.wallMs;
    test.cpuMs = record.cpuMs;
    test.memoryKb = record.memoryKb;
    test.exitCode = record.exitCode;
    test.commented = record.checked;
    if (record.checked) test.comment = platform::ToUtf8(record.comment);
    test.stderrText = platform::ToUtf8(record.stderrText);
    if (record.verdict == engine::kVerdictTimeLimit && record.endedBy != engine::EndingClock::None)
        test.clock = record.endedBy == engine::EndingClock::Cpu ? "cpu" : "wall";
    test.lowCpu = record.idle;
    return JsonObject(TestFields(test));
}

const char* ReasonName(judge::GroupReason reason) {
    switch (reason) {
        case judge::GroupReason::Voided:
            return "\"voided\"";
        case judge::GroupReason::Incomplete:
            return "\"incomplete\"";
        case judge::GroupReason::NoShare:
            return "\"no_share\"";
        case judge::GroupReason::Needs:
            return "\"needs\"";
        default:
            return "null";
    }
}

std::string GroupObject(const engine::TaskDocument& doc, const judge::GroupScore& group, int g) {
    const bool byTest = group.reason != judge::GroupReason::None &&
                        group.reason != judge::GroupReason::Needs && group.test > 0;
    return "{\"group\": " + std::to_string(g) + ", \"policy\": \"" +
           engine::GroupPolicyText(doc.task.options.scoring.groups) +
           "\", \"worth\": " + std::to_string(group.worth) +
           ", \"points\": " + std::to_string(group.earned) +
           ", \"full\": " + (group.full ? "true" : "false") +
           ", \"reason\": " + ReasonName(group.reason) +
           ", \"test\": " + (byTest ? std::to_string(group.test) : "null") + ", \"needs_group\": " +
           (group.reason == judge::GroupReason::Needs ? std::to_string(group.needs) : "null") + "}";
}

std::string GroupsArray(const engine::TaskDocument& doc, const judge::RunScore& score) {
    std::string json;
    for (int g = 1; g < engine::MAX_GROUPS; ++g) {
        if (!score.groups[g].present) continue;
        json += json.empty() ? "\n    " : ",\n    ";
        json += GroupObject(doc, score.groups[g], g);
    }
    return json.empty() ? "[]" : "[" + json + "\n  ]";
}

}  // namespace

std::string BuildJsonReport(const engine::RunDriver& view, const judge::RunScore* score) {
    const engine::TaskDocument& doc = *view.GetDocument();
    std::string json =
        "{\n  \"program\": " + JsonString(platform::ToUtf8(doc.m_programName)) +
        ",\n  \"sum\": " + (score ? std::to_string(score->sum) : "null") + ",\n  \"stopped\": " +
        (view.RunProblem().empty() ? std::string("null")
                                   : JsonString(platform::ToUtf8(view.RunProblem()))) +
        ",\n  \"memory\": " + (view.MemorySampled() ? "\"sampled\"" : "\"group\"") +
        ",\n  \"tests\": [";
    for (int i = view.FirstTest(); i < view.EndTest(); ++i) {
        json += i == view.FirstTest() ? "\n    " : ",\n    ";
        json += TestObject(doc, view.RunRecords()[i], i);
    }
    json += "\n  ]";
    if (score) json += ",\n  \"groups\": " + GroupsArray(doc, *score);
    return json + "\n}\n";
}

}  // namespace cli
