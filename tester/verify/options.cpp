#include "verify/options.h"

#include <vector>

#include "console/command_line.h"
#include "contest/options.h"

namespace verify {

const char* UsageText() {
    return "Использование: tarnwell-verify [параметры] ПАКЕТ\n"
           "Импортирует пакет задачи (Polygon или Kattis), запускает каждое\n"
           "его решение на каждом тесте в песочнице и сверяет вердикты с метками решений.\n"
           "\n"
           "  ПАКЕТ                    папка пакета Polygon (с problem.xml) или его архив\n"
           "                           .zip, или папка задачи Kattis (с problem.yaml)\n"
           "  -j, --jobs N             сколько решений идёт сразу (по умолчанию половина\n"
           "                           процессоров)\n"
           "  -o, --out DIR            куда писать verify.json, verify.html и записи\n"
           "                           прошлых запусков (по умолчанию текущая папка)\n"
           "      --into DIR           импортировать в DIR и оставить там (по умолчанию\n"
           "                           во временную папку, которая потом удаляется)\n"
           "      --languages FILE     таблица языков, как у tarnwell-contest\n"
           "      --no-sandbox         без песочницы (только для своих программ)\n"
           "  -h, --help               эта справка\n"
           "      --version            версия\n"
           "\n"
           "Решения идут с лимитом времени больше лимита задачи, а вердикт ставится по\n"
           "лимиту задачи, так что видно, насколько каждое решение от него далеко.\n"
           "Повторный запуск берёт готовые результаты решений, у которых не изменились\n"
           "исходник, тесты и лимиты (записи в DIR/verify.records).\n"
           "Код выхода: 0 все решения совпали с метками, 1 какое-то не совпало (названо\n"
           "с тестом и причиной), 2 пакет нельзя проверить, 130 остановлено.\n";
}

namespace {

bool TakeJobs(const std::string& text, Options& options, std::string& error) {
    if (contest::ReadJobCount(text, options.jobs)) return true;
    error = "--jobs принимает число от 1 до 1024, а не «" + text + "»";
    return false;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    std::vector<std::string> operands;
    auto jobs = [&options](const std::string& text, std::string& why) {
        return TakeJobs(text, options, why);
    };
    console::CommandLine line = {console::OptionSyntax::Grouped,
                                 {
                                     console::Value('j', "jobs", jobs),
                                     console::Value('o', "out", options.out),
                                     console::Value('\0', "into", options.into),
                                     console::Value('\0', "languages", options.languages),
                                     console::Switch('\0', "no-sandbox", options.sandbox, false),
                                     console::Switch('h', "help", options.help),
                                     console::Switch('\0', "version", options.version),
                                 },
                                 console::KeepOperands(operands)};
    if (!console::ReadCommandLine(line, argc, argv, error)) return false;
    if (options.help || options.version) return true;
    if (operands.size() != 1) return error = "нужен один ПАКЕТ", false;
    options.package = operands[0];
    if (options.out.empty()) return error = "--out не может быть пустым", false;
    return true;
}

}  // namespace verify
