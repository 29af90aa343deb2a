#include "engine/run_log.h"

#include <cinttypes>

#include "platform/charset.h"

namespace engine {

bool RunLog::Open(const std::string& path) {
    Close();
    std::string native;
    if (!platform::Cp1251ToUtf8(path, native)) return false;
    file_ = std::fopen(native.c_str(), "wb");
    return file_ != nullptr;
}

std::string RunLog::FormatLine(int number, uint32_t waitResult, uint32_t exitCode,
                               uint32_t errorCode) {
    char line[64];
    std::snprintf(line, sizeof line, "%2d%11" PRIu32 "%10" PRIu32 "%10" PRIu32 "\r\n", number,
                  waitResult, exitCode, errorCode);
    return line;
}

void RunLog::WriteLine(int number, uint32_t waitResult, uint32_t exitCode, uint32_t errorCode) {
    if (file_ == nullptr) return;
    std::string line = FormatLine(number, waitResult, exitCode, errorCode);
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

void RunLog::Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

RunLog& TheRunLog() {
    static RunLog log;
    return log;
}

}  // namespace engine
