// The host's replies with their failed steps, as the tester reads them: a
// reply of another build's host is never read as one of ours, a record cut
// short is no reply, and a step reads as "step: path: error" in Russian.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/sandbox/reply_packet.h"
#include "platform/sandbox_failure_text.h"

using platform::SandboxFailure;
using platform::SandboxFailureText;
using platform::SandboxStep;
namespace sandbox = platform::sandbox;

namespace {

sandbox::ReplyRead Read(const std::string& bytes, std::vector<SandboxFailure>& steps,
                        uint32_t& protocol) {
    sandbox::Reply reply;
    return sandbox::ReadReply(bytes, reply, steps, protocol);
}

TEST(ReplyPacket, CarriesEveryStepWithItsPaths) {
    std::vector<SandboxFailure> sent = {
        {SandboxStep::Bind, EACCES, "/usr", "/tmp/usr"},
        {SandboxStep::MakeGroupFolder, EROFS, "/sys/fs/cgroup/memory/tarnwell-1-2", ""}};
    std::string packet = sandbox::ReplyPacket({sandbox::kReady, EACCES, 3, 4}, sent);
    sandbox::Reply reply;
    std::vector<SandboxFailure> steps;
    uint32_t protocol = 0;
    ASSERT_EQ(sandbox::ReadReply(packet, reply, steps, protocol), sandbox::ReplyRead::Read);
    EXPECT_EQ(protocol, sandbox::kProtocol);
    EXPECT_EQ(reply.error, EACCES);
    EXPECT_EQ(reply.features, 3u);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].step, SandboxStep::Bind);
    EXPECT_EQ(steps[0].path, "/usr");
    EXPECT_EQ(steps[0].target, "/tmp/usr");
    EXPECT_EQ(steps[1].error, EROFS);
    EXPECT_EQ(steps[1].target, "");
}

TEST(ReplyPacket, AReplyOfAnotherBuildIsNotReadAsOurs) {
    std::vector<SandboxFailure> steps;
    uint32_t protocol = 99;
    // A host before versions wrote type, error, features and limits only.
    uint32_t before[4] = {sandbox::kReady, 0, 0x7f, 0};
    std::string old(reinterpret_cast<const char*>(before), sizeof before);
    EXPECT_EQ(Read(old, steps, protocol), sandbox::ReplyRead::OtherProtocol);
    EXPECT_EQ(protocol, 0u);

    std::string later = sandbox::ReplyPacket({sandbox::kReady, 0, 0x7f, 0}, {});
    uint32_t other = sandbox::kProtocol + 1;
    std::memcpy(later.data() + offsetof(sandbox::Reply, protocol), &other, sizeof other);
    EXPECT_EQ(Read(later, steps, protocol), sandbox::ReplyRead::OtherProtocol);
    EXPECT_EQ(protocol, other);

    EXPECT_EQ(Read(std::string(8, '\0'), steps, protocol), sandbox::ReplyRead::NotReply);
}

TEST(ReplyPacket, ARecordCutShortIsNoReply) {
    std::string packet = sandbox::ReplyPacket({sandbox::kPrepared, EIO, 0, 0},
                                              {{SandboxStep::Remount, EIO, "/a", "/tmp/a"}});
    std::vector<SandboxFailure> steps;
    uint32_t protocol = 0;
    for (size_t cut : {size_t{1}, size_t{3}, sizeof(sandbox::StepRecord) + 4}) {
        EXPECT_EQ(Read(packet.substr(0, packet.size() - cut), steps, protocol),
                  sandbox::ReplyRead::NotReply)
            << "cut " << cut;
    }
}

TEST(SandboxFailureText, NamesTheStepItsPathsAndTheErrorInRussian) {
    struct Case {
        SandboxFailure failure;
        const char* text;
    };
    const Case cases[] = {
        {{SandboxStep::Bind, EACCES, "/usr", "/tmp/usr"},
         "монтирование /usr в /tmp/usr: отказано в доступе"},
        {{SandboxStep::OpenIdLock, EROFS, "/run/tarnwell/box-7", ""},
         "открытие /run/tarnwell/box-7: файловая система только для чтения"},
        // A step with a reason of its own says it, whatever the number.
        {{SandboxStep::AllIdsTaken, EAGAIN, "/run/tarnwell", ""},
         "выбор номера запуска в /run/tarnwell: все 1024 номера заняты другими запусками"},
        // Past the table, the C library's name, never its English words.
        {{SandboxStep::MakeFolder, ENOTSOCK, "/tmp/x", ""},
         "создание папки /tmp/x: ошибка ENOTSOCK"},
        {{static_cast<SandboxStep>(999), 4321, "", ""}, "шаг 999: ошибка 4321"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SandboxFailureText(c.failure), c.text);
}

}  // namespace
