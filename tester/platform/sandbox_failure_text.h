// A failed step of the sandbox in the words its user reads (UTF-8): "step:
// error", the step naming its path and target, as isolate and bubblewrap
// say it: "монтирование /usr в /tmp/usr: отказано в доступе".
#pragma once

#include <string>

#include "platform/sandbox_step.h"

namespace platform {

// "" when nothing failed.
std::string SandboxFailureText(const SandboxFailure& failure);

}  // namespace platform
