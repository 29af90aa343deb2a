#include "platform/sandbox_failure_text.h"

#include <cerrno>

#include "platform/errno_words.h"

namespace platform {
namespace {

// {p} is the path, {t} the target; reason, where there is one, stands for
// the errno's words.
struct StepRow {
    SandboxStep step;
    const char* words;
    const char* reason = nullptr;
};

constexpr StepRow kSteps[] = {
    {SandboxStep::MakeIdFolder, "создание папки {p}"},
    {SandboxStep::OpenIdFolder, "открытие папки {p}"},
    {SandboxStep::IdFolderUnsafe, "проверка папки {p}",
     "её владелец не root, или писать в неё может не только root"},
    {SandboxStep::OpenIdLock, "открытие {p}"},
    {SandboxStep::AllIdsTaken, "выбор номера запуска в {p}",
     "все 1024 номера заняты другими запусками"},
    {SandboxStep::MakeRuleset, "создание правил Landlock"},
    {SandboxStep::AddRule, "правило Landlock для {p}"},
    {SandboxStep::MakeNamespaces, "создание пространств имён"},
    {SandboxStep::WriteIdMap, "запись {p}"},
    {SandboxStep::NewSession, "создание сеанса запуска"},
    {SandboxStep::SetHostName, "смена имени узла"},
    {SandboxStep::TakeInnerIds, "смена идентификаторов в пространстве имён"},
    {SandboxStep::OpenSource, "открытие {p}"},
    {SandboxStep::FindWorkFolder, "открытие рабочей папки {p}"},
    {SandboxStep::WorkFolderMoved, "открытие рабочей папки {p}",
     "по этому пути теперь другая папка"},
    {SandboxStep::PrivateMounts, "отделение монтирований песочницы"},
    {SandboxStep::MountRoot, "монтирование корня песочницы в {t}"},
    {SandboxStep::MakeFolder, "создание папки {p}"},
    {SandboxStep::MakeMountPoint, "создание точки монтирования {p}"},
    {SandboxStep::Bind, "монтирование {p} в {t}"},
    {SandboxStep::Remount, "перемонтирование {t}"},
    {SandboxStep::MakeLink, "создание ссылки {p}"},
    {SandboxStep::MountWork, "монтирование рабочей папки в {t}"},
    {SandboxStep::HideProcFile, "закрытие {p}"},
    {SandboxStep::PivotRoot, "переход в корень песочницы {p}"},
    {SandboxStep::MountTestFolders, "монтирование папок теста в {t}"},
    {SandboxStep::ResizeTestFolders, "изменение размера {t}"},
    {SandboxStep::OpenTestFolder, "открытие {p}"},
    {SandboxStep::HostDescriptors, "подготовка хоста песочницы ({p})"},
    {SandboxStep::CloneProgram, "запуск процесса программы"},
    {SandboxStep::JoinGroup, "вход программы в контрольную группу {p}"},
    {SandboxStep::ProgramProcess, "подготовка процесса программы"},
    {SandboxStep::ProgramLimits, "установка ограничений программы"},
    {SandboxStep::DropIds, "смена идентификаторов программы"},
    {SandboxStep::ProgramStreams, "подключение потоков программы"},
    {SandboxStep::EnterWorkFolder, "переход программы в рабочую папку {p}"},
    {SandboxStep::NoNewPrivileges, "запрет программе новых прав"},
    {SandboxStep::EnterRuleset, "вход программы в правила Landlock"},
    {SandboxStep::CloseDescriptors, "закрытие лишних дескрипторов программы"},
    {SandboxStep::LoadFilter, "включение фильтра системных вызовов программы"},
    {SandboxStep::HostProtocol, "проверка программы песочницы {p}",
     "она из другой сборки Tarnwell и говорит с тестером по-другому: установите тестер и "
     "tarnwell-sandbox из одной сборки"},
    {SandboxStep::MakeGroupFolder, "создание папки {p}"},
    {SandboxStep::LockGroupFolder, "блокировка папки {p}"},
    {SandboxStep::OpenGroupFile, "открытие файлов контрольной группы {p}"},
    {SandboxStep::WriteGroupFile, "установка ограничений контрольной группы {p}"},
    {SandboxStep::ResetGroup, "сброс контрольной группы {p}"},
    {SandboxStep::NoGroupHierarchy, "поиск иерархии контрольных групп {p}", "она не смонтирована"},
    {SandboxStep::KeptCopyIn, "копирование {p} в песочницу"},
    {SandboxStep::KeptCopyBack, "возврат {p} из песочницы"},
    {SandboxStep::GroupNoController, "контрольная группа {p}",
     "не отдаёт вложенным группам контроллеры memory и pids"},
};

// Where a step's errno means more than its usual words.
struct StepErrorRow {
    SandboxStep step;
    int error;
    const char* reason;
};

constexpr StepErrorRow kStepErrors[] = {
    {SandboxStep::MakeNamespaces, ENOSPC,
     "пространств имён пользователя больше нельзя (user.max_user_namespaces или их вложенность)"},
    {SandboxStep::MakeNamespaces, EUSERS,
     "слишком глубоко вложенные пространства имён пользователя"},
};

std::string Reason(const StepRow& row, const SandboxFailure& failure) {
    if (row.reason != nullptr) return row.reason;
    for (const StepErrorRow& special : kStepErrors)
        if (special.step == failure.step && special.error == failure.error) return special.reason;
    return ErrnoWords(failure.error);
}

std::string Filled(const char* words, const SandboxFailure& failure) {
    std::string text;
    for (const char* c = words; *c != '\0'; ++c) {
        if (c[0] == '{' && (c[1] == 'p' || c[1] == 't') && c[2] == '}') {
            text += c[1] == 'p' ? failure.path : failure.target;
            c += 2;
        } else {
            text += *c;
        }
    }
    return text;
}

}  // namespace

std::string SandboxFailureText(const SandboxFailure& failure) {
    if (!failure.Failed()) return {};
    for (const StepRow& row : kSteps) {
        if (row.step != failure.step) continue;
        return Filled(row.words, failure) + ": " + Reason(row, failure);
    }
    return "шаг " + std::to_string(static_cast<uint32_t>(failure.step)) + ": " +
           ErrnoWords(failure.error);
}

}  // namespace platform
