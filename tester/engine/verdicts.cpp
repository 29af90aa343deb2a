#include "engine/verdicts.h"

#include "engine/texts.h"

namespace engine {

const char* VerdictMessage(int code) {
    switch (static_cast<unsigned>(code)) {
        case 0:
            return Text("Ok!   ");
        case 1:
            return Text("Решение не совпадает!  ");
        case 2:
            return Text("Нет решения жюри или ошибка в имени файла ");
        case 3:
            return Text("Нет выходного файла участника\nили неправильное имя файла");
        case 4:
            return Text("Файл с решением жюри пуст ");
        case 5:
            return Text("Выходной файл участника пуст ");
        case 6:
            return Text("Не совпадает количество символов ");
        case 7:
            return Text("Неправильное имя или нет входного файла данных");
        case 8:
            return Text("Пустые строки в выходном файле");
        case 9:
            return Text("Превышен лимит времени");
        case 10:
            return Text("Не создана копия тестового файла");
        case 20:
            return Text("Не запущен процесс");
        default:
            return Text("Run-time Error");
    }
}

const char* NoVerdictMessage() { return Text("Тест не проводился"); }

}  // namespace engine
