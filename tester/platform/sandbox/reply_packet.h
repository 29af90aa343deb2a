// The host's replies with the steps that failed, written and read in one
// place: the tester and the host both build it.
#pragma once

#include <string>
#include <vector>

#include "platform/sandbox/protocol.h"
#include "platform/sandbox_step.h"

namespace platform::sandbox {

// reply with steps after it (reply.steps is set from them).
std::string ReplyPacket(Reply reply, const std::vector<SandboxFailure>& steps);

enum class ReplyRead {
    Read,
    NotReply,       // too short for any reply, or its records run past its end
    OtherProtocol,  // a host of another build: its reply is not ours to read
};

// Reads a packet of ReplyPacket's; protocol holds the host's version when
// it names one (0 for a reply that ends before it, as a host before
// versions wrote).
ReplyRead ReadReply(const std::string& bytes, Reply& reply, std::vector<SandboxFailure>& steps,
                    uint32_t& protocol);

}  // namespace platform::sandbox
