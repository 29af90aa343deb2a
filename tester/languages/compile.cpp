#include "languages/compile.h"

#include "engine/box_run.h"
#include "platform/charset.h"
#include "platform/files.h"
#include "platform/sandbox_failure_text.h"
#include "platform/stop_request.h"

namespace languages {
namespace {

constexpr uint32_t kSliceMs = 50;

// Why the compiler did not start: the sandbox's step that failed, else the
// error of its start.
std::string CannotStart(const engine::BoxRun& box) {
    return "не удалось запустить компилятор: " + box.NotStarted();
}

// "-std=gnu++20" with the standard asked for; other words as they are.
std::string WithStandard(const std::string& word, const std::string& standard) {
    for (const char* flag : {"-std=gnu++", "-std=c++"}) {
        const std::string prefix(flag);
        if (word.rfind(prefix, 0) == 0) return prefix + standard;
    }
    return word;
}

bool OpenBox(const CompileRequest& request, const std::string& folder,
             const std::vector<std::string>& readable, const std::string& compiler,
             engine::BoxRun& box, std::string& note) {
    if (!request.sandbox) {
        box.OpenPlain(folder, 0);
        return true;
    }
    platform::UniqueFd work = platform::OpenFolder(folder);
    platform::SandboxLimits limits;
    limits.addressSpaceBytes = static_cast<uint64_t>(request.language->compileMemoryMb) << 20;
    // The compiler writes a copy of the build folder in the box's memory,
    // within the output limit; what it made comes back when it is closed.
    limits.keepWorkInBox = true;
    if (work.Valid() &&
        box.Open(work.Get(), folder, readable, compiler, limits) == platform::SandboxOpen::Ok)
        return true;
    note = "не удалось создать песочницу для компилятора (tarnwell-sandbox, Landlock)";
    // The host's step that failed, where it named one.
    std::string step = platform::SandboxFailureText(box.Box().Failure());
    if (!step.empty()) note += ": " + step;
    return false;
}

}  // namespace

std::vector<std::string> CompileCommand(const CompileRequest& request) {
    Placeholders values;
    values.source = request.source;
    values.moreSources = request.moreSources;
    values.binary = request.binary;
    values.folder = request.buildFolder;
    values.className = request.className;
    std::vector<std::string> argv = Expand(request.language->compile, values);
    if (!request.cppStandard.empty())
        for (std::string& word : argv) word = WithStandard(word, request.cppStandard);
    return argv;
}

CompileOutcome Compile(const CompileRequest& request, std::string& note, engine::BoxRunEnd* ended) {
    const Language& language = *request.language;
    std::vector<std::string> argv, readable;
    std::string folder;
    if (!platform::Utf8ToCp1251All(CompileCommand(request), argv)) {
        note = "в команде компиляции есть знак, которого нет в кодовой странице 1251";
        return CompileOutcome::NotStarted;
    }
    if (!platform::Utf8ToCp1251(request.buildFolder, folder) ||
        !platform::Utf8ToCp1251All(language.readable, readable)) {
        note =
            "в имени папки сборки или файла, который читает компилятор, есть знак, которого "
            "нет в кодовой странице 1251";
        return CompileOutcome::NotStarted;
    }
    engine::BoxRun box;
    if (!OpenBox(request, folder, readable, argv[0], box, note)) return CompileOutcome::NotStarted;
    platform::StartOptions streams;
    streams.stdoutFd = streams.stderrFd = request.messagesFd;
    if (box.Start(argv, streams) != 0) {
        note = CannotStart(box);
        return CompileOutcome::NotStarted;
    }
    engine::WaitHooks hooks;
    hooks.sliceMs = kSliceMs;
    hooks.stop = [] { return platform::StopRequest() != 0; };
    const engine::BoxRunEnd end =
        box.Finish(static_cast<uint32_t>(language.compileSeconds) * 1000u, hooks);
    box.Close();
    if (ended != nullptr) *ended = end;
    if (end.stopped) return CompileOutcome::Stopped;
    if (!end.inTime) {
        note = "компилятор работал дольше " + std::to_string(language.compileSeconds) + " с";
        return CompileOutcome::TimedOut;
    }
    if (end.exitCode != 0) {
        note = "компилятор завершился с кодом " + std::to_string(end.exitCode);
        return CompileOutcome::Failed;
    }
    std::string binary;
    if (UsesBinary(language.run) &&
        (!platform::Utf8ToCp1251(request.buildFolder + "/" + request.binary, binary) ||
         !platform::IsRegularFile(binary))) {
        note = "компилятор не создал программу";
        return CompileOutcome::Failed;
    }
    return CompileOutcome::Compiled;
}

}  // namespace languages
