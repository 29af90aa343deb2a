#include "contest/options.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "console/command_line.h"

namespace contest {

const char* UsageText() {
    return "Запуск: tarnwell-contest [параметры] РЕШЕНИЯ\n"
           "Проверяет каждое решение РЕШЕНИЯ/<участник>/<задача>.<расширение> по файлу\n"
           "<задача>.prm текущей папки (папки тестера) и строит таблицу результатов.\n"
           "\n"
           "  РЕШЕНИЯ                  по папке на участника; в ней по исходному тексту на\n"
           "                           задачу (.c .cpp .cc .pas .dpr .py .java .kt .js .rs\n"
           "                           .go ...) или готовая программа без расширения, с\n"
           "                           именем файла с настройками задачи\n"
           "  -j, --jobs N             сколько решений проверять одновременно (по умолчанию\n"
           "                           половина процессоров)\n"
           "  -o, --out ПАПКА          папка результатов (по умолчанию results)\n"
           "      --languages ФАЙЛ     команды компиляции и запуска по расширениям вместо\n"
           "                           встроенной таблицы (см. --show-languages)\n"
           "      --show-languages     напечатать действующую таблицу в формате файла\n"
           "      --list               напечатать по команде оболочки на задание вместо\n"
           "                           проверки (для GNU parallel или массива задач Slurm)\n"
           "      --merge              построить таблицу только по папке результатов\n"
           "      --job УЧАСТНИК/ЗАДАЧА  проверить одно это задание (то, что печатает\n"
           "                           --list)\n"
           "      --slurm              оценить задания на кластере Slurm: один массив\n"
           "                           заданий через sbatch, ожидание, перезапуск сбоев,\n"
           "                           затем таблица (папки должны быть общими для узлов)\n"
           "      --slurm-option ОПЦИЯ передать ОПЦИЮ команде sbatch (можно повторять)\n"
           "      --partition ИМЯ      раздел кластера (sbatch --partition)\n"
           "      --account ИМЯ        счёт кластера (sbatch --account)\n"
           "      --job-time МИН       время на одно задание, в минутах (по умолчанию из\n"
           "                           ограничений задач)\n"
           "      --job-cpus N         процессоров на одно задание (по умолчанию 2)\n"
           "      --job-memory МИБ     памяти на одно задание, МиБ (по умолчанию из\n"
           "                           ограничений задач; 0 — не запрашивать)\n"
           "      --resubmit N         сколько раз перезапускать задание после сбоя узла,\n"
           "                           вытеснения или истечения времени (по умолчанию 2)\n"
           "      --jobs-per-task N    заданий конкурса на одну задачу массива, по очереди\n"
           "                           (по умолчанию: не меньше четырёх задач на место,\n"
           "                           не более 16 заданий в задаче)\n"
           "      --no-sandbox         компилировать и запускать без песочницы (только\n"
           "                           программы, которым вы доверяете)\n"
           "  -h, --help               показать эту справку\n"
           "      --version            показать версию\n"
           "\n"
           "Результаты: ПАПКА/<участник>/<задача>.json .res .log .compile.txt .messages.txt,\n"
           "ПАПКА/standings.csv, ПАПКА/standings.html, ПАПКА/results.json. Повторный запуск\n"
           "сохраняет уже законченные задания; самые долгие задания начинаются первыми.\n"
           "Код завершения: 0 — проверены все задания, 1 — какое-то не удалось проверить или\n"
           "для решения нет языка, 2 — ничего не удалось начать, 130 — остановлено.\n";
}

int DefaultJobs(int processors) { return std::max(1, processors / 2); }

bool ReadJobCount(const std::string& text, int& jobs) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < 1 || value > 1024) return false;
    jobs = static_cast<int>(value);
    return true;
}

