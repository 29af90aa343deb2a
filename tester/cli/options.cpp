#include "cli/options.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "console/command_line.h"
#include "engine/limits.h"

namespace cli {

const char* UsageText() {
    return "Запуск: tarnwell-run [параметры] НАСТРОЙКИ ПРОГРАММА\n"
           "Проверяет ПРОГРАММУ на всех тестах файла с настройками НАСТРОЙКИ и печатает\n"
           "отчёт.\n"
           "\n"
           "  НАСТРОЙКИ                файл с настройками (.prm); имена файлов в нём\n"
           "                           отсчитываются от его собственной папки (папки\n"
           "                           тестера), откуда бы ни запускали команду\n"
           "  ПРОГРАММА                тестируемая программа; с -i — сценарий\n"
           "  -i, --interpreter ПУТЬ   запускать ПРОГРАММУ как сценарий под интерпретатором\n"
           "                           ПУТЬ (имя без папки ищется в PATH), например\n"
           "                           -i python3 для решения на Python\n"
           "  -t, --test N             проверить только тест N с десятикратным временем,\n"
           "                           напечатать вывод участника, ответ жюри, время,\n"
           "                           память и комментарий программы проверки, а вердикт —\n"
           "                           в поток ошибок; на терминале управляющие знаки\n"
           "                           показываются так, как их показывает cat -v\n"
           "  -w, --work ПАПКА         рабочая папка, общая для всех тестов (по умолчанию —\n"
           "                           новая закрытая папка для каждого теста, а с\n"
           "                           --no-sandbox — папка ПРОГРАММЫ)\n"
           "  -p, --protocol ФАЙЛ      после полного прогона сохранить отчёт как протокол\n"
           "      --missing skip|stop  если входного файла теста нет: skip — пропустить\n"
           "                           тест (по умолчанию), stop — остановить проверку\n"
           "      --json ФАЙЛ          записать результаты ещё и в JSON\n"
           "      --log ФАЙЛ           писать журнал в ФАЙЛ (по умолчанию Logfile.txt в\n"
           "                           папке файла с настройками)\n"
           "      --read ПУТЬ          ПРОГРАММА может читать в песочнице ещё и ПУТЬ (файл\n"
           "                           или папку), как нужно среде исполнения; можно\n"
           "                           повторять\n"
           "      --no-sandbox         запускать ПРОГРАММУ без песочницы (только\n"
           "                           программу, которой вы доверяете)\n"
           "  -h, --help               показать эту справку\n"
           "      --version            показать версию\n"
           "\n"
           "Пути в командной строке отсчитываются от текущей папки.\n"
           "Код завершения: 0 — все тесты пройдены, 1 — пройдены не все, 2 — проверку\n"
           "не удалось начать, 3 — не удалось сохранить результаты (протокол, JSON или\n"
           "Logfile.txt).\n";
}

namespace {

bool ParseTestNumber(const std::string& text, int& test) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < 1 || value > engine::MAX_TESTS) return false;
    test = static_cast<int>(value);
    return true;
}

bool TakeTest(const std::string& text, Options& options, std::string& error) {
    if (ParseTestNumber(text, options.test)) return true;
    error = "-t (--test): номер теста должен быть числом от 1 до " +
            std::to_string(engine::MAX_TESTS) + ", а не «" + text + "»";
    return false;
}

bool TakeMissing(const std::string& text, Options& options, std::string& error) {
    options.stopAtMissing = text == "stop";
    if (options.stopAtMissing || text == "skip") return true;
    error = "--missing: ожидалось skip или stop, а не «" + text + "»";
    return false;
}

console::CommandLine Table(Options& options, std::vector<std::string>& operands) {
    auto test = [&options](const std::string& text, std::string& error) {
        return TakeTest(text, options, error);
    };
    auto missing = [&options](const std::string& text, std::string& error) {
        return TakeMissing(text, options, error);
    };
    auto read = [&options](const std::string& path, std::string&) {
        options.readable.push_back(path);
        return true;
    };
    return {console::OptionSyntax::Grouped,
            {
                console::Value('i', "interpreter", options.interpreter),
                console::Value('t', "test", test),
                console::Value('w', "work", options.workFolder),
                console::Value('p', "protocol", options.protocol),
                console::Value('\0', "missing", missing),
                console::Value('\0', "json", options.json),
                console::Value('\0', "log", options.log),
                console::Switch('h', "help", options.help),
                console::Switch('\0', "version", options.version),
                console::Switch('\0', "no-sandbox", options.sandbox, false),
                console::Value('\0', "read", read),
            },
            console::KeepOperands(operands)};
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    std::vector<std::string> operands;
    if (!console::ReadCommandLine(Table(options, operands), argc, argv, error)) return false;
    if (options.help || options.version) return true;
    if (operands.size() != 2) {
        error = operands.empty() ? "не заданы НАСТРОЙКИ и ПРОГРАММА"
                : operands.size() == 1 ? "не задана ПРОГРАММА (после НАСТРОЕК)"
                                       : "лишний операнд «" + operands[2] +
                                             "»: ожидались только НАСТРОЙКИ и ПРОГРАММА";
        return false;
    }
    options.settings = operands[0];
    options.program = operands[1];
    return true;
}

}  // namespace cli
