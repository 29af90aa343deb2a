#include "console/progress_line.h"

#include <cstdlib>
#include <string>

#include "platform/environment.h"
#include "platform/paths.h"

namespace console {

namespace {
constexpr const char* kLineStart = "\r\x1b[K";  // to the line's start, erased to its end
}

ProgressLine::ProgressLine(std::FILE* stream)
    : stream_(stream), onTerminal_(platform::IsTerminal(fileno(stream))) {}

void ProgressLine::Show(std::string_view text) {
    if (!onTerminal_) return;
    std::string line = kLineStart;
    line += text;
    std::fputs(line.c_str(), stream_);
    std::fflush(stream_);
}

void ProgressLine::Clear() {
    if (!onTerminal_) return;
    std::fputs(kLineStart, stream_);
    std::fflush(stream_);
}

size_t ProgressWidth() {
    int columns = std::atoi(platform::EnvironmentValue("COLUMNS").c_str());
    return columns > 20 ? static_cast<size_t>(columns) - 1 : 99;
}

}  // namespace console
