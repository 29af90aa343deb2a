#include "engine/checker_conventions.h"

#include "engine/texts.h"
#include "engine/verdicts.h"

namespace engine {

namespace {

using enum JuryArg;

// The row of each CheckerStyle enumerator stands at its index.
constexpr CheckerConvention kConventions[] = {
    // testlib's, as Polygon and Codeforces use it: checker INPUT OUTPUT
    // ANSWER, interactor INPUT OUTPUT ANSWER writing OUTPUT for the checker;
    // its first line on standard error, quitp's "points F" with code 7.
    {
        .name = "testlib",
        .checkerArgs = {Input, Output, Answer},
        .interactorArgs = {Input, Output, Answer},
        .exits = {{0, kVerdictOk},
                  {1, kVerdictWrong},
                  {2, kVerdictPresentation},
                  {3, kVerdictCheckerFailed},
                  {7, kVerdictOk, JuryPoints::Required}},
        .pointsPrefix = "points ",
        .zeroPointsWrong = true,
    },
    // A Kattis output validator's: validator INPUT ANSWER FEEDBACK_DIR with
    // the output on its standard input, exit 42 right, 43 wrong, its comment
    // and score in files of FEEDBACK_DIR.
    {
        .name = "kattis",
        .checkerArgs = {Input, Answer, FeedbackDir},
        .interactorArgs = {Input, Answer, FeedbackDir},
        .exits = {{42, kVerdictOk, JuryPoints::Optional}, {43, kVerdictWrong}},
        .messageFile = "judgemessage.txt",
        .scoreFile = "score.txt",
    },
};

static_assert(std::string_view(kConventions[static_cast<int>(CheckerStyle::Testlib)].name) ==
              "testlib");
static_assert(std::string_view(kConventions[static_cast<int>(CheckerStyle::Kattis)].name) ==
              "kattis");
static_assert(std::string_view(kConventions[static_cast<int>(kDefaultCheckerStyle)].name) ==
              "testlib");

// "a, b или c": the names a settings file may write.
std::string ExpectedNames() {
    std::string text;
    const size_t count = std::size(kConventions);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += i + 1 == count ? Text(" или ") : ", ";
        text += kConventions[i].name;
    }
    return text;
}

}  // namespace

std::span<const CheckerConvention> CheckerConventions() { return kConventions; }

const CheckerConvention& ConventionOf(CheckerStyle style) {
    const auto index = static_cast<size_t>(style);
    return index < std::size(kConventions) ? kConventions[index]
                                           : kConventions[static_cast<int>(kDefaultCheckerStyle)];
}

const JuryExit* JuryExitOf(const CheckerConvention& convention, uint32_t code) {
    for (const JuryExit& exit : convention.exits) {
        if (exit.verdict < 0) break;
        if (exit.code == code) return &exit;
    }
    return nullptr;
}

JurySays JuryVerdictOf(const CheckerConvention& convention, uint32_t code) {
    const JuryExit* exit = JuryExitOf(convention, code);
    if (exit == nullptr || exit->verdict == kVerdictCheckerFailed) return JurySays::Failed;
    return exit->verdict == kVerdictOk ? JurySays::Accepted : JurySays::Rejected;
}

bool NamesArg(const JuryArg (&args)[kJuryArgs], JuryArg what) {
    for (JuryArg arg : args) {
        if (arg == None) return false;
        if (arg == what) return true;
    }
    return false;
}

bool WantsFeedbackDir(const CheckerConvention& convention, const JuryArg (&args)[kJuryArgs]) {
    return NamesArg(args, FeedbackDir) || convention.messageFile != nullptr ||
           convention.scoreFile != nullptr;
}

std::vector<std::string> JuryArgv(const std::string& program, const JuryArg (&args)[kJuryArgs],
                                  const JuryPaths& paths) {
    std::vector<std::string> argv = {program};
    for (JuryArg arg : args) {
        switch (arg) {
            case None:
                return argv;
            case Input:
                argv.push_back(paths.input);
                break;
            case Output:
                argv.push_back(paths.output);
                break;
            case Answer:
                argv.push_back(paths.answer);
                break;
            case FeedbackDir:
                argv.push_back(paths.feedbackDir);
                break;
        }
    }
    return argv;
}

std::string ParseCheckerStyle(std::string_view value, CheckerStyle& style) {
    for (size_t i = 0; i < std::size(kConventions); ++i) {
        if (value == kConventions[i].name) {
            style = static_cast<CheckerStyle>(i);
            return {};
        }
    }
    return ExpectedNames();
}

const char* CheckerStyleText(CheckerStyle style) { return ConventionOf(style).name; }

}  // namespace engine
