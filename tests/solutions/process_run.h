// Running a program as a child process for the tests: no shell, standard
// input on /dev/null, standard output and error captured.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ProcessRun {
    bool exited = false;  // ended by exit rather than by a signal
    int exitCode = -1;    // the exit code, or the signal number when not exited
    std::string out;      // what it wrote to standard output
    std::string err;      // what it wrote to standard error
};

// Runs argv[0] with the arguments argv in the folder workDir and waits for it.
ProcessRun RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& workDir);

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
