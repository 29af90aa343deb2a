// One packet over a SOCK_SEQPACKET socket, with descriptors beside it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/unique_fd.h"

namespace platform::sandbox {

inline constexpr size_t kMaxPacket = 1 << 17;
inline constexpr size_t kMaxPacketFds = 4;

// Sends bytes and the descriptors fds (which stay open here). False with
// errno on failure.
bool SendPacket(int socket, const void* data, size_t size, const std::vector<int>& fds = {});

// Receives one packet into bytes and its descriptors into fds. Returns the
// byte count, 0 when the peer has closed, -1 with errno on failure.
long ReceivePacket(int socket, std::string& bytes, std::vector<UniqueFd>& fds);

// Waits until the socket has a packet or ms pass (-1: no limit). 1 ready, 0
// time passed, -1 failed.
int WaitReadable(int socket, int ms);

// A fixed-size message at the start of bytes; false when it is too short.
template <typename Message>
bool ReadMessage(const std::string& bytes, Message& message) {
    if (bytes.size() < sizeof message) return false;
    __builtin_memcpy(&message, bytes.data(), sizeof message);
    return true;
}

}  // namespace platform::sandbox
