// One job: one participant's submission for one task, graded from start to
// end by one process (`tarnwell-contest --job PARTICIPANT/TASK`, the command
// --list prints and the pool runs). It copies the submission into a private
// build folder, compiles it in the sandbox, runs tarnwell-run on it with a
// private work folder and run log, and publishes its files in the results
// folder, the JSON record last: a job whose record is there is complete.
#pragma once

#include <string>
#include <vector>

#include "contest/plan.h"
#include "languages/language_table.h"
#include "platform/exit_codes.h"

namespace contest {

struct JobContext {
    std::string submissions;  // UTF-8 paths
    std::string results;
    std::vector<languages::Language> languages;
    bool sandbox = true;
    std::string runner;  // tarnwell-run
};

// Exit statuses of a job.
inline constexpr int kJobDone = 0;    // graded now, or complete already
inline constexpr int kJobFailed = 1;  // it could not be graded: said on standard error
// A stop was asked for (as by Ctrl+C): nothing of it is left.
inline constexpr int kJobStopped = static_cast<int>(platform::kStoppedByInterrupt);

// Grades PARTICIPANT/TASK unless its record is complete and current.
int RunJob(const JobContext& context, const std::string& name);

// Whether the job's record in the results folder is for the submission,
// settings and language as they are now.
bool IsJobComplete(const JobContext& context, const Job& job);

// The results folder's files of a job: `<participant>/<task>` and a suffix.
std::string ResultPath(const JobContext& context, const Job& job, const std::string& suffix);

}  // namespace contest
