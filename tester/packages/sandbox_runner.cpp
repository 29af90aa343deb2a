#include "packages/sandbox_runner.h"

#include <chrono>
#include <fstream>

#include "platform/charset.h"
#include "platform/errno_words.h"
#include "platform/exit_codes.h"
#include "platform/process.h"
#include "platform/sandbox_failure_text.h"
#include "platform/utf8_files.h"

namespace packages {

namespace {

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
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

std::string RunOutcome::Described(uint32_t timeMs) const {
    if (!started)
        return notStarted.empty() ? "запуск не удался" : "запуск не удался: " + notStarted;
    if (memoryExceeded) return "превышено ограничение памяти";
    if (outputExceeded) return "превышено ограничение вывода";
    if (cpuExceeded) return "процессорное время больше " + Seconds(timeMs);
    if (!inTime) return "превышено время " + Seconds(timeMs);
    if (int signal = platform::SignalOfExitCode(exitCode); signal != 0)
        return "завершение по сигналу " + std::to_string(signal);
    return "код завершения " + std::to_string(exitCode);
}

bool SandboxRunner::Open(const std::string& folder, const std::vector<std::string>& readable,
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
    switch (sandbox_.Open(work.Get(), path, named, "", limits)) {
        case platform::SandboxOpen::Ok:
            return true;
        case platform::SandboxOpen::NoFileIsolation:
            error = "в ядре нет Landlock: программы пакета нельзя запустить в песочнице";
            return false;
        default: {
            error = "не удалось создать песочницу для программ пакета (tarnwell-sandbox)";
            std::string step = platform::SandboxFailureText(sandbox_.Failure());
            if (!step.empty()) error += ": " + step;
            return false;
        }
    }
}

bool SandboxRunner::Start(const std::vector<std::string>& argv, int stdinFd, int stdoutFd,
                          int stderrFd, uint32_t cpuLimitMs) {
    std::vector<std::string> args;
    notStarted_.clear();
    if (!platform::Utf8ToCp1251All(argv, args)) {
        notStarted_ = "в команде есть знак, которого нет в кодовой странице 1251";
        return false;
    }
    startedAt_ = NowMs();
    platform::StartOptions streams;
    streams.stdinFd = stdinFd;
    streams.stdoutFd = stdoutFd;
    streams.stderrFd = stderrFd;
    streams.cpuLimitMs = cpuLimitMs;
    int error = process_.StartIn(sandbox_, args, streams);
    if (error == 0) return true;
    notStarted_ = platform::SandboxFailureText(sandbox_.Failure());
    if (notStarted_.empty()) notStarted_ = platform::ErrnoWords(error);
    return false;
}

RunOutcome SandboxRunner::NotStarted() const {
    RunOutcome outcome;
    outcome.notStarted = notStarted_;
    return outcome;
}

RunOutcome SandboxRunner::Finish(uint32_t timeMs) {
    RunOutcome outcome;
    outcome.started = true;
    outcome.inTime = process_.Wait(timeMs) == platform::WaitResult::Ended;
    outcome.wallMs = NowMs() - startedAt_;
    const platform::ProcessEnd& end = process_.End();
    outcome.exitCode = end.exitCode;
    const platform::ProcessUsage& usage = end.usage;
    if (usage.known) outcome.cpuMs = static_cast<long long>(usage.userUs + usage.systemUs) / 1000;
    outcome.memoryExceeded = usage.memoryExceeded;
    outcome.outputExceeded = usage.outputExceeded;
    outcome.cpuExceeded = usage.cpuExceeded;
    if (outcome.cpuExceeded) outcome.inTime = false;
    process_.Close();
    return outcome;
}

RunOutcome SandboxRunner::Run(const std::vector<std::string>& argv, int stdinFd, int stdoutFd,
                              int stderrFd, uint32_t timeMs, uint32_t cpuLimitMs) {
    if (!Start(argv, stdinFd, stdoutFd, stderrFd, cpuLimitMs)) return NotStarted();
    return Finish(timeMs);
}

platform::UniqueFd OpenForWriting(const std::string& path) {
    return platform::CreateForWriting(path);
}

platform::UniqueFd OpenForReading(const std::string& path) {
    return platform::OpenForReading(path);
}

std::string MessagesHead(const std::string& path, size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    text.resize(static_cast<size_t>(in.gcount()));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace packages
