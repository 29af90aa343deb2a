#include "platform/command_output.h"

#include "platform/capture_file.h"
#include "platform/exit_codes.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace platform {
namespace {

constexpr size_t kMaxOutput = 64u << 20;

}  // namespace

CommandOutput RunForOutput(const std::vector<std::string>& argv, uint32_t limitMs) {
    CommandOutput result;
    if (argv.empty()) return result;
    std::vector<std::string> words = argv;
    if (words[0].find('/') == std::string::npos) {
        std::string found = FindInPath(words[0]);
        if (found.empty()) return result.err = words[0] + ": not found on PATH", result;
        words[0] = found;
    }
    CaptureFile out, err;
    if (!out.Open() || !err.Open()) return result.err = "no temporary file", result;
    StartOptions streams;
    streams.stdoutFd = out.Fd();
    streams.stderrFd = err.Fd();
    Process process;
    if (process.StartNative(words, "", streams) != 0)
        return result.err = words[0] + ": cannot be started", result;
    result.ran = process.Wait(limitMs) == WaitResult::Ended;
    result.exitCode = process.End().exitCode;
    result.out = out.Head(kMaxOutput);
    result.err = err.Head(kMaxOutput);
    return result;
}

}  // namespace platform
