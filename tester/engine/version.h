// The version every front end names with --version.
#pragma once

namespace engine {

inline constexpr const char* kVersion = "1.0";

}  // namespace engine
