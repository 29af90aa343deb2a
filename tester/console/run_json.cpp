#include "console/run_json.h"

#include <nlohmann/json.hpp>

#include "console/json_text.h"

namespace console {
namespace {

using Json = nlohmann::ordered_json;

// A count that may be unknown (-1): null then.
Json Known(long long value) { return value >= 0 ? Json(value) : Json(); }
Json Given(int value) { return value > 0 ? Json(value) : Json(); }
Json TextOrNull(const std::string& text) { return text.empty() ? Json() : Json(text); }

long long NumberOr(const Json& object, const char* name, long long otherwise) {
    auto it = object.find(name);
    return it != object.end() && it->is_number_integer() ? it->get<long long>() : otherwise;
}

std::string TextOr(const Json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool TruthOf(const Json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

TestEntry TestFrom(const Json& t) {
    TestEntry d;
    d.number = static_cast<int>(NumberOr(t, "number", 0));
    d.verdict = static_cast<int>(NumberOr(t, "verdict", -1));
    d.message = TextOr(t, "message");
    d.points = NumberOr(t, "points", 0);
    d.group = static_cast<int>(NumberOr(t, "group", 0));
    d.wallMs = NumberOr(t, "wall_ms", 0);
    d.cpuMs = NumberOr(t, "cpu_ms", -1);
    d.memoryKb = NumberOr(t, "memory_kb", -1);
    d.exitCode = NumberOr(t, "exit_code", -1);
    d.comment = TextOr(t, "comment");
    d.stderrText = TextOr(t, "stderr");
    d.clock = TextOr(t, "clock");
    d.lowCpu = TruthOf(t, "low_cpu");
    return d;
}

GroupEntry GroupFrom(const Json& g) {
    GroupEntry d;
    d.group = static_cast<int>(NumberOr(g, "group", 0));
    d.policy = TextOr(g, "policy");
    d.worth = NumberOr(g, "worth", 0);
    d.points = NumberOr(g, "points", 0);
    d.full = TruthOf(g, "full");
    d.reason = TextOr(g, "reason");
    d.test = static_cast<int>(NumberOr(g, "test", 0));
    d.needsGroup = static_cast<int>(NumberOr(g, "needs_group", 0));
    auto grader = g.find("grader");
    d.graded = grader != g.end() && grader->is_object();
    if (d.graded) {
        d.graderVerdict = TextOr(*grader, "verdict");
        const auto score = grader->find("score");
        d.graderScore = score != grader->end() && score->is_number() ? score->get<double>() : 0;
        d.graderProblem = TextOr(*grader, "problem");
    }
    return d;
}

template <class Entry>
bool EntriesFrom(const Json& array, std::vector<Entry>& out, Entry (*entryOf)(const Json&)) {
    if (!array.is_array()) return false;
    out.clear();
    for (const Json& item : array) {
        if (!item.is_object()) return false;
        out.push_back(entryOf(item));
    }
    return true;
}

}  // namespace

Json TestJson(const TestEntry& test) {
    return {{"number", test.number},
            {"verdict", Known(test.verdict)},
            {"message", test.message},
            {"points", test.points},
            {"group", test.group},
            {"wall_ms", test.wallMs},
            {"cpu_ms", Known(test.cpuMs)},
            {"memory_kb", Known(test.memoryKb)},
            {"exit_code", Known(test.exitCode)},
            {"comment", test.commented ? Json(test.comment) : Json()},
            {"stderr", test.stderrText},
            {"clock", TextOrNull(test.clock)},
            {"low_cpu", test.lowCpu}};
}

Json GroupJson(const GroupEntry& group) {
    Json out = {{"group", group.group},      {"policy", group.policy},
                {"worth", group.worth},      {"points", group.points},
                {"full", group.full},        {"reason", TextOrNull(group.reason)},
                {"test", Given(group.test)}, {"needs_group", Given(group.needsGroup)}};
    if (group.graded)
        out["grader"] = {{"verdict", TextOrNull(group.graderVerdict)},
                         {"score", group.graderVerdict.empty() ? Json() : Json(group.graderScore)},
                         {"problem", TextOrNull(group.graderProblem)}};
    return out;
}

Json TestsJson(const std::vector<TestEntry>& tests) {
    Json out = Json::array();
    for (const TestEntry& test : tests) out.push_back(TestJson(test));
    return out;
}

Json GroupsJson(const std::vector<GroupEntry>& groups) {
    Json out = Json::array();
    for (const GroupEntry& group : groups) out.push_back(GroupJson(group));
    return out;
}

bool TestsFromJson(const Json& tests, std::vector<TestEntry>& out) {
    return EntriesFrom(tests, out, TestFrom);
}

bool GroupsFromJson(const Json& groups, std::vector<GroupEntry>& out) {
    return EntriesFrom(groups, out, GroupFrom);
}

std::string RunJsonText(const RunResults& run) {
    Json document = {{"program", run.program},
                     {"sum", run.haveSum ? Json(run.sum) : Json()},
                     {"stopped", TextOrNull(run.stopped)},
                     {"memory", run.memorySampled ? "sampled" : "group"},
                     {"tests", TestsJson(run.tests)}};
    if (run.haveSum) document["groups"] = GroupsJson(run.groups);
    return JsonText(document, kRunFileJson) + "\n";
}

bool ReadRunJson(const std::string& text, RunResults& run) {
    Json document = Json::parse(text, nullptr, false);
    if (!document.is_object() || !document.contains("tests")) return false;
    run.haveSum = document["sum"].is_number_integer();
    run.sum = NumberOr(document, "sum", 0);
    run.stopped = TextOr(document, "stopped");
    run.memorySampled = TextOr(document, "memory") == "sampled";
    run.groups.clear();
    auto groups = document.find("groups");
    if (groups != document.end() && !GroupsFromJson(*groups, run.groups)) run.groups.clear();
    return TestsFromJson(document["tests"], run.tests);
}

}  // namespace console
