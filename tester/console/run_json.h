// The results of a run as JSON, both ways: the objects of a test and of a
// group, which contest mode's records and results.json hold too, and
// tarnwell-run's --json document, which contest mode reads back.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "console/run_results.h"

namespace console {

// A test's fields in their order: number, verdict, message, points, group,
// wall_ms, cpu_ms, memory_kb, exit_code, comment, stderr, clock, low_cpu.
nlohmann::ordered_json TestJson(const TestEntry& test);
// A group's fields in their order: group, policy, worth, points, full,
// reason, test, needs_group.
nlohmann::ordered_json GroupJson(const GroupEntry& group);
nlohmann::ordered_json TestsJson(const std::vector<TestEntry>& tests);
nlohmann::ordered_json GroupsJson(const std::vector<GroupEntry>& groups);

// What is missing or of another type is read as unknown. False when tests
// (groups) is no array or one of its entries no object.
bool TestsFromJson(const nlohmann::ordered_json& tests, std::vector<TestEntry>& out);
bool GroupsFromJson(const nlohmann::ordered_json& groups, std::vector<GroupEntry>& out);

// tarnwell-run's --json document: program, sum (null without one), stopped,
// memory, tests, and with a sum the groups; one test or group a line.
std::string RunJsonText(const RunResults& run);
// False when text is no such document. The program's name is not read.
bool ReadRunJson(const std::string& text, RunResults& run);

}  // namespace console
