#include "contest/job_order.h"

#include <algorithm>
#include <map>
#include <utility>

#include "contest/job_record.h"
#include "contest/task_file.h"
#include "platform/utf8_files.h"

namespace contest {
namespace {

constexpr size_t kMaxRecord = 64u << 20;

// The wall time of the record's tests; -1 when there is no run to go by (no
// record, or one that stopped at compiling).
long long LastRunMs(const JobContext& context, const Job& job) {
    std::string text;
    JobRecord record;
    if (!platform::ReadRegularFile(ResultPath(context, job, ".json"), kMaxRecord, text) ||
        !RecordFromJson(text, record) || record.compileError || record.noLanguage ||
        record.tests.empty())
        return -1;
    long long ms = 0;
    for (const TestDetail& test : record.tests) ms += std::max(test.wallMs, 0ll);
    return ms;
}

long long AllowedMs(const Job& job) {
    std::vector<Task> tasks;
    const Task* task = FindTasks(tasks) ? FindTask(tasks, job.task) : nullptr;
    TaskFile file;
    std::string error;
    if (task == nullptr || !ReadTaskFile(*task, file, error)) return 0;
    return static_cast<long long>(file.settings.Entries()) * file.settings.timeLimitMs;
}

}  // namespace

long long ExpectedMs(const JobContext& context, const Job& job) {
    long long last = LastRunMs(context, job);
    return last >= 0 ? last : AllowedMs(job);
}

void OrderLongestFirst(const JobContext& context, std::vector<Job>& jobs) {
    std::map<std::string, long long> allowed;  // per task: its settings are read once
    std::vector<std::pair<long long, Job>> timed;
    for (Job& job : jobs) {
        long long ms = LastRunMs(context, job);
        if (ms < 0) {
            auto it = allowed.find(job.task);
            if (it == allowed.end()) it = allowed.emplace(job.task, AllowedMs(job)).first;
            ms = it->second;
        }
        timed.emplace_back(ms, std::move(job));
    }
    std::stable_sort(timed.begin(), timed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < jobs.size(); ++i) jobs[i] = std::move(timed[i].second);
}

}  // namespace contest
