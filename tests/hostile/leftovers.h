// Processes that outlive their run, seen from outside every namespace: those
// whose command line holds a case's marker, and the orphans that come to this
// process, which is a child subreaper.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

// One process as /proc shows it.
struct ProcessEntry {
    pid_t pid = 0;
    pid_t parent = 0;
    char state = '?';     // R, S, T (stopped), Z (zombie)...
    std::string command;  // its command line, blanks between the words
};

std::vector<ProcessEntry> ListProcesses();

// Makes orphaned descendants of this process its children instead of init's.
void BecomeSubreaper();

// Running processes (not zombies) whose command line holds marker, or whose
// parent is this process and whose pid is not in ours.
std::vector<ProcessEntry> Leftovers(const std::string& marker, const std::set<pid_t>& ours);

// Waits up to grace for the leftovers to end; kills and reaps those that do
// not and returns them (empty: nothing was left).
std::vector<ProcessEntry> EndLeftovers(const std::string& marker, const std::set<pid_t>& ours,
                                       std::chrono::milliseconds grace);

// Reaps the zombies among this process's children, except ours.
void ReapOrphans(const std::set<pid_t>& ours);

// One line per process, for a failure message.
std::string Describe(const std::vector<ProcessEntry>& processes);
