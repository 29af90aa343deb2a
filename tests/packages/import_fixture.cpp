#include "import_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/message_box.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits for pid; a program still running after a minute has hung and is killed.
int WaitForExit(pid_t pid) {
    auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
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

}  // namespace

ImportFolder::ImportFolder() {
    std::string pattern = (fs::temp_directory_path() / "tarnwell-import-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::create_directories(Tester());
}

ImportFolder::~ImportFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void ImportFolder::Write(const std::string& name, const std::string& bytes) const {
    fs::path path = Path(name);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void ImportFolder::WriteExecutable(const std::string& name, const std::string& bytes) const {
    Write(name, bytes);
    fs::permissions(Path(name), fs::perms::owner_all, fs::perm_options::add);
}

std::string ImportFolder::Read(const std::string& name) const { return Slurp(Path(name)); }

bool ImportFolder::Exists(const std::string& name) const { return fs::exists(Path(name)); }

int ImportFolder::Import(const std::string& package, const std::string& name, bool force,
                         packages::ImportReport* report, std::string* error) const {
    packages::ImportRequest request;
    request.package = Path(package);
    request.name = name;
    request.destination = Tester();
    request.force = force;
    packages::ImportReport ignoredReport;
    std::string ignoredError;
    return packages::ImportPackage(request, report ? *report : ignoredReport,
                                   error ? *error : ignoredError);
}

ProgramRun ImportFolder::RunImport(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {TARNWELL_IMPORT};
    argv.insert(argv.end(), args.begin(), args.end());
    return Run(argv, Tester());
}

ProgramRun ImportFolder::Run(const std::vector<std::string>& argv, const std::string& dir) const {
    std::string out = Path(".out"), err = Path(".err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::vector<std::string> copies = argv;
    std::vector<char*> args;
    args.reserve(copies.size() + 1);
    for (std::string& arg : copies) args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    int started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) throw std::runtime_error("cannot start " + argv[0]);
    ProgramRun run;
    run.status = WaitForExit(pid);
    run.out = Slurp(out);
    run.err = Slurp(err);
    return run;
}

bool SettingsReader::Read(const std::string& path) {
    m_settingsPath = path;
    return ReadSettingsFile();
}

int SettingsReader::MessageBox(engine::Prompt, const std::string& text, unsigned) {
    messages.push_back(text);
    return engine::kIdOk;
}

std::string PolygonXml(const std::string& judging, const std::string& testset,
                       const std::string& after) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n"
           "<problem revision=\"7\" short-name=\"task\">\n"
           "  <names><name language=\"english\" value=\"A &amp; B\"/></names>\n"
           "  <judging cpu-name=\"Intel\" cpu-speed=\"3600\" " +
           judging + " run-count=\"1\">\n    <testset name=\"tests\">\n" + testset +
           "\n    </testset>\n  </judging>\n" + after + "</problem>\n";
}

void WritePolygonTests(const ImportFolder& folder, const std::string& package, int count) {
    for (int k = 1; k <= count; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d", k);
        folder.Write(package + "/tests/" + name, std::to_string(k) + "\n");
        folder.Write(package + "/tests/" + name + ".a", std::to_string(k) + "\n");
    }
}
