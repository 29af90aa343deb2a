#include "contest/plan.h"

#include <utility>

#include "platform/charset.h"
#include "platform/files.h"
#include "platform/utf8_files.h"

namespace contest {
namespace {

// A submission's file name split at its last dot: "max.cpp" -> "max", "cpp".
void SplitName(const std::string& file, std::string& task, std::string& extension) {
    size_t dot = file.rfind('.');
    task = dot == std::string::npos ? file : file.substr(0, dot);
    extension = dot == std::string::npos ? std::string() : file.substr(dot + 1);
}

Job* SameTask(std::vector<Job>& jobs, const Job& job) {
    for (Job& other : jobs)
        if (other.participant == job.participant && other.task == job.task) return &other;
    return nullptr;
}

bool HasLanguage(const std::vector<languages::Language>& languages, const Job& job) {
    return job.extension.empty() || languages::FindLanguage(languages, job.extension) != nullptr;
}

// The entry as a job, or the reason it is none ("" when it is silently none).
std::string TakeEntry(const platform::FolderEntry& entry, const std::vector<Task>& tasks,
                      const std::vector<languages::Language>& languages, Job& job) {
    if (entry.name.empty() || entry.name[0] == '.') return {};
    if (entry.kind != platform::EntryKind::File) return "не обычный файл, не проверяется";
    SplitName(entry.name, job.task, job.extension);
    if (FindTask(tasks, job.task) == nullptr)
        return "нет задачи с таким именем (файла с настройками), не проверяется";
    job.file = entry.name;
    // A job all the same: its cell says "no language", so it is not taken for
    // a task not submitted.
    if (!job.extension.empty() && languages::FindLanguage(languages, job.extension) == nullptr)
        return "нет языка для ." + job.extension + ", не проверяется";
    return {};
}

}  // namespace

bool FindTasks(std::vector<Task>& tasks) {
    tasks.clear();
    std::vector<std::string> names;
    if (!platform::ListFiles("", ".prm", names)) return false;
    for (const std::string& name : names) {
        std::string utf8 = platform::ToUtf8(name);
        tasks.push_back({utf8.substr(0, utf8.size() - 4), utf8});
    }
    return true;
}

const Task* FindTask(const std::vector<Task>& tasks, const std::string& name) {
    for (const Task& task : tasks)
        if (task.name == name) return &task;
    return nullptr;
}

bool ScanParticipant(const std::string& submissions, const std::string& participant,
                     const std::vector<Task>& tasks,
                     const std::vector<languages::Language>& languages, std::vector<Job>& jobs,
                     std::vector<std::string>& warnings) {
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(submissions + "/" + participant, entries)) return false;
    std::vector<Job> found;
    for (const platform::FolderEntry& entry : entries) {
        Job job;
        job.participant = participant;
        std::string problem = TakeEntry(entry, tasks, languages, job);
        std::string where = participant + "/" + entry.name + ": ";
        if (!problem.empty()) warnings.push_back(where + problem);
        if (job.file.empty()) continue;
        Job* other = SameTask(found, job);
        if (other == nullptr) {
            found.push_back(job);
            continue;
        }
        // A file of a known language is the submission, beside one of none.
        bool replaces = !HasLanguage(languages, *other) && HasLanguage(languages, job);
        if (replaces) std::swap(*other, job);
        if (replaces || HasLanguage(languages, job))
            warnings.push_back(participant + "/" + job.file + ": второе решение задачи " +
                               job.task + ", не проверяется");
    }
    // In the order of the tasks, as the standings show them.
    for (const Task& task : tasks)
        for (const Job& job : found)
            if (job.task == task.name) jobs.push_back(job);
    return true;
}

bool ScanContest(const std::string& submissions, const std::string& skipped,
                 const std::vector<languages::Language>& languages, Plan& plan,
                 std::vector<std::string>& warnings, std::string& error) {
    plan = Plan{};
    if (!FindTasks(plan.tasks)) return error = "не удалось прочитать текущую папку", false;
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(submissions, entries))
        return error = "не удалось прочитать папку решений " + submissions, false;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.name[0] == '.' || entry.kind != platform::EntryKind::Folder) continue;
        std::string folder = submissions + "/" + entry.name;
        if (!skipped.empty() && platform::CanonicalPath(folder) == skipped) continue;
        plan.participants.push_back(entry.name);
        if (!ScanParticipant(submissions, entry.name, plan.tasks, languages, plan.jobs, warnings))
            warnings.push_back(entry.name + ": не удалось прочитать папку");
    }
    return true;
}

std::string JobName(const Job& job) { return job.participant + "/" + job.task; }

}  // namespace contest
