#include "engine/run_sandbox.h"

#include <atomic>

#include "engine/task_document.h"
#include "engine/texts.h"
#include "platform/process.h"
#include "platform/sandbox_failure_text.h"

namespace engine {
namespace {

std::atomic<bool> g_noticeGiven{false};
std::atomic<bool> g_memoryNoticeGiven{false};

const char* OpenProblem(platform::SandboxOpen result, bool stepKnown) {
    switch (result) {
        case platform::SandboxOpen::NoFileIsolation:
            return "Ядро не поддерживает Landlock: программу нельзя отделить\n"
                   "от файлов жюри. Без песочницы: --no-sandbox";
        case platform::SandboxOpen::WorkFolderTooLarge:
            return "Рабочая папка слишком велика для песочницы (больше 1 ГиБ\n"
                   "или 65536 файлов и папок): укажите другую папку (-w)";
        case platform::SandboxOpen::NoHost:
            return "Не найдена программа песочницы tarnwell-sandbox.\n"
                   "Без песочницы: --no-sandbox";
        case platform::SandboxOpen::OtherHost:
            return "Программа песочницы не подходит к тестеру:";
        default:
            return stepKnown ? "Не удалось создать песочницу:"
                             : "Не удалось создать песочницу.\nБез песочницы: --no-sandbox";
    }
}

// The host's words on a step of its, in the tester's code page.
std::string StepText(const platform::SandboxFailure& failure) {
    return platform::Utf8ToCp1251Lossy(platform::SandboxFailureText(failure));
}

// Why the sandbox could not be opened: the host's step that failed, and the
// way out where there is one.
std::string OpenProblemText(platform::SandboxOpen result, const platform::SandboxFailure& step) {
    std::string problem = Text(OpenProblem(result, step.Failed()));
    if (!step.Failed()) return problem;
    problem += "\n" + StepText(step);
    if (result == platform::SandboxOpen::HostFailed)
        problem += Text("\nБез песочницы: --no-sandbox");
    return problem;
}

// The host's reason for what the run goes without (step), "" for none.
std::string NoteOf(const platform::Sandbox& sandbox, bool group) {
    for (const platform::SandboxFailure& note : sandbox.Notes()) {
        bool groupStep = note.step != platform::SandboxStep::MakeNamespaces;
        if (groupStep == group) return Text("\nПричина: ") + StepText(note);
    }
    return {};
}

}  // namespace

std::string SandboxNotice(uint32_t features) {
    std::string notice;
    auto lacks = [&](uint32_t feature, const char* what) {
        if ((features & feature) == 0) notice += std::string("\n- ") + Text(what);
    };
    lacks(platform::kSandboxNamespaces,
          "нет пространств имён: сеть доступна программе, её процессы могут пережить "
          "убитый тестер");
    lacks(platform::kSandboxSyscalls, "нет фильтра системных вызовов");
    lacks(platform::kSandboxScope,
          "Landlock старше 6-й версии: сигналы процессам вне запуска не закрыты");
    if (notice.empty()) return notice;
    return Text("Песочница работает не полностью, ядро не даёт:") + notice;
}

std::string SampledMemoryNotice() {
    return Text(
        "Память программы измеряется выборками раз в 2 мс: контрольной группы для запуска\n"
        "нет, и лимит памяти может быть превышен на то, что программа займёт между\n"
        "двумя выборками");
}

bool RunSandbox::Open(const TaskDocument& doc, int workFolderFd, const std::string& workFolder,
                      std::string& problem, std::string& notice) {
    notice.clear();
    const TaskOptions& task = doc.task.options;
    memoryBytes_ = task.MemoryBytes();
    memorySampled_ = true;
    box_.Close();
    if (!doc.RunsSandboxed()) return true;
    std::string interpreter =
        doc.programKind == ProgramKind::Script ? doc.interpreterPath : std::string();
    platform::SandboxLimits limits{task.OutputBytes(), task.MemoryBytes(), task.StackBytes()};
    limits.processes = static_cast<uint32_t>(task.Processes());
    limits.freshWorkFolder = doc.UsesPrivateFolder();
    // A work folder of the run's own (-w) is written in the box's memory,
    // within the output limit, and handed back when the run ends.
    limits.keepWorkInBox = !limits.freshWorkFolder;
    std::vector<std::string> readable = {doc.programPath};
    readable.insert(readable.end(), doc.runReadable.begin(), doc.runReadable.end());
    platform::SandboxOpen result =
        box_.Open(workFolderFd, workFolder, readable, interpreter, limits);
    if (result != platform::SandboxOpen::Ok) {
        problem = OpenProblemText(result, box_.Box().Failure());
        return false;
    }
    notice = SandboxNotice(box_.Features());
    if ((box_.Features() & platform::kSandboxNamespaces) == 0 && !notice.empty())
        notice += NoteOf(box_.Box(), false);
    if (!notice.empty() && g_noticeGiven.exchange(true)) notice.clear();
    memorySampled_ = box_.SamplesMemory();
    // Said once, where it matters: for a task with a memory limit.
    if (memorySampled_ && memoryBytes_ > 0 && !g_memoryNoticeGiven.exchange(true))
        notice += (notice.empty() ? "" : "\n") + SampledMemoryNotice() + NoteOf(box_.Box(), true);
    return true;
}

// A run opened with the sandbox never starts a program without it.
bool RunSandbox::Prepare(uint64_t placedBytes, platform::WorkFolder& folder) {
    if (!box_.Sandboxed()) return true;
    platform::UniqueFd fresh;
    if (box_.Prepare(placedBytes, fresh) != 0) return false;
    return !fresh.Valid() || folder.AdoptBoxFolder(std::move(fresh));
}

std::string RunSandbox::FailureText() const {
    const platform::SandboxFailure& failure = box_.Box().Failure();
    return failure.Failed() ? StepText(failure) : std::string();
}

int RunSandbox::Start(const std::vector<std::string>& argv, const std::string& workFolder,
                      platform::Process& process, const Streams& streams, uint32_t cpuLimitMs) {
    platform::StartOptions options;
    options.stdinFd = streams.in;
    options.stdoutFd = streams.out;
    options.stderrFd = streams.err;
    options.cpuLimitMs = cpuLimitMs;
    // The folder a plain program starts in may change between tests.
    if (!box_.Sandboxed()) box_.OpenPlain(workFolder, memoryBytes_);
    return box_.Start(argv, process, options);
}

}  // namespace engine
