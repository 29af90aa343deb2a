#include "platform/sandbox/host_link.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <string>
#include <vector>

#include "platform/exit_codes.h"
#include "platform/sandbox/packets.h"
#include "platform/sandbox/protocol.h"

namespace platform::sandbox {

void HostLink::HostGone() {
    socket_.Reset();
    lost_ = true;
}

void HostLink::Begin(uint32_t id) {
    id_ = id;
    taken_ = ended_ = killed_ = false;
    exitCode_ = 0;
    usage_ = ProcessUsage{};
}

void HostLink::Take(const std::string& packet) {
    EndReport report;
    if (!ReadMessage(packet, report)) return;
    if (report.type == kEnded || report.type == kKilled) {
        ended_ = true;
        exitCode_ = report.exitCode;
        usage_.memoryExceeded = (report.flags & kEndMemoryExceeded) != 0;
        usage_.outputExceeded = (report.flags & kEndOutputExceeded) != 0;
        usage_.cpuExceeded = (report.flags & kEndCpuExceeded) != 0;
        if (report.usageKnown != 0) {
            usage_.known = true;
            usage_.maxRssKb = report.maxRssKb;
            usage_.userUs = report.userUs;
            usage_.systemUs = report.systemUs;
        }
    }
    if (report.type == kKilled) killed_ = true;
    // What the test used is not known: the run stops as for a host gone
    // (the host ends the run once its socket closes).
    if ((report.flags & kEndWatchFailed) != 0) {
        usage_.known = false;
        HostGone();
    }
}

// Takes the next packet within ms; false when none came or the host is gone.
bool HostLink::Receive(int ms) {
    if (WaitReadable(socket_.Get(), ms) != 1) return false;
    std::string bytes;
    std::vector<UniqueFd> fds;
    long n = ReceivePacket(socket_.Get(), bytes, fds);
    if (n <= 0) {
        // The host died, and with its namespace everything of the run.
        ended_ = killed_ = true;
        exitCode_ = ExitCodeOfSignal(SIGKILL);
        HostGone();
        return false;
    }
    Take(bytes);
    return true;
}

WaitResult HostLink::Wait(uint32_t ms) {
    using Clock = std::chrono::steady_clock;
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (ended_) return WaitResult::Ended;
        if (!IsOpen()) return WaitResult::Failed;
        int left = -1;
        if (ms != kWaitInfinite) {
            auto rest = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
            left = static_cast<int>(std::clamp<long long>(rest, 0, INT_MAX));
        }
        if (!Receive(left) && left == 0) return ended_ ? WaitResult::Ended : WaitResult::TimePassed;
    }
}

std::optional<uint32_t> HostLink::ExitCode() {
    while (!ended_ && IsOpen() && Receive(0)) {
    }
    if (!ended_) return std::nullopt;
    return exitCode_;
}

void HostLink::Terminate() {
    if (killed_) return;  // the host ended the test with its first process
    KillRequest kill;
    if (IsOpen() && SendPacket(socket_.Get(), &kill, sizeof kill)) {
        while (!killed_ && Receive(-1)) {
        }
    }
    if (!killed_) {  // the host is gone: so is every process of the run
        killed_ = ended_ = true;
        exitCode_ = ExitCodeOfSignal(SIGKILL);
    }
}

bool HostLink::End(uint32_t id, uint32_t& exitCode, ProcessUsage& usage) {
    // Only the program of this link's last start can hold an id of it.
    if (id != id_) return exitCode = ExitCodeOfSignal(SIGKILL), false;
    const bool now = !taken_;
    if (now) Terminate();
    taken_ = true;
    exitCode = exitCode_;
    usage = usage_;
    return now;
}

void HostLink::EndRunning() {
    if (!Busy()) return;
    Terminate();
    taken_ = true;
}

}  // namespace platform::sandbox
