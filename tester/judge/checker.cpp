#include "judge/checker.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/texts.h"
#include "engine/verdicts.h"
#include "platform/charset.h"
#include "platform/fd_io.h"
#include "platform/process.h"

namespace judge {

namespace {

// Enough of each stream to hold the first line.
constexpr size_t kReadSize = 4096;

engine::Judgement Failed(const std::string& comment) {
    return {engine::kVerdictCheckerFailed, -1, true, comment};
}

// The share F of "points F ...", locale-free; false when there is none.
bool PointsShare(const std::string& comment, double& share) {
    static const std::string kPrefix = "points ";
    if (comment.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    const char* begin = comment.data() + kPrefix.size();
    const char* end = comment.data() + comment.size();
    auto [stop, error] = std::from_chars(begin, end, share);
    bool whole = stop == end || *stop == ' ';
    return error == std::errc() && whole && share >= 0 && share <= 1;
}

// The checker's first line: its standard error first, as testlib writes
// there, else its standard output.
std::string FirstLine(int err, int out) {
    std::string bytes;
    if (!platform::ReadStart(err, kReadSize, bytes) || CheckerComment(bytes).empty())
        platform::ReadStart(out, kReadSize, bytes);
    return CheckerComment(bytes);
}

}  // namespace

std::string CheckerComment(const std::string& bytes) {
    std::string line = bytes.substr(0, bytes.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    line = platform::Utf8ToCp1251Lossy(line);
    return line.substr(0, kCommentSize);
}

engine::Judgement CheckerJudgement(uint32_t exitCode, const std::string& comment, int points) {
    switch (exitCode) {
        case kCheckerOk:
            return {engine::kVerdictOk, -1, true, comment};
        case kCheckerWrongAnswer:
            return {engine::kVerdictWrong, -1, true, comment};
        case kCheckerPresentation:
            return {engine::kVerdictPresentation, -1, true, comment};
        case kCheckerPoints: {
            double share = 0;
            if (!PointsShare(comment, share)) return Failed(comment);
            if (share == 0) return {engine::kVerdictWrong, -1, true, comment};
            int earned = static_cast<int>(std::lround(share * points));
            return {engine::kVerdictOk, earned, true, comment};
        }
        default:
            return Failed(comment);
    }
}

engine::Judgement RunChecker(const std::string& checker, const CheckerFiles& files, uint32_t ms,
                             int points) {
    platform::UniqueFd out = platform::AnonymousFile(), err = platform::AnonymousFile();
    platform::StartOptions options;
    options.stdoutFd = out.Get();
    options.stderrFd = err.Get();
    uint32_t id = 0;
    std::vector<std::string> argv = {checker, files.input, files.output, files.answer};
    if (!out.Valid() || !err.Valid() || !platform::StartProcess(argv, "", id, options))
        return Failed(engine::Text("Программа проверки не запустилась"));
    uint32_t wait = platform::WaitProcess(id, ms);
    platform::TerminateProcessById(id);
    uint32_t code = kCheckerFailed;
    bool ended = platform::GetExitCode(id, code) && wait == platform::kWaitEnded;
    platform::CloseProcess(id);
    if (wait == platform::kWaitTimePassed)
        return Failed(engine::Text("Программа проверки не уложилась в ") + std::to_string(ms) +
                      engine::Text(" мс"));
    std::string comment = FirstLine(err.Get(), out.Get());
    return ended ? CheckerJudgement(code, comment, points) : Failed(comment);
}

}  // namespace judge
