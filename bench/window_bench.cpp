// The window's cost per test against tarnwell-run's: both run the same task
// of 1 000 tests of a program that copies its input; the window on Qt's
// offscreen platform, started with its --run option, so that it shows the
// report growing test by test and paints it as it does for a user (at most
// once a frame).
//
// Each front end writes one run-log line as soon as a program's wait ends.
// The time from the first line to the last of a run is 999 whole turns of the
// loop (the report after a test, then the next test up to its log line), so
// start-up, the save prompt and the exit are left out for both. The window
// never ends by itself (its run ends at the save prompt): once the last line
// is in, it is killed. Beside the wall time, the CPU time of the front end's
// own process over the same turns, which a loaded machine disturbs less.
//
// Prints both costs per test and their ratio (target: at most 1.2).
// Exits with 1 when a run does not write every line or a program failed.
// QT_QPA_PLATFORM, when set, chooses the window's platform instead
// (QT_QPA_PLATFORM=xcb with a DISPLAY times it on an X server).
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

constexpr int kTests = 1000;  // the most a task can hold
constexpr int kRounds = 9;
constexpr int kTimeoutMs = 60000;
const char* const kLogName = "Logfile.txt";

// The tester folder: the window and the sandbox host beside the task, since
// the window takes its settings file from its own folder.
std::string WriteTask(const TempDir& dir) {
    WriteCopyTask(dir, kTests);
    namespace fs = std::filesystem;
    for (const char* file : {TARNWELL_WINDOW, TARNWELL_SANDBOX})
        fs::copy_file(file, dir.Folder() + fs::path(file).filename().string());
    fs::create_directories(dir.Folder() + "work");
    std::string program = dir.Folder() + "work/copy_input";
    fs::copy_file(COPY_INPUT, program);
    return program;
}

// The lines of the run log; false when one shows a program that did not
// end by itself with exit code 0.
bool ReadLog(const std::string& path, int& lines) {
    std::ifstream log(path, std::ios::binary);
    std::string line;
    lines = 0;
    bool fine = true;
    while (std::getline(log, line)) {
        if (line.empty() || line.back() != '\r') break;  // a line still being written
        std::istringstream fields(line);
        long number = 0, wait = -1, exitCode = -1;
        fields >> number >> wait >> exitCode;
        fine = fine && wait == 0 && exitCode == 0;
        ++lines;
    }
    return fine;
}

// CPU time in ms that every thread of the process has used so far.
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    double ns = 0;
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) return 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(tasks + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (stat >> onCpu) ns += onCpu;
    }
    closedir(dir);
    return ns / 1e6;
}

// Per turn of the loop: wall ms and the front end's own CPU ms.
struct TurnCost {
    double wallMs = -1;
    double cpuMs = -1;
};

pid_t Spawn(const std::vector<std::string>& argv, const std::string& dir) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    env.emplace_back("XDG_CONFIG_HOME=" + dir + "config");  // the user's recent files stay alone
    std::vector<char*> cenv;
    for (std::string& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> cargs;
    for (std::string& arg : args) cargs.push_back(arg.data());
    cargs.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// One run of argv in dir, from its first log line to its last, per turn of
// the loop; -1 when the run fails or does not write every line in time.
TurnCost CostPerTest(const std::vector<std::string>& argv, const std::string& dir) {
    const std::string log = dir + kLogName;
    std::filesystem::remove(log);
    int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    inotify_add_watch(watch, dir.c_str(), IN_MODIFY | IN_CREATE);
    pid_t pid = Spawn(argv, dir);
    auto start = BenchClock::now();
    BenchClock::time_point first{}, last{};
    double firstCpu = 0, lastCpu = 0;
    int lines = 0;
    bool fine = pid > 0;
    while (fine && lines < kTests && MsSince(start) < kTimeoutMs) {
        pollfd event{watch, POLLIN, 0};
        if (poll(&event, 1, 100) <= 0) continue;
        char buffer[4096];
        while (read(watch, buffer, sizeof buffer) > 0) {
        }
        auto now = BenchClock::now();
        int before = lines;
        fine = ReadLog(log, lines);
        if (before == 0 && lines > 0) first = now, firstCpu = CpuMs(pid);
        if (lines >= kTests) last = now, lastCpu = CpuMs(pid);
    }
    close(watch);
    if (pid > 0) {
        kill(pid, SIGKILL);  // tarnwell-run has ended by now or soon will; the window never does
        waitpid(pid, nullptr, 0);
    }
    if (!fine || lines < kTests) return {};
    const double wall = std::chrono::duration<double, std::milli>(last - first).count();
    return {wall / (kTests - 1), (lastCpu - firstCpu) / (kTests - 1)};
}

}  // namespace

int main() {
    TempDir dir("tarnwell-window");
    std::string program = WriteTask(dir);
    const std::string window =
        dir.Folder() + std::filesystem::path(TARNWELL_WINDOW).filename().string();
    std::vector<double> windowWall, consoleWall, windowCpu, consoleCpu;
    for (int round = 0; round < kRounds; ++round) {
        TurnCost w = CostPerTest({window, "--run", "task.prm", program}, dir.Folder());
        TurnCost c = CostPerTest({TARNWELL_RUN, "task.prm", program}, dir.Folder());
        if (w.wallMs < 0 || c.wallMs < 0) {
            std::printf("%s did not run every test\n",
                        w.wallMs < 0 ? "the window" : "tarnwell-run");
            return 1;
        }
        windowWall.push_back(w.wallMs);
        windowCpu.push_back(w.cpuMs);
        consoleWall.push_back(c.wallMs);
        consoleCpu.push_back(c.cpuMs);
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string label =
        std::string("window (") + (platform ? platform : "offscreen") + ", --run)";
    std::printf("%d tests, per test from the first log line to the last, median of %d rounds\n",
                kTests, kRounds);
    std::printf("  %-26s %8s %15s\n", "", "wall ms", "its own CPU ms");
    std::printf("  %-26s %8.3f %15.3f\n", label.c_str(), Median(windowWall), Median(windowCpu));
    std::printf("  %-26s %8.3f %15.3f\n", "tarnwell-run", Median(consoleWall), Median(consoleCpu));
    PrintRatio("window wall time per test / tarnwell-run's",
               Median(windowWall) / Median(consoleWall), "<= 1.2");
    return 0;
}
