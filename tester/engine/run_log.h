// The run log "Logfile.txt": one line per started program, in the file as soon
// as its test ends, on the disk at the end of the run and, while it goes on, at
// most a second after it was written.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/process.h"
#include "platform/replace_file.h"

namespace engine {

class RunLog {
  public:
    using Clock = std::chrono::steady_clock;
    // The lines are synced once this much has passed since the last sync.
    static constexpr Clock::duration kSyncEvery = std::chrono::seconds(1);

    // now: the clock that paces the syncs (a test gives its own).
    explicit RunLog(Clock::time_point (*now)() = &Clock::now) : now_(now) {}
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Starts the file anew: a new empty file takes the place of the old one.
    // False when it cannot be made (the old file stays whole, Error() says
    // why); lines are then dropped.
    bool Open(const std::string& path);
    // N (width 2), wait result (11), exit code (10; none: the program still
    // ran), error code (10), CR LF, each as the file's number
    // (WaitNumber, ExitCodeNumber). False when the line could not be written
    // or synced; the file keeps its whole lines.
    bool WriteLine(int number, platform::WaitResult wait, std::optional<uint32_t> exitCode,
                   uint32_t errorCode);
    // The same line with two columns more before its end: the CPU time of
    // the program's processes (10; -1 unknown) and its wall time (10), in ms.
    bool WriteLine(int number, platform::WaitResult wait, std::optional<uint32_t> exitCode,
                   uint32_t errorCode, long long cpuMs, long long wallMs);
    // A line of text (code page 1251) after the test lines: why the run
    // stopped where nothing else says it.
    bool WriteNote(const std::string& text);
    // Puts the lines not yet synced on the disk and closes the file; false
    // when they could not be (Error() says why).
    bool Close();
    bool IsOpen() const { return file_.IsOpen(); }
    // Every line written is on the disk.
    bool Synced() const { return file_.Synced(); }
    // The kind of the last failure of Open, WriteLine or Close.
    platform::FileError Error() const { return error_; }

    // One line as WriteLine writes it.
    static std::string FormatLine(int number, platform::WaitResult wait,
                                  std::optional<uint32_t> exitCode, uint32_t errorCode);
    static std::string FormatLine(int number, platform::WaitResult wait,
                                  std::optional<uint32_t> exitCode, uint32_t errorCode,
                                  long long cpuMs, long long wallMs);

    // The file's numbers, those of the Win32 calls the log's first readers
    // knew: a wait 0 ended, 258 out of time, 4294967295 failed; an exit code
    // as it is, 259 while the program still ran (the JSON report writes the
    // same).
    static uint32_t WaitNumber(platform::WaitResult wait);
    static uint32_t ExitCodeNumber(std::optional<uint32_t> exitCode);

  private:
    bool Write(const std::string& line);

    Clock::time_point (*now_)();
    Clock::time_point lastSync_{};
    platform::FreshFile file_;
    platform::FileError error_ = platform::FileError::None;
};

inline constexpr const char* kRunLogName = "Logfile.txt";

}  // namespace engine
