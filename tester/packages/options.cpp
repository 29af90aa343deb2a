#include "packages/options.h"

#include "console/command_line.h"

namespace packages {

const char* UsageText() {
    return "Запуск: tarnwell-import [--force] [-j N] ПАКЕТ [ИМЯ]\n"
           "Делает из пакета задачи в папке ПАКЕТ файл с настройками ИМЯ.prm и папку ИМЯ/\n"
           "с его тестами в текущей папке (папке тестера).\n"
           "\n"
           "  ПАКЕТ          пакет Polygon (problem.xml), задача Kattis (problem.yaml,\n"
           "                 data/) или папка с тестами 01 и 01.a либо 01.in и\n"
           "                 01.ans/01.out (в ней самой или в её tests/)\n"
           "  ИМЯ            латинские буквы, цифры, '-' и '_' (по умолчанию — имя папки\n"
           "                 ПАКЕТА)\n"
           "  -f, --force    заменить уже имеющиеся ИМЯ.prm и файлы в ИМЯ/\n"
           "  -j, --jobs N   сколько ответов жюри делать сразу (по умолчанию половина\n"
           "                 процессоров, не больше 4)\n"
           "  -h, --help     показать эту справку\n"
           "      --version  показать версию\n"
           "\n"
           "Что пакет оставляет собрать (тесты генераторов, ответы жюри, программу проверки\n"
           "или проверку вывода), сначала собирается и запускается в песочнице.\n"
           "\n"
           "Код завершения: 0 — импортировано, 2 — отказ.\n";
}

namespace {

// 1 to 64 answers at once.
bool TakeJobs(const std::string& text, int& jobs, std::string& refusal) {
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || number > 64) return refusal = "-j: нужно число от 1 до 64", false;
        number = number * 10 + (c - '0');
    }
    if (text.empty() || number < 1 || number > 64)
        return refusal = "-j: нужно число от 1 до 64", false;
    jobs = number;
    return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    int operands = 0;
    auto operand = [&](const std::string& text, std::string& refusal) {
        if (operands == 2)
            return refusal = "лишний операнд «" + text + "»: ожидались только ПАКЕТ и ИМЯ", false;
        (operands++ == 0 ? options.request.package : options.request.name) = text;
        return true;
    };
    console::CommandLine line{console::OptionSyntax::WholeWords,
                              {console::Switch('f', "force", options.request.force),
                               console::Switch('h', "help", options.help),
                               console::Switch('\0', "version", options.version),
                               console::Value('j', "jobs",
                                              [&](const std::string& text, std::string& refusal) {
                                                  return TakeJobs(text, options.request.jobs,
                                                                  refusal);
                                              })},
                              operand};
    if (!console::ReadCommandLine(line, argc, argv, error)) return false;
    if (operands == 0 && !options.help && !options.version) return error = "не задан ПАКЕТ", false;
    return true;
}

}  // namespace packages
