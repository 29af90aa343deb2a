#include "background_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

BackgroundRun::BackgroundRun(const CliTask& task, const std::vector<std::string>& argv,
                             const std::string& name)
    : task_(task), name_(name) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, task.Root().c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string out = task.Root() + name + ".out", err = task.Root() + name + ".err";
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT, 0600);
    std::vector<std::string> copy = argv;
    std::vector<char*> cargv;
    for (std::string& arg : copy) cargv.push_back(arg.data());
    cargv.push_back(nullptr);
    if (posix_spawn(&pid_, cargv[0], &actions, nullptr, cargv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

BackgroundRun::~BackgroundRun() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    Wait();
}

int BackgroundRun::Wait() {
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string BackgroundRun::Out() const { return task_.Read(name_ + ".out").value_or(""); }
std::string BackgroundRun::Err() const { return task_.Read(name_ + ".err").value_or(""); }
