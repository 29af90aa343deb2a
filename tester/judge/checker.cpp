#include "judge/checker.h"

#include <algorithm>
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

// The F of "points F ...", locale-free; false when there is none.
bool PointsValue(const std::string& comment, double& value) {
    static const std::string kPrefix = "points ";
    if (comment.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    const char* begin = comment.data() + kPrefix.size();
    const char* end = comment.data() + comment.size();
    auto [stop, error] = std::from_chars(begin, end, value);
    bool whole = stop == end || *stop == ' ';
    return error == std::errc() && whole;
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

bool EarnedPoints(double f, int points, engine::PointsMode mode, int& earned) {
    if (!std::isfinite(f) || f < 0) return false;
    if (mode != engine::PointsMode::Absolute) {
        const double whole = mode == engine::PointsMode::Percent ? 100 : 1;
        if (f > whole) return false;
        earned = static_cast<int>(std::lround(f / whole * points));
    } else {
        earned = static_cast<int>(std::lround(std::min(f, static_cast<double>(points))));
    }
    return true;
}

engine::Judgement CheckerJudgement(uint32_t exitCode, const std::string& comment, int points,
                                   engine::PointsMode mode) {
    switch (exitCode) {
        case kCheckerOk:
            return {engine::kVerdictOk, -1, true, comment};
        case kCheckerWrongAnswer:
            return {engine::kVerdictWrong, -1, true, comment};
        case kCheckerPresentation:
            return {engine::kVerdictPresentation, -1, true, comment};
        case kCheckerPoints: {
            double f = 0;
            int earned = 0;
            if (!PointsValue(comment, f) || !EarnedPoints(f, points, mode, earned))
                return Failed(comment);
            if (f == 0) return {engine::kVerdictWrong, -1, true, comment, f};
            return {engine::kVerdictOk, earned, true, comment, f};
        }
        default:
            return Failed(comment);
    }
}

JuryRun RunJuryProgram(const std::vector<std::string>& argv, int stdinFd, uint32_t ms,
                       std::string& comment) {
    JuryRun run;
    platform::UniqueFd out = platform::AnonymousFile(), err = platform::AnonymousFile();
    platform::StartOptions options;
    options.stdinFd = stdinFd;
    options.stdoutFd = out.Get();
    options.stderrFd = err.Get();
    platform::Process checker;
    if (!out.Valid() || !err.Valid() || checker.Start(argv, "", options) != 0) {
        run.failure = Failed(engine::Text("Программа проверки не запустилась"));
        return run;
    }
    platform::WaitResult wait = checker.Wait(ms);
    run.exitCode = checker.End().exitCode;
    run.ended = wait == platform::WaitResult::Ended;
    if (wait == platform::WaitResult::TimePassed) {
        run.ended = false;
        run.failure = Failed(engine::Text("Программа проверки не уложилась в ") +
                             std::to_string(ms) + engine::Text(" мс"));
        return run;
    }
    comment = FirstLine(err.Get(), out.Get());
    if (!run.ended) run.failure = Failed(comment);
    return run;
}

engine::Judgement RunChecker(const std::string& checker, const CheckerFiles& files, uint32_t ms,
                             int points, engine::PointsMode mode) {
    std::string comment;
    JuryRun run =
        RunJuryProgram({checker, files.input, files.output, files.answer}, -1, ms, comment);
    return run.ended ? CheckerJudgement(run.exitCode, comment, points, mode) : run.failure;
}

}  // namespace judge
