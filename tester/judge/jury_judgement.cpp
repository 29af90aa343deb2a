#include "judge/jury_judgement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/settings_parser.h"
#include "engine/verdicts.h"
#include "platform/charset.h"

namespace judge {

namespace {

engine::Judgement Failed(const std::string& comment) {
    return {engine::kVerdictCheckerFailed, -1, true, comment};
}

bool StartsWith(const std::string& text, const char* prefix) {
    return prefix != nullptr && std::string_view(text).starts_with(prefix);
}

// The F of "PREFIX F ...", locale-free; false when there is none.
bool CommentPoints(const std::string& comment, const char* prefix, double& value) {
    if (!StartsWith(comment, prefix)) return false;
    const char* begin = comment.data() + std::string_view(prefix).size();
    const char* end = comment.data() + comment.size();
    auto [stop, error] = std::from_chars(begin, end, value);
    bool whole = stop == end || *stop == ' ';
    return error == std::errc() && whole;
}

// The number a score file holds, white space around it allowed.
bool FilePoints(const std::string& text, double& value) {
    size_t begin = 0, end = text.size();
    while (begin < end && engine::IsSettingsSpace(text[begin])) ++begin;
    while (end > begin && engine::IsSettingsSpace(text[end - 1])) --end;
    auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    return begin < end && error == std::errc() && stop == text.data() + end;
}

// The reason given for points that cannot be taken: the comment, else what
// the score file held.
std::string BadPoints(const engine::CheckerConvention& convention, const JuryWords& words) {
    if (!words.comment.empty() || convention.scoreFile == nullptr) return words.comment;
    return std::string(convention.scoreFile) + ": " + words.score.substr(0, 100);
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

engine::Judgement JuryJudgement(const engine::CheckerConvention& convention, const JuryWords& words,
                                int points, engine::PointsMode mode) {
    const engine::JuryExit* exit = engine::JuryExitOf(convention, words.exitCode);
    if (exit == nullptr || exit->verdict == engine::kVerdictCheckerFailed)
        return Failed(words.comment);
    const bool inFile = convention.scoreFile != nullptr;
    const bool given = inFile ? words.hasScore : StartsWith(words.comment, convention.pointsPrefix);
    if (exit->points == engine::JuryPoints::None || !given) {
        if (exit->points == engine::JuryPoints::Required) return Failed(words.comment);
        return {exit->verdict, -1, true, words.comment};
    }
    double f = 0;
    int earned = 0;
    const bool read = inFile ? FilePoints(words.score, f)
                             : CommentPoints(words.comment, convention.pointsPrefix, f);
    if (!read || !EarnedPoints(f, points, mode, earned))
        return Failed(BadPoints(convention, words));
    if (f == 0 && convention.zeroPointsWrong)
        return {engine::kVerdictWrong, -1, true, words.comment, f};
    return {exit->verdict, earned, true, words.comment, f};
}

}  // namespace judge
