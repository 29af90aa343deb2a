// tarnwell-run's exit status, as scripts and tarnwell-contest read it.
#pragma once

namespace console {

inline constexpr int kAllPassed = 0;   // every test of the run passed
inline constexpr int kSomeFailed = 1;  // some test did not
inline constexpr int kNotStarted = 2;  // the run could not start, or the sandbox stopped it
inline constexpr int kNotSaved = 3;    // the protocol, the JSON or the run log was not saved

}  // namespace console
