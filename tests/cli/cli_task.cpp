#include "cli_task.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

extern char** environ;

namespace {

std::string MakeTempDir(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / stem).string() + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits for pid for at most limit; kills it when the limit passes.
int WaitWithLimit(pid_t pid, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t ended;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ended == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Spawn {
  public:
    Spawn() { posix_spawn_file_actions_init(&actions_); }
    ~Spawn() { posix_spawn_file_actions_destroy(&actions_); }
    Spawn(const Spawn&) = delete;
    Spawn& operator=(const Spawn&) = delete;

    pid_t Start(std::vector<std::string> argv, const std::string& dir, const std::string& out,
                const std::string& err) {
        posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, 1, out.c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_addopen(&actions_, 2, err.c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_addchdir_np(&actions_, dir.c_str());
        std::vector<char*> args;
        for (std::string& arg : argv) args.push_back(arg.data());
        args.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, args[0], &actions_, nullptr, args.data(), environ) != 0)
            throw std::runtime_error("cannot start " + argv[0]);
        return pid;
    }

  private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

CliTask::CliTask() : root_(MakeTempDir("tarnwell-cli")), streams_(MakeTempDir("tarnwell-out")) {
    fs::create_directories(Work());
}

CliTask::~CliTask() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    fs::remove_all(streams_, ignored);
}

void CliTask::Write(const std::string& name, const std::string& bytes) const {
    fs::path path = Root() + name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::optional<std::string> CliTask::Read(const std::string& name) const {
    if (!Exists(name)) return std::nullopt;
    return Slurp(Root() + name);
}

bool CliTask::Exists(const std::string& name) const { return fs::exists(Root() + name); }

std::string SettingsText(int tests, int timeLimit, const std::string& input,
                         const std::string& output, const std::vector<TaskTest>& entries) {
    std::string text = std::to_string(tests) + " " + std::to_string(timeLimit) + "\n" + input +
                       "\n" + output + "\n";
    for (size_t k = 1; k <= entries.size(); ++k) {
        std::string stem = "t" + std::to_string(k);
        text += stem + ".in " + stem + ".ans " + std::to_string(entries[k - 1].points) + " " +
                std::to_string(entries[k - 1].group) + "\n";
    }
    return text;
}

void CliTask::WriteTask(const std::vector<TaskTest>& tests, int timeLimit) const {
    Write("task.prm",
          SettingsText(static_cast<int>(tests.size()), timeLimit, "task.in", "task.out", tests));
    for (size_t k = 1; k <= tests.size(); ++k) {
        std::string stem = "t" + std::to_string(k);
        if (tests[k - 1].input) Write(stem + ".in", *tests[k - 1].input);
        if (tests[k - 1].jury) Write(stem + ".ans", *tests[k - 1].jury);
    }
}

std::string CliTask::AddContestant(const std::string& name) const {
    std::string path = Work() + name;
    fs::copy_file(CLI_CONTESTANT, path, fs::copy_options::overwrite_existing);
    return path;
}

CliRun CliTask::Run(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {TARNWELL_RUN};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string out = streams_ + "/out", err = streams_ + "/err";
    fs::remove(out);
    fs::remove(err);
    pid_t pid = Spawn().Start(argv, root_, out, err);
    CliRun run;
    run.status = WaitWithLimit(pid, std::chrono::seconds(60));
    run.out = Slurp(out);
    run.err = Slurp(err);
    return run;
}

CliRun CliTask::RunTask(const std::string& program, const std::vector<std::string>& args) const {
    std::vector<std::string> all = args;
    all.push_back("task.prm");
    all.push_back(program);
    return Run(all);
}
