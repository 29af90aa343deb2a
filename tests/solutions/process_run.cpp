#include "process_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, int error) {
    throw std::system_error(error, std::generic_category(), what);
}

class SpawnActions {
  public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    void Open(int fd, const fs::path& path, int flags) {
        Check(posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0600));
    }
    void ChangeFolder(const fs::path& folder) {
        Check(posix_spawn_file_actions_addchdir_np(&actions_, folder.c_str()));
    }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

  private:
    static void Check(int error) {
        if (error != 0) Fail("posix_spawn_file_actions", error);
    }
    posix_spawn_file_actions_t actions_;
};

}  // namespace

ProcessRun RunProcess(const std::vector<std::string>& argv, const fs::path& workDir) {
    TempFolder streams;
    const fs::path outPath = streams.Path() / "stdout";
    const fs::path errPath = streams.Path() / "stderr";
    SpawnActions actions;
    actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    actions.Open(STDOUT_FILENO, outPath, O_WRONLY | O_CREAT | O_TRUNC);
    actions.Open(STDERR_FILENO, errPath, O_WRONLY | O_CREAT | O_TRUNC);
    actions.ChangeFolder(workDir);

    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (int error = posix_spawn(&pid, args[0], actions.Get(), nullptr, args.data(), environ)) {
        Fail("posix_spawn " + argv[0], error);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) Fail("waitpid", errno);
    }

    ProcessRun run;
    run.exited = WIFEXITED(status);
    run.exitCode = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    run.out = ReadFileBytes(outPath).value_or("");
    run.err = ReadFileBytes(errPath).value_or("");
    return run;
}

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tarnwell-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp", errno);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::optional<std::string> ReadFileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}
