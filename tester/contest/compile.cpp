#include "contest/compile.h"

#include <algorithm>

#include "platform/charset.h"
#include "platform/errno_words.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/sandbox.h"
#include "platform/sandbox_failure_text.h"
#include "platform/stop_request.h"
#include "platform/utf8_files.h"

namespace contest {
namespace {

constexpr uint32_t kSliceMs = 50;

// Waits for the compiler in slices, so that a stop request is seen at once.
// True when it ended within the limit.
bool WaitWithin(platform::Process& compiler, uint32_t limitMs, bool& stopped) {
    for (uint32_t waited = 0; waited < limitMs; waited += kSliceMs) {
        if (platform::StopRequest() != 0) return stopped = true, false;
        uint32_t slice = std::min(kSliceMs, limitMs - waited);
        platform::WaitResult wait = compiler.Wait(slice);
        if (wait == platform::WaitResult::Ended) return true;
        if (wait == platform::WaitResult::Failed) return false;
    }
    return false;
}

// Why the compiler did not start: the sandbox's step that failed, else the
// error of its start.
std::string CannotStart(int error, const platform::Sandbox* sandbox = nullptr) {
    std::string step = sandbox != nullptr ? platform::SandboxFailureText(sandbox->Failure()) : "";
    return "не удалось запустить компилятор: " +
           (step.empty() ? platform::ErrnoWords(error) : step);
}

std::vector<std::string> CompileCommand(const CompileRequest& request) {
    Placeholders values;
    values.source = request.source;
    values.binary = request.binary;
    values.folder = request.buildFolder;
    values.className = request.className;
    return Expand(request.language->compile, values);
}

bool StartCompiler(const CompileRequest& request, platform::Sandbox& sandbox,
                   const std::vector<std::string>& argv, platform::Process& compiler,
                   std::string& note) {
    const Language& language = *request.language;
    std::string folder;
    std::vector<std::string> readable;
    if (!platform::Utf8ToCp1251(request.buildFolder, folder) ||
        !platform::Utf8ToCp1251All(language.readable, readable)) {
        note =
            "в имени папки сборки или файла, который читает компилятор, есть знак, которого "
            "нет в кодовой странице 1251";
        return false;
    }
    platform::StartOptions streams;
    streams.stdoutFd = streams.stderrFd = request.messagesFd;
    if (!request.sandbox) {
        if (int error = compiler.StartNative(CompileCommand(request), request.buildFolder, streams))
            return note = CannotStart(error), false;
        return true;
    }
    platform::UniqueFd work = platform::OpenFolder(folder);
    platform::SandboxLimits limits;
    limits.addressSpaceBytes = static_cast<uint64_t>(language.compileMemoryMb) << 20;
    // The compiler writes a copy of the build folder in the box's memory,
    // within the output limit; what it made comes back when it is closed.
    limits.keepWorkInBox = true;
    if (!work.Valid() ||
        sandbox.Open(work.Get(), folder, readable, argv[0], limits) != platform::SandboxOpen::Ok) {
        note = "не удалось создать песочницу для компилятора (tarnwell-sandbox, Landlock)";
        // The host's step that failed, where it named one.
        std::string step = platform::SandboxFailureText(sandbox.Failure());
        if (!step.empty()) note += ": " + step;
        return false;
    }
    if (int error = compiler.StartIn(sandbox, argv, streams))
        return note = CannotStart(error, &sandbox), false;
    return true;
}

}  // namespace

CompileOutcome Compile(const CompileRequest& request, std::string& note) {
    const Language& language = *request.language;
    std::vector<std::string> argv;
    if (!platform::Utf8ToCp1251All(CompileCommand(request), argv)) {
        note = "в команде компиляции есть знак, которого нет в кодовой странице 1251";
        return CompileOutcome::NotStarted;
    }
    platform::Sandbox sandbox;
    platform::Process compiler;
    if (!StartCompiler(request, sandbox, argv, compiler, note)) return CompileOutcome::NotStarted;
    bool stopped = false;
    bool ended =
        WaitWithin(compiler, static_cast<uint32_t>(language.compileSeconds) * 1000u, stopped);
    uint32_t code = compiler.End().exitCode;
    sandbox.Close();
    if (stopped) return CompileOutcome::Stopped;
    if (!ended) {
        note = "компилятор работал дольше " + std::to_string(language.compileSeconds) + " с";
        return CompileOutcome::TimedOut;
    }
    if (code != 0) {
        note = "компилятор завершился с кодом " + std::to_string(code);
        return CompileOutcome::Failed;
    }
    bool needsBinary = UsesBinary(language.run);
    std::string binary;
    if (needsBinary &&
        (!platform::Utf8ToCp1251(request.buildFolder + "/" + request.binary, binary) ||
         !platform::IsRegularFile(binary))) {
        note = "компилятор не создал программу";
        return CompileOutcome::Failed;
    }
    return CompileOutcome::Compiled;
}

}  // namespace contest
