// The error of the last failed file call of this thread, as the file
// operations report it (FileError and the messages built on it). Processes
// keep their own (Process::Error).
#pragma once

#include <cstdint>

namespace platform {

// errno of the last failed file call of this thread, as an unsigned number.
// Not cleared by successful calls.
uint32_t LastError();
void SetLastError(uint32_t code);

}  // namespace platform
