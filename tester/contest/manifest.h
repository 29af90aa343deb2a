// `contest.json` in the results folder: the tasks with their highest
// scores, the participants and the jobs of the contest, written before any
// job runs, so that --merge builds the standings from the results folder
// alone (and tells a job not yet graded from a task not submitted).
#pragma once

#include <string>
#include <vector>

namespace contest {

struct ManifestTask {
    std::string name;
    long long maxPoints = 0;
};

struct Manifest {
    std::vector<ManifestTask> tasks;
    std::vector<std::string> participants;
    std::vector<std::string> jobs;  // "participant/task"
};

inline constexpr const char* kManifestName = "contest.json";

std::string ManifestToJson(const Manifest& manifest);
// False when the text is no manifest.
bool ManifestFromJson(const std::string& text, Manifest& manifest);

}  // namespace contest
