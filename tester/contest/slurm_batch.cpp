#include "contest/slurm_batch.h"

#include <algorithm>

namespace contest {
namespace {

constexpr long long kTestOverheadMs = 1000;  // starting, placing files, the log
constexpr long long kJobOverheadMs = 60000;  // the job's own start and its records
constexpr int kMemoryMarginMb = 512;         // the tester, the compiler, the checker
constexpr int kDefaultProgramMb = 256;

long long JobMs(const engine::TaskSettings& task, int compileSeconds) {
    // A checker may take as long as the program.
    long long perTest = 2 * task.timeLimitMs + kTestOverheadMs;
    return compileSeconds * 1000LL + task.Entries() * perTest + kJobOverheadMs;
}

}  // namespace

SlurmRequest DeriveRequest(const SlurmOptions& options,
                           const std::vector<engine::TaskSettings>& tasks,
                           const std::vector<languages::Language>& languages) {
    SlurmRequest request;
    int compileSeconds = 30;
    for (const languages::Language& language : languages)
        compileSeconds = std::max(compileSeconds, language.compileSeconds);
    long long longestMs = 0;
    int largestMb = kDefaultProgramMb;
    for (const engine::TaskSettings& task : tasks) {
        longestMs = std::max(longestMs, JobMs(task, compileSeconds));
        largestMb = std::max(largestMb, task.options.memoryMb);
    }
    long long minutes = (2 * longestMs + 59999) / 60000;
    request.minutes = options.minutes > 0 ? options.minutes
                                          : static_cast<int>(std::clamp(minutes, 2LL, 525600LL));
    request.cpus = options.cpus > 0 ? options.cpus : kDefaultJobCpus;
    request.memoryMb = options.memoryMb != 0 ? options.memoryMb : largestMb + kMemoryMarginMb;
    request.partition = options.partition;
    request.account = options.account;
    request.extra = options.sbatch;
    return request;
}

std::string ArrayScript(const CommandSetup& setup,
                        const std::vector<std::vector<std::string>>& tasks) {
    std::string script =
        "#!/bin/sh\n"
        "# tarnwell-contest --slurm: array task K grades the K-th task's jobs.\n"
        "status=0\n"
        "case \"$SLURM_ARRAY_TASK_ID\" in\n";
    for (size_t k = 0; k < tasks.size(); ++k) {
        script += std::to_string(k) + ")\n";
        for (const std::string& name : tasks[k])
            script += "    (" + JobShellLine(setup, name) + ") || status=1\n";
        script += "    ;;\n";
    }
    script +=
        "*)\n"
        "    echo \"tarnwell-contest: no job for array task $SLURM_ARRAY_TASK_ID\" >&2\n"
        "    status=1 ;;\n"
        "esac\n"
        "exit $status\n";
    return script;
}

int ArrayTasks(int perTaskGiven, int jobs, int clusterCpus, int cpusPerJob) {
    constexpr int kTasksPerPlace = 4, kMaxPerTask = 16;
    if (jobs <= 0) return 0;
    if (perTaskGiven > 0) return (jobs + perTaskGiven - 1) / perTaskGiven;
    int places = std::max(1, clusterCpus / std::max(1, cpusPerJob));
    long long tasks = std::max<long long>(static_cast<long long>(kTasksPerPlace) * places,
                                          (jobs + kMaxPerTask - 1) / kMaxPerTask);
    tasks = (tasks + places - 1) / places * places;
    return static_cast<int>(std::min<long long>(tasks, jobs));
}

std::vector<std::vector<size_t>> DealJobs(size_t jobs, int count) {
    std::vector<std::vector<size_t>> tasks(std::min(jobs, static_cast<size_t>(std::max(1, count))));
    for (size_t k = 0; k < jobs; ++k) tasks[k % tasks.size()].push_back(k);
    return tasks;
}

std::string ProbeScript(const CommandSetup& setup, const std::string& tokenFile,
                        const std::string& token, const std::string& answerStem) {
    auto q = ShellQuote;
    auto status = [](int code) { return " || exit " + std::to_string(code) + "\n"; };
    return "#!/bin/sh\n"
           "# tarnwell-contest --slurm: does this node see the contest's folders?\n"
           "cd " +
           q(setup.testerFolder) + status(kProbeNoTesterFolder) + q(setup.program) +
           " --version >/dev/null 2>&1" + status(kProbeNoProgram) + "test -d " +
           q(setup.submissions) + " -a -r " + q(setup.submissions) + status(kProbeNoSubmissions) +
           "test \"$(cat " + q(tokenFile) + " 2>/dev/null)\" = " + q(token) +
           status(kProbeNoResults) + "printf '%s\\n' \"$SLURMD_NODENAME\" > " + q(answerStem) +
           "\"$SLURM_ARRAY_TASK_ID\"" + status(kProbeCannotWrite);
}

std::vector<std::string> SbatchArgv(const SlurmRequest& request, const std::string& jobName,
                                    int count, const std::string& folder,
                                    const std::string& outputPattern, const std::string& script) {
    std::vector<std::string> argv = {"sbatch",
                                     "--parsable",
                                     "--job-name=" + jobName,
                                     "--array=0-" + std::to_string(count - 1),
                                     "--no-requeue",
                                     "--chdir=" + folder,
                                     "--output=" + outputPattern,
                                     "--time=" + std::to_string(request.minutes),
                                     "--cpus-per-task=" + std::to_string(request.cpus)};
    if (request.memoryMb > 0) argv.push_back("--mem=" + std::to_string(request.memoryMb));
    if (!request.partition.empty()) argv.push_back("--partition=" + request.partition);
    if (!request.account.empty()) argv.push_back("--account=" + request.account);
    argv.insert(argv.end(), request.extra.begin(), request.extra.end());
    argv.push_back(script);
    return argv;
}

}  // namespace contest
