// The run log "Logfile.txt": one line per started program, on the disk as
// soon as it is written.
#pragma once

#include <cstdint>
#include <string>

#include "platform/replace_file.h"

namespace engine {

class RunLog {
  public:
    RunLog() = default;
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Starts the file anew: a new empty file takes the place of the old one.
    // False when it cannot be made (the old file stays whole, Error() says
    // why); lines are then dropped.
    bool Open(const std::string& path);
    // N (width 2), wait result (11), exit code (10), error code (10), CR LF.
    // False when the line could not be written; the file keeps its whole lines.
    bool WriteLine(int number, uint32_t waitResult, uint32_t exitCode, uint32_t errorCode);
    // A line of text (code page 1251) after the test lines: why the run
    // stopped where nothing else says it.
    bool WriteNote(const std::string& text);
    void Close() { file_.Close(); }
    bool IsOpen() const { return file_.IsOpen(); }
    // The kind of the last failure of Open or WriteLine.
    platform::FileError Error() const { return error_; }

    // One line as WriteLine writes it.
    static std::string FormatLine(int number, uint32_t waitResult, uint32_t exitCode,
                                  uint32_t errorCode);

  private:
    platform::FreshFile file_;
    platform::FileError error_ = platform::FileError::None;
};

// The tester's one run-log stream, constructed closed.
RunLog& TheRunLog();

inline constexpr const char* kRunLogName = "Logfile.txt";

}  // namespace engine