namespace {

bool TakeJobs(const std::string& text, Options& options, std::string& error) {
    if (ReadJobCount(text, options.jobs)) return true;
    error = "-j (--jobs): ожидалось число от 1 до 1024, а не «" + text + "»";
    return false;
}

// A whole number from low to high for option name.
console::TakeText Number(const char* name, int low, int high, int& target) {
    return [name, low, high, &target](const std::string& text, std::string& error) {
        char* end = nullptr;
        long value = std::strtol(text.c_str(), &end, 10);
        if (end != text.c_str() && *end == '\0' && value >= low && value <= high) {
            target = static_cast<int>(value);
            return true;
        }
        error = std::string("--") + name + ": ожидается целое число от " + std::to_string(low) +
                " до " + std::to_string(high) + ", а не '" + text + "'";
        return false;
    };
}

console::CommandLine Table(Options& options, std::vector<std::string>& operands) {
    auto jobs = [&options](const std::string& text, std::string& error) {
        return TakeJobs(text, options, error);
    };
    SlurmOptions& slurm = options.slurm;
    auto sbatchWord = [&slurm](const std::string& text, std::string&) {
        slurm.sbatch.push_back(text);
        return true;
    };
    auto memory = [&slurm](const std::string& text, std::string& error) {
        if (!Number("job-memory", 0, 1 << 24, slurm.memoryMb)(text, error)) return false;
        if (slurm.memoryMb == 0) slurm.memoryMb = -1;
        return true;
    };
    return {console::OptionSyntax::Grouped,
            {
                console::Value('j', "jobs", jobs),
                console::Value('o', "out", options.results),
                console::Value('\0', "languages", options.languages),
                console::Switch('\0', "show-languages", options.showLanguages),
                console::Switch('\0', "list", options.list),
                console::Switch('\0', "merge", options.merge),
                console::Value('\0', "job", options.job),
                console::Switch('\0', "slurm", slurm.use),
                console::Value('\0', "slurm-option", sbatchWord),
                console::Value('\0', "partition", slurm.partition),
                console::Value('\0', "account", slurm.account),
                console::Value('\0', "job-time", Number("job-time", 1, 525600, slurm.minutes)),
                console::Value('\0', "job-cpus", Number("job-cpus", 1, 1024, slurm.cpus)),
                console::Value('\0', "job-memory", memory),
                console::Value('\0', "resubmit", Number("resubmit", 0, 100, slurm.resubmits)),
                console::Value('\0', "jobs-per-task",
                               Number("jobs-per-task", 1, 1000, slurm.jobsPerTask)),
                console::Switch('\0', "no-sandbox", options.sandbox, false),
                console::Switch('h', "help", options.help),
                console::Switch('\0', "version", options.version),
            },
            console::KeepOperands(operands)};
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    std::vector<std::string> operands;
    if (!console::ReadCommandLine(Table(options, operands), argc, argv, error)) return false;
    if (options.list && options.merge)
        return error = "--list и --merge нельзя задать вместе", false;
    const SlurmOptions& slurm = options.slurm;
    bool slurmTuned = !slurm.sbatch.empty() || !slurm.partition.empty() || !slurm.account.empty() ||
                      slurm.minutes != 0 || slurm.cpus != 0 || slurm.memoryMb != 0 ||
                      slurm.resubmits != -1;
    if (slurm.use && (options.list || options.merge || !options.job.empty()))
        return error = "--slurm не сочетается с --list, --merge и --job", false;
    if (slurmTuned && !slurm.use)
        return error =
                   "параметры кластера (--slurm-option, --partition, --account, --job-*, "
                   "--resubmit) действуют только вместе с --slurm",
               false;
    if (options.help || options.version || options.showLanguages || options.merge) {
        if (operands.size() > 1)
            return error = "лишний операнд «" + operands[1] + "»: ожидалась только папка РЕШЕНИЯ",
                   false;
        if (operands.size() == 1) options.submissions = operands[0];
        return true;
    }
    if (operands.empty()) return error = "не задана папка РЕШЕНИЯ", false;
    if (operands.size() != 1)
        return error = "лишний операнд «" + operands[1] + "»: ожидалась только папка РЕШЕНИЯ",
               false;
    options.submissions = operands[0];
    return true;
}

}  // namespace contest
