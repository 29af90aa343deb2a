// The run log "Logfile.txt": one line per started program, flushed at once.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class RunLog {
  public:
    RunLog() = default;
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;
    ~RunLog() { Close(); }

    // Creates the file or empties it. False when it cannot be opened; lines
    // are then dropped.
    bool Open(const std::string& path);
    // N (width 2), wait result (11), exit code (10), error code (10), CR LF.
    void WriteLine(int number, uint32_t waitResult, uint32_t exitCode, uint32_t errorCode);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    // One line as WriteLine writes it.
    static std::string FormatLine(int number, uint32_t waitResult, uint32_t exitCode,
                                  uint32_t errorCode);

  private:
    std::FILE* file_ = nullptr;
};

// The tester's one run-log stream, constructed closed.
RunLog& TheRunLog();

inline constexpr const char* kRunLogName = "Logfile.txt";

}  // namespace engine
