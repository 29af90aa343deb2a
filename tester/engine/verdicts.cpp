#include "engine/verdicts.h"

#include "engine/texts.h"

namespace engine {

const char* VerdictMessage(int code) {
    switch (code) {
        case kVerdictOk:
            return Text("Ok!   ");
        case kVerdictWrong:
            return Text("Решение не совпадает!  ");
        case kVerdictNoJury:
            return Text("Нет решения жюри или ошибка в имени файла ");
        case kVerdictNoOutput:
            return Text("Нет выходного файла участника\nили неправильное имя файла");
        case kVerdictJuryEmpty:
            return Text("Файл с решением жюри пуст ");
        case kVerdictOutputEmpty:
            return Text("Выходной файл участника пуст ");
        case kVerdictLength:
            return Text("Не совпадает количество символов ");
        case kVerdictNoInput:
            return Text("Неправильное имя или нет входного файла данных");
        case kVerdictEmptyLines:
            return Text("Пустые строки в выходном файле");
        case kVerdictTimeLimit:
            return Text("Превышен лимит времени");
        case kVerdictNoCopy:
            return Text("Не создана копия тестового файла");
        case kVerdictMemoryLimit:
            return Text("Превышен лимит памяти");
        case kVerdictOutputLimit:
            return Text("Превышен размер выходного файла");
        case kVerdictCheckerFailed:
            return Text("Ошибка программы проверки");
        case kVerdictPresentation:
            return Text("Неправильный формат вывода");
        case kVerdictCompilationError:
            return Text("Ошибка компиляции");
        case kVerdictPartial:
            return Text("Частичное решение");
        case kVerdictNotStarted:
            return Text("Не запущен процесс");
        case kVerdictRunTimeError:
        default:
            return Text("Run-time Error");
    }
}

const char* NoVerdictMessage() { return Text("Тест не проводился"); }

}  // namespace engine
