// The process's environment variables, read here and nowhere else.
#pragma once

#include <string>

namespace platform {

// The value of the variable name; "" when it is not set.
std::string EnvironmentValue(const char* name);

// The folder for temporary files: TMPDIR when it is a full path, else /tmp,
// without trailing slashes ("/" stays "/").
std::string TemporaryFolder();

}  // namespace platform
