#include "cli/json_report.h"

#include <cstdio>

#include "engine/verdicts.h"
#include "engine/view_engine.h"
#include "engine/zelmar_doc.h"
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

}  // namespace

std::string BuildJsonReport(const engine::CZelmarViewEngine& view, long long sum, bool haveSum) {
    const engine::CZelmarDoc& doc = *view.GetDocument();
    std::string json = "{\n  \"program\": " + JsonString(platform::ToUtf8(doc.m_programName)) +
                       ",\n  \"sum\": " + (haveSum ? std::to_string(sum) : "null") +
                       ",\n  \"tests\": [";
    for (int i = view.m_firstTest; i < view.m_endTest; ++i) {
        json += i == view.m_firstTest ? "\n    " : ",\n    ";
        json += TestObject(doc, view.m_runRecords[i], i);
    }
    return json + "\n  ]\n}\n";
}

}  // namespace cli
