#include "leftovers.h"

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The state and parent from /proc/PID/stat; false when it is gone.
bool ReadStat(ProcessEntry& entry) {
    std::string stat = Slurp("/proc/" + std::to_string(entry.pid) + "/stat");
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream rest(stat.substr(close + 1));
    rest >> entry.state >> entry.parent;
    return static_cast<bool>(rest);
}

bool IsLeftover(const ProcessEntry& p, const std::string& marker, const std::set<pid_t>& ours) {
    if (p.state == 'Z' || p.pid == getpid()) return false;
    bool marked = !marker.empty() && p.command.find(marker) != std::string::npos;
    bool adopted = p.parent == getpid() && ours.count(p.pid) == 0;
    return marked || adopted;
}

}  // namespace

std::vector<ProcessEntry> ListProcesses() {
    std::vector<ProcessEntry> processes;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return processes;
    while (const dirent* item = readdir(proc)) {
        ProcessEntry entry;
        entry.pid = std::atoi(item->d_name);
        if (entry.pid <= 0 || !ReadStat(entry)) continue;
        entry.command = Slurp("/proc/" + std::string(item->d_name) + "/cmdline");
        for (char& c : entry.command) c = c == '\0' ? ' ' : c;
        processes.push_back(entry);
    }
    closedir(proc);
    return processes;
}

void BecomeSubreaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

std::vector<ProcessEntry> Leftovers(const std::string& marker, const std::set<pid_t>& ours) {
    std::vector<ProcessEntry> left;
    for (const ProcessEntry& p : ListProcesses())
        if (IsLeftover(p, marker, ours)) left.push_back(p);
    return left;
}

std::vector<ProcessEntry> EndLeftovers(const std::string& marker, const std::set<pid_t>& ours,
                                       std::chrono::milliseconds grace) {
    auto end = std::chrono::steady_clock::now() + grace;
    std::vector<ProcessEntry> left;
    for (;;) {
        ReapOrphans(ours);
        left = Leftovers(marker, ours);
        if (left.empty() || std::chrono::steady_clock::now() > end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // What stays is killed until none is left, so that the next case starts clean.
    for (int round = 0; round < 50; ++round) {
        std::vector<ProcessEntry> still = Leftovers(marker, ours);
        if (still.empty()) break;
        for (const ProcessEntry& p : still) kill(p.pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ReapOrphans(ours);
    }
    return left;
}

void ReapOrphans(const std::set<pid_t>& ours) {
    for (const ProcessEntry& p : ListProcesses()) {
        if (p.parent == getpid() && p.state == 'Z' && ours.count(p.pid) == 0)
            waitpid(p.pid, nullptr, WNOHANG);
    }
}

std::string Describe(const std::vector<ProcessEntry>& processes) {
    std::string text;
    for (const ProcessEntry& p : processes)
        text += "  pid " + std::to_string(p.pid) + " (" + p.state + ", parent " +
                std::to_string(p.parent) + "): " + p.command + "\n";
    return text;
}
