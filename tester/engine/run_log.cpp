#include "engine/run_log.h"

#include <cinttypes>
#include <cstdio>

namespace engine {

bool RunLog::Open(const std::string& path) {
    error_ = file_.Create(path);
    lastSync_ = now_();  // the new empty file is on the disk already
    return error_ == platform::FileError::None;
}

uint32_t RunLog::WaitNumber(platform::WaitResult wait) {
    switch (wait) {
        case platform::WaitResult::Ended:
            return 0;
        case platform::WaitResult::TimePassed:
            return 258;  // WAIT_TIMEOUT
        default:
            return 0xFFFFFFFFu;  // WAIT_FAILED
    }
}

uint32_t RunLog::ExitCodeNumber(std::optional<uint32_t> exitCode) {
    return exitCode.value_or(259);  // STILL_ACTIVE
}

std::string RunLog::FormatLine(int number, platform::WaitResult wait,
                               std::optional<uint32_t> exitCode, uint32_t errorCode) {
    char line[64];
    std::snprintf(line, sizeof line, "%2d%11" PRIu32 "%10" PRIu32 "%10" PRIu32 "\r\n", number,
                  WaitNumber(wait), ExitCodeNumber(exitCode), errorCode);
    return line;
}

// The times come after the four columns of the old form, so that a reader
// of that form finds its columns where they always were.
std::string RunLog::FormatLine(int number, platform::WaitResult wait,
                               std::optional<uint32_t> exitCode, uint32_t errorCode,
                               long long cpuMs, long long wallMs) {
    std::string line = FormatLine(number, wait, exitCode, errorCode);
    char times[48];
    std::snprintf(times, sizeof times, "%10lld%10lld", cpuMs < 0 ? -1ll : cpuMs, wallMs);
    return line.insert(line.size() - 2, times);
}

bool RunLog::WriteLine(int number, platform::WaitResult wait, std::optional<uint32_t> exitCode,
                       uint32_t errorCode) {
    return Write(FormatLine(number, wait, exitCode, errorCode));
}

bool RunLog::WriteLine(int number, platform::WaitResult wait, std::optional<uint32_t> exitCode,
                       uint32_t errorCode, long long cpuMs, long long wallMs) {
    return Write(FormatLine(number, wait, exitCode, errorCode, cpuMs, wallMs));
}

// A sync costs milliseconds on a real disk, as much as a short test: one a
// second at most keeps it out of a run's time.
bool RunLog::Write(const std::string& line) {
    if (!file_.IsOpen()) return false;
    error_ = file_.Append(line);
    if (error_ != platform::FileError::None) return false;
    const Clock::time_point now = now_();
    if (now - lastSync_ < kSyncEvery) return true;
    lastSync_ = now;
    error_ = file_.Sync();
    return error_ == platform::FileError::None;
}

bool RunLog::Close() {
    if (!file_.IsOpen()) return true;
    error_ = file_.Close();
    return error_ == platform::FileError::None;
}

bool RunLog::WriteNote(const std::string& text) {
    if (!file_.IsOpen()) return false;
    error_ = file_.Append(text + "\r\n");
    return error_ == platform::FileError::None;
}

}  // namespace engine
