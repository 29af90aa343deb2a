// tarnwell-contest's exit status.
#pragma once

#include "platform/exit_codes.h"

namespace contest {

inline constexpr int kAllGraded = 0;   // every job graded
inline constexpr int kSomeFailed = 1;  // some job could not be, or a submission has no language
inline constexpr int kNotStarted = 2;  // nothing could start
// Stopped by the user (Ctrl+C): 128 + SIGINT, as a shell tells it.
inline constexpr int kStopped = static_cast<int>(platform::kStoppedByInterrupt);

}  // namespace contest
