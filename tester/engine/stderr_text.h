// What is kept of a program's standard error: its first 4 KiB, in code page
// 1251 like every text of the engine (UTF-8 converted, other bytes as they are).
#pragma once

#include <cstddef>
#include <string>

#include "platform/capture_file.h"

namespace engine {

inline constexpr size_t kKeptStderrBytes = 4096;

// The kept text of what the file caught.
std::string StderrText(const platform::CaptureFile& file);

// bytes (the head of a stream) in code page 1251. When the head was cut
// (cut: the stream went on), a UTF-8 character cut in two at its end is
// dropped before the bytes are taken for UTF-8.
std::string StderrTextOf(std::string bytes, bool cut);

}  // namespace engine
