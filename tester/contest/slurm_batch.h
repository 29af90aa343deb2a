// What tarnwell-contest --slurm hands to sbatch: the batch scripts (the
// contest's array, whose task K grades the K-th job with the command --list
// prints, and the probe that checks the shared folders) and the resources
// each task asks for, derived from the tasks' limits unless given.
#pragma once

#include <string>
#include <vector>

#include "contest/job_command.h"
#include "contest/options.h"
#include "engine/task_settings.h"
#include "languages/language_table.h"

namespace contest {

struct SlurmRequest {
    int minutes = 2;  // per array task
    int cpus = 2;
    int memoryMb = 768;  // -1: none asked for
    std::string partition;
    std::string account;
    std::vector<std::string> extra;  // --slurm-option words
};

inline constexpr int kDefaultJobCpus = 2;
inline constexpr int kDefaultResubmits = 2;

// The request for jobs of these tasks: what the options give, the rest from
// the slowest and the largest task (a job compiles, runs every test with
// its checker, and may share a busy node: twice that, in whole minutes).
SlurmRequest DeriveRequest(const SlurmOptions& options,
                           const std::vector<engine::TaskSettings>& tasks,
                           const std::vector<languages::Language>& languages);

// The array's script: array task K runs `cd TESTER && tarnwell-contest --job
// NAME ...` for each name of tasks[K] in turn (to the end, a stop aside) and
// fails when one of them did.
std::string ArrayScript(const CommandSetup& setup,
                        const std::vector<std::vector<std::string>>& tasks);

// How many array tasks grade jobs jobs: one a job where there are few; else
// four tasks or more for each job the cluster can run at once (Slurm's own
// cost is paid per task), at most 16 jobs a task, in a whole number of waves
// over the cluster's places. perTaskGiven (--jobs-per-task) decides instead.
int ArrayTasks(int perTaskGiven, int jobs, int clusterCpus, int cpusPerJob);

// The jobs dealt to count array tasks round-robin, so that the longest jobs
// (first) spread over the tasks: task k gets jobs k, k + count, ...
std::vector<std::vector<size_t>> DealJobs(size_t jobs, int count);

// Exit statuses of the probe's tasks for what the node lacks.
enum ProbeStatus {
    kProbeNoTesterFolder = 3,
    kProbeNoProgram = 4,
    kProbeNoSubmissions = 5,
    kProbeNoResults = 6,  // the token written here is not seen there
    kProbeCannotWrite = 7,
};

// The probe's script: in the tester folder, with tarnwell-contest runnable,
// SUBMISSIONS readable and the token file tokenFile (in the results folder)
// holding token, it writes the node's name to answerStem + its task index.
std::string ProbeScript(const CommandSetup& setup, const std::string& tokenFile,
                        const std::string& token, const std::string& answerStem);

// sbatch's arguments for an array of count tasks of script, run in folder,
// its output files by outputPattern (sbatch's %A and %a), named jobName.
std::vector<std::string> SbatchArgv(const SlurmRequest& request, const std::string& jobName,
                                    int count, const std::string& folder,
                                    const std::string& outputPattern, const std::string& script);

}  // namespace contest
