// Which Sandbox gave a process id. Sandbox ids lie above every id the kernel
// hands out (at most 2^22), so they never meet a real process id.
#pragma once

#include <cstdint>

namespace platform {
class Sandbox;
}

namespace platform::sandbox {

inline constexpr uint32_t kIdBase = 0x40000000u;

inline bool IsSandboxId(uint32_t id) { return id >= kIdBase && id != 0xFFFFFFFFu; }

// A new id for sandbox's next program, and the end of it.
uint32_t Register(Sandbox* sandbox);
void Unregister(uint32_t id);
// The sandbox of id, or nullptr.
Sandbox* Find(uint32_t id);

}  // namespace platform::sandbox
