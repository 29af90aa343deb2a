// The exit codes by which the jury's programs (checkers, interactors) give
// their verdict, in the two conventions a task may use.
#pragma once

#include <cstdint>

#include "engine/scoring_options.h"

namespace engine {

// testlib's, as Polygon and Codeforces use them.
enum CheckerExit : uint32_t {
    kCheckerOk = 0,
    kCheckerWrongAnswer = 1,
    kCheckerPresentation = 2,
    kCheckerFailed = 3,
    kCheckerPoints = 7,
};

// A Kattis output validator's.
enum KattisExit : uint32_t {
    kKattisAccepted = 42,
    kKattisWrongAnswer = 43,
};

// What an exit code says of the contestant's answer.
enum class JurySays : int {
    Accepted = 0,  // right, or points to be read
    Rejected = 1,  // wrong answer or presentation error
    Failed = 2,    // the jury's program itself failed
};

inline JurySays JuryVerdictOf(uint32_t code, CheckerStyle style) {
    if (style == CheckerStyle::Kattis)
        return code == kKattisAccepted      ? JurySays::Accepted
               : code == kKattisWrongAnswer ? JurySays::Rejected
                                            : JurySays::Failed;
    if (code == kCheckerOk || code == kCheckerPoints) return JurySays::Accepted;
    if (code == kCheckerWrongAnswer || code == kCheckerPresentation) return JurySays::Rejected;
    return JurySays::Failed;
}

}  // namespace engine
