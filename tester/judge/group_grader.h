// The task's grader (Kattis's custom grader): after a whole run, for each
// group, the jury's program reads the group's test results on its standard
// input, one "VERDICT SCORE" line a test, and prints the group's own.
#pragma once

#include <cstdint>
#include <string>

#include "engine/group_grade.h"

namespace engine {
class TaskDocument;
struct RunRecord;
}  // namespace engine

namespace judge {

// A test's verdict as the grader reads it: AC, WA, TLE, RTE, MLE, OLE or JE.
const char* GraderVerdictWord(int verdict);

// What the grader's output says: its one line "VERDICT SCORE" read into
// grade (verdict, score, accepted), or grade failed with the reason.
void ReadGraderOutput(const std::string& output, engine::GroupGrade& grade);

// The input lines of group g's tests, in test order; with grader_on_reject
// break, up to its first test not accepted.
std::string GraderInput(const engine::TaskDocument& doc, const engine::RunRecord records[], int g);

// Runs grader (a full path; args after it) once for each group of the
// task's tests that has one, ms milliseconds each, and keeps what it gave in
// doc.groupGrades. A grader that cannot start, runs out of time, ends with a
// code other than 0 or prints anything but one result fails its group.
void GradeGroups(engine::TaskDocument& doc, const engine::RunRecord records[],
                 const std::string& grader, uint32_t ms);

}  // namespace judge
