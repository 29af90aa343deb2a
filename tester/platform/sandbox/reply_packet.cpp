#include "platform/sandbox/reply_packet.h"

#include <cstddef>
#include <cstring>

namespace platform::sandbox {
namespace {

// The fields every host's reply had, before it said its protocol.
constexpr size_t kFirstReplyBytes = offsetof(Reply, protocol);

template <typename Fixed>
void AppendFixed(std::string& packet, const Fixed& fixed) {
    packet.append(reinterpret_cast<const char*>(&fixed), sizeof fixed);
}

}  // namespace

std::string ReplyPacket(Reply reply, const std::vector<SandboxFailure>& steps) {
    reply.protocol = kProtocol;
    reply.steps = static_cast<uint32_t>(steps.size());
    std::string packet;
    AppendFixed(packet, reply);
    for (const SandboxFailure& step : steps) {
        StepRecord record{static_cast<uint32_t>(step.step), step.error,
                          static_cast<uint32_t>(step.path.size()),
                          static_cast<uint32_t>(step.target.size())};
        AppendFixed(packet, record);
        packet += step.path;
        packet += step.target;
    }
    return packet;
}

ReplyRead ReadReply(const std::string& bytes, Reply& reply, std::vector<SandboxFailure>& steps,
                    uint32_t& protocol) {
    steps.clear();
    protocol = 0;
    if (bytes.size() < kFirstReplyBytes) return ReplyRead::NotReply;
    if (bytes.size() < sizeof reply) return ReplyRead::OtherProtocol;
    std::memcpy(&reply, bytes.data(), sizeof reply);
    protocol = reply.protocol;
    if (reply.protocol != kProtocol) return ReplyRead::OtherProtocol;
    size_t at = sizeof reply;
    for (uint32_t i = 0; i < reply.steps; ++i) {
        StepRecord record;
        if (bytes.size() - at < sizeof record) return ReplyRead::NotReply;
        std::memcpy(&record, bytes.data() + at, sizeof record);
        at += sizeof record;
        size_t length = size_t{record.pathBytes} + record.targetBytes;
        if (bytes.size() - at < length) return ReplyRead::NotReply;
        SandboxFailure step{static_cast<SandboxStep>(record.step), record.error,
                            bytes.substr(at, record.pathBytes),
                            bytes.substr(at + record.pathBytes, record.targetBytes)};
        steps.push_back(std::move(step));
        at += length;
    }
    return ReplyRead::Read;
}

}  // namespace platform::sandbox
