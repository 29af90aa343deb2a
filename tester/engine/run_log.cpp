#include "engine/run_log.h"

#include <cinttypes>
#include <cstdio>

namespace engine {

bool RunLog::Open(const std::string& path) {
    error_ = file_.Create(path);
    return error_ == platform::FileError::None;
}

std::string RunLog::FormatLine(int number, uint32_t waitResult, uint32_t exitCode,
                               uint32_t errorCode) {
    char line[64];
    std::snprintf(line, sizeof line, "%2d%11" PRIu32 "%10" PRIu32 "%10" PRIu32 "\r\n", number,
                  waitResult, exitCode, errorCode);
    return line;
}

bool RunLog::WriteLine(int number, uint32_t waitResult, uint32_t exitCode, uint32_t errorCode) {
    if (!file_.IsOpen()) return false;
    error_ = file_.Append(FormatLine(number, waitResult, exitCode, errorCode));
    return error_ == platform::FileError::None;
}

bool RunLog::WriteNote(const std::string& text) {
    if (!file_.IsOpen()) return false;
    error_ = file_.Append(text + "\r\n");
    return error_ == platform::FileError::None;
}

RunLog& TheRunLog() {
    static RunLog log;
    return log;
}

}  // namespace engine
