#include "engine/box_run.h"

#include <algorithm>
#include <chrono>

#include "platform/charset.h"
#include "platform/errno_words.h"
#include "platform/exit_codes.h"
#include "platform/sandbox_failure_text.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(Clock::now().time_since_epoch()).count();
}

std::string Seconds(uint32_t ms) {
    std::string text = std::to_string(ms / 1000);
    if (ms % 1000 != 0) {
        std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
        while (fraction.back() == '0') fraction.pop_back();
        text += "." + fraction;
    }
    return text + " с";
}

}  // namespace

long long BoxRunEnd::CpuMs() const {
    if (!usage.known) return -1;
    return static_cast<long long>(usage.userUs + usage.systemUs) / 1000;
}

bool BoxRunEnd::OutOfTime() const {
    return started && !stopped && (!inTime || usage.cpuExceeded) && !usage.memoryExceeded &&
           !usage.outputExceeded;
}

std::string BoxRunEnd::Described(uint32_t timeMs) const {
    if (!started)
        return notStarted.empty() ? "запуск не удался" : "запуск не удался: " + notStarted;
    if (stopped) return "остановлено";
    if (usage.memoryExceeded) return "превышено ограничение памяти";
    if (usage.outputExceeded) return "превышено ограничение вывода";
    if (usage.cpuExceeded) return "процессорное время больше " + Seconds(timeMs);
    if (!inTime) return "превышено время " + Seconds(timeMs);
    if (int signal = platform::SignalOfExitCode(exitCode); signal != 0)
        return "завершение по сигналу " + std::to_string(signal);
    return "код завершения " + std::to_string(exitCode);
}

platform::WaitResult WaitInSlices(platform::Process& program, uint32_t ms, const WaitHooks& hooks,
                                  bool* stopped) {
    const bool endless = ms == platform::kWaitInfinite;
    const long long sliceMs = std::max<uint32_t>(hooks.sliceMs, 1);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (hooks.stop && hooks.stop()) {
            if (stopped != nullptr) *stopped = true;
            return platform::WaitResult::TimePassed;
        }
        const long long left =
            endless ? sliceMs
                    : std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const auto slice = static_cast<uint32_t>(std::clamp(left, 0ll, sliceMs));
        const platform::WaitResult wait =
            hooks.slice ? hooks.slice(program, slice) : program.Wait(slice);
        if (wait != platform::WaitResult::TimePassed || (!endless && left <= sliceMs)) return wait;
    }
}

platform::SandboxOpen BoxRun::Open(int folderFd, const std::string& folder,
                                   const std::vector<std::string>& readable,
                                   const std::string& interpreter,
                                   const platform::SandboxLimits& limits) {
    Close();
    platform::SandboxOpen result = sandbox_.Open(folderFd, folder, readable, interpreter, limits);
    sandboxed_ = result == platform::SandboxOpen::Ok;
    return result;
}

bool BoxRun::OpenNative(const std::string& folder, const std::vector<std::string>& readable,
                        const platform::SandboxLimits& limits, std::string& error) {
    std::string path;
    std::vector<std::string> named;
    if (!platform::Utf8ToCp1251(folder, path) || !platform::Utf8ToCp1251All(readable, named)) {
        error = "в имени файла для песочницы есть знак, которого нет в кодовой странице 1251: " +
                folder;
        return false;
    }
    platform::UniqueFd work = platform::OpenFolder(path);
    if (!work.Valid()) {
        error = "не удалось открыть папку " + folder;
        return false;
    }
    switch (Open(work.Get(), path, named, "", limits)) {
        case platform::SandboxOpen::Ok:
            return true;
        case platform::SandboxOpen::NoFileIsolation:
            error = "в ядре нет Landlock: программы нельзя запустить в песочнице";
            return false;
        default:
            error = "не удалось создать песочницу (tarnwell-sandbox)";
            if (std::string step = platform::SandboxFailureText(sandbox_.Failure()); !step.empty())
                error += ": " + step;
            return false;
    }
}

void BoxRun::OpenPlain(const std::string& folder, uint64_t memoryBytes) {
    Close();
    plainFolder_ = folder;
    plainMemory_ = memoryBytes;
}

int BoxRun::Start(const std::vector<std::string>& argv, platform::Process& process,
                  const platform::StartOptions& options) {
    startedAt_ = NowMs();
    notStarted_.clear();
    int error = 0;
    if (sandboxed_) {
        error = process.StartIn(sandbox_, argv, options);
        if (error != 0) notStarted_ = platform::SandboxFailureText(sandbox_.Failure());
    } else {
        platform::StartOptions plain = options;
        plain.memoryBytes = plainMemory_;
        error = process.Start(argv, plainFolder_, plain);
    }
    if (error != 0 && notStarted_.empty()) notStarted_ = platform::ErrnoWords(error);
    return error;
}

BoxRunEnd BoxRun::Finish(uint32_t wallMs, const WaitHooks& hooks) {
    BoxRunEnd end;
    end.started = true;
    const platform::WaitResult wait = WaitInSlices(program_, wallMs, hooks, &end.stopped);
    end.inTime = wait == platform::WaitResult::Ended;
    end.wallMs = NowMs() - startedAt_;
    const platform::ProcessEnd& ended = program_.End();
    end.exitCode = ended.exitCode;
    end.usage = ended.usage;
    if (end.usage.cpuExceeded) end.inTime = false;
    program_.Close();
    return end;
}

BoxRunEnd BoxRun::Run(const std::vector<std::string>& argv, const platform::StartOptions& options,
                      uint32_t wallMs, const WaitHooks& hooks) {
    if (Start(argv, options) != 0) {
        BoxRunEnd end;
        end.notStarted = notStarted_;
        return end;
    }
    return Finish(wallMs, hooks);
}

BoxRunEnd BoxRun::RunNative(const std::vector<std::string>& argv,
                            const platform::StartOptions& options, uint32_t wallMs,
                            const WaitHooks& hooks) {
    std::vector<std::string> args;
    if (!platform::Utf8ToCp1251All(argv, args)) {
        BoxRunEnd end;
        end.notStarted = "в команде есть знак, которого нет в кодовой странице 1251";
        return end;
    }
    return Run(args, options, wallMs, hooks);
}

bool BoxRun::Close() {
    program_.Close();
    bool back = sandbox_.Close();
    sandboxed_ = false;
    return back;
}

}  // namespace engine
