// What a contest consists of: the tasks (the settings files of the current
// directory), the participants (the folders of SUBMISSIONS) and the jobs (one
// per submission, `<participant>/<task>.<ext>`).
#pragma once

#include <string>
#include <vector>

#include "languages/language_table.h"

namespace contest {

struct Task {
    std::string name;          // the settings file's base name, UTF-8
    std::string settingsFile;  // its file name: "max.prm"
};

struct Job {
    std::string participant;
    std::string task;
    std::string file;       // the submission's file name in the participant's folder
    std::string extension;  // "" for a native program
};

struct Plan {
    std::vector<Task> tasks;                // in the order of their settings files' names
    std::vector<std::string> participants;  // in the order of their names
    std::vector<Job> jobs;                  // by participant, then by task
};

// The settings files of the current directory. False when it cannot be read.
bool FindTasks(std::vector<Task>& tasks);

// The task of that name, or nullptr.
const Task* FindTask(const std::vector<Task>& tasks, const std::string& name);

// The jobs of one participant's folder. What is not graded (a file of no task
// or of an unknown extension, a link, a second file for a task) is said in
// warnings. False when the folder cannot be read.
bool ScanParticipant(const std::string& submissions, const std::string& participant,
                     const std::vector<Task>& tasks,
                     const std::vector<languages::Language>& languages, std::vector<Job>& jobs,
                     std::vector<std::string>& warnings);

// The whole contest. Folders whose names start with '.' and the folder
// skipped (the results folder, when it lies among the participants) are left
// out. False with error when SUBMISSIONS or the current directory cannot be read.
bool ScanContest(const std::string& submissions, const std::string& skipped,
                 const std::vector<languages::Language>& languages, Plan& plan,
                 std::vector<std::string>& warnings, std::string& error);

// "participant/task", the job's name in messages and on the command line.
std::string JobName(const Job& job);

}  // namespace contest
