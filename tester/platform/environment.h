// The process's environment variables, read here and nowhere else.
#pragma once

#include <string>

namespace platform {

// The value of the variable name; "" when it is not set.
std::string EnvironmentValue(const char* name);

}  // namespace platform
