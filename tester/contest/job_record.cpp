#include "contest/job_record.h"

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "console/json_text.h"
#include "console/run_json.h"

namespace contest {
namespace {

using json = nlohmann::ordered_json;

long long NumberOr(const json& object, const char* name, long long otherwise) {
    auto it = object.find(name);
    return it != object.end() && it->is_number_integer() ? it->get<long long>() : otherwise;
}

std::string TextOr(const json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// 64-bit FNV-1a: a change detector for the rerun, not a guard against forgery.
void Mix(uint64_t& hash, const std::string& bytes) {
    for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
    std::string size = std::to_string(bytes.size()) + ";";
    for (unsigned char c : size) hash = (hash ^ c) * 0x100000001b3ull;
}

const char* OutcomeName(const JobRecord& r) {
    if (r.noLanguage) return "no language";
    return r.compileError ? "compilation error" : "graded";
}

}  // namespace

std::string RecordToJson(const JobRecord& r) {
    json record = {{"participant", r.participant},
                   {"task", r.task},
                   {"submission", r.submission},
                   {"language", r.language},
                   {"key", r.key},
                   {"outcome", OutcomeName(r)},
                   {"sum", r.haveSum ? json(r.sum) : json()},
                   {"max", r.max},
                   {"tests", console::TestsJson(r.tests)},
                   {"groups", console::GroupsJson(r.groups)}};
    return console::JsonText(record, console::kIndentedJson) + "\n";
}

bool RecordFromJson(const std::string& text, JobRecord& r) {
    json record = json::parse(text, nullptr, false);
    if (!record.is_object() || !record.contains("tests") || !record.contains("key")) return false;
    r.participant = TextOr(record, "participant");
    r.task = TextOr(record, "task");
    r.submission = TextOr(record, "submission");
    r.language = TextOr(record, "language");
    r.key = TextOr(record, "key");
    r.compileError = TextOr(record, "outcome") == "compilation error";
    r.noLanguage = TextOr(record, "outcome") == "no language";
    r.haveSum = record["sum"].is_number_integer();
    r.sum = NumberOr(record, "sum", 0);
    r.max = NumberOr(record, "max", 0);
    r.groups.clear();
    auto groups = record.find("groups");
    if (groups != record.end() && !console::GroupsFromJson(*groups, r.groups)) r.groups.clear();
    return !r.key.empty() && console::TestsFromJson(record["tests"], r.tests);
}

bool ReadRunJson(const std::string& text, JobRecord& r) {
    console::RunResults run;
    if (!console::ReadRunJson(text, run)) return false;
    r.haveSum = run.haveSum;
    r.sum = run.sum;
    r.tests = std::move(run.tests);
    r.groups = std::move(run.groups);
    return true;
}

std::string JobKey(const std::string& source, const std::string& settings,
                   const std::string& language, bool sandbox) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::string* part : {&source, &settings, &language}) Mix(hash, *part);
    Mix(hash, sandbox ? "sandbox" : "no sandbox");
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace contest
