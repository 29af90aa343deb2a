#include "engine/run_sandbox.h"

#include <atomic>

#include "engine/task_document.h"
#include "engine/texts.h"
#include "platform/process.h"

namespace engine {
namespace {

std::atomic<bool> g_noticeGiven{false};
std::atomic<bool> g_memoryNoticeGiven{false};

const char* OpenProblem(platform::SandboxOpen result) {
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
        default:
            return "Не удалось создать песочницу.\nБез песочницы: --no-sandbox";
    }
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
    const TaskOptions& task = doc.m_taskOptions;
    memoryBytes_ = task.MemoryBytes();
    memorySampled_ = true;
    box_.Close();
    if (!doc.RunsSandboxed()) return true;
    std::string interpreter =
        doc.m_programKind == ProgramKind::Script ? doc.m_interpreterPath : std::string();
    platform::SandboxLimits limits{task.OutputBytes(), task.MemoryBytes(), task.StackBytes()};
    limits.processes = static_cast<uint32_t>(task.Processes());
    limits.freshWorkFolder = doc.UsesPrivateFolder();
    // A work folder of the run's own (-w) is written in the box's memory,
    // within the output limit, and handed back when the run ends.
    limits.keepWorkInBox = !limits.freshWorkFolder;
    std::vector<std::string> readable = {doc.m_programPath};
    readable.insert(readable.end(), doc.m_runReadable.begin(), doc.m_runReadable.end());
    platform::SandboxOpen result =
        box_.Open(workFolderFd, workFolder, readable, interpreter, limits);
    if (result != platform::SandboxOpen::Ok) {
        problem = Text(OpenProblem(result));
        return false;
    }
    notice = SandboxNotice(box_.Features());
    if (!notice.empty() && g_noticeGiven.exchange(true)) notice.clear();
    memorySampled_ = box_.SamplesMemory();
    // Said once, where it matters: for a task with a memory limit.
    if (memorySampled_ && memoryBytes_ > 0 && !g_memoryNoticeGiven.exchange(true))
        notice += (notice.empty() ? "" : "\n") + SampledMemoryNotice();
    return true;
}

// A run opened with the sandbox never starts a program without it.
bool RunSandbox::Prepare(uint64_t placedBytes, platform::WorkFolder& folder) {
    if (!box_.Sandboxed()) return true;
    platform::UniqueFd fresh;
    if (box_.Prepare(placedBytes, fresh) != 0) return false;
    return !fresh.Valid() || folder.AdoptBoxFolder(std::move(fresh));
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
