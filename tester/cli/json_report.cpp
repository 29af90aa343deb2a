#include "cli/json_report.h"

#include <cstdio>

#include "engine/verdicts.h"
#include "engine/view_engine.h"
#include "engine/zelmar_doc.h"
#include "judge/group_score.h"
#include "platform/charset.h"

namespace cli {

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

namespace {

std::string Known(long long value) { return value >= 0 ? std::to_string(value) : "null"; }

std::string TestObject(const engine::CZelmarDoc& doc, const engine::RunRecord& record, int index) {
    const engine::TestResult& result = doc.m_results[index];
    const char* message = result.message ? result.message : engine::NoVerdictMessage();
    std::string verdict = record.verdict >= 0 ? std::to_string(record.verdict) : "null";
    return "{\"number\": " + std::to_string(index + 1) + ", \"verdict\": " + verdict +
           ", \"message\": " + JsonString(platform::ToUtf8(message)) +
           ", \"points\": " + std::to_string(result.points) +
           ", \"group\": " + std::to_string(doc.m_testGroup[index]) +
           ", \"wall_ms\": " + std::to_string(record.wallMs) +
           ", \"cpu_ms\": " + Known(record.cpuMs) + ", \"memory_kb\": " + Known(record.memoryKb) +
           ", \"exit_code\": " + std::to_string(record.exitCode) + ", \"comment\": " +
           (record.checked ? JsonString(platform::ToUtf8(record.comment)) : "null") +
           ", \"stderr\": " + JsonString(platform::ToUtf8(record.stderrText)) + "}";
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

std::string GroupObject(const engine::CZelmarDoc& doc, const judge::GroupScore& group, int g) {
    const bool byTest = group.reason != judge::GroupReason::None &&
                        group.reason != judge::GroupReason::Needs && group.test > 0;
    return "{\"group\": " + std::to_string(g) + ", \"policy\": \"" +
           engine::GroupPolicyText(doc.m_taskOptions.scoring.groups) +
           "\", \"worth\": " + std::to_string(group.worth) +
           ", \"points\": " + std::to_string(group.earned) +
           ", \"full\": " + (group.full ? "true" : "false") +
           ", \"reason\": " + ReasonName(group.reason) +
           ", \"test\": " + (byTest ? std::to_string(group.test) : "null") + ", \"needs_group\": " +
           (group.reason == judge::GroupReason::Needs ? std::to_string(group.needs) : "null") + "}";
}

std::string GroupsArray(const engine::CZelmarDoc& doc, const judge::RunScore& score) {
    std::string json;
    for (int g = 1; g < engine::MAX_GROUPS; ++g) {
        if (!score.groups[g].present) continue;
        json += json.empty() ? "\n    " : ",\n    ";
        json += GroupObject(doc, score.groups[g], g);
    }
    return json.empty() ? "[]" : "[" + json + "\n  ]";
}

}  // namespace

std::string BuildJsonReport(const engine::CZelmarViewEngine& view, const judge::RunScore* score) {
    const engine::CZelmarDoc& doc = *view.GetDocument();
    std::string json =
        "{\n  \"program\": " + JsonString(platform::ToUtf8(doc.m_programName)) +
        ",\n  \"sum\": " + (score ? std::to_string(score->sum) : "null") + ",\n  \"stopped\": " +
        (view.RunProblem().empty() ? std::string("null")
                                   : JsonString(platform::ToUtf8(view.RunProblem()))) +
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
