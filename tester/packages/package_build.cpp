#include "packages/package_build.h"

#include <chrono>
#include <cmath>
#include <set>

#include "languages/language_table.h"
#include "packages/line_ends.h"
#include "packages/package_files.h"
#include "packages/program_build.h"
#include "packages/russian_count.h"

namespace packages {

namespace {

constexpr long long kLongestDerivedMs = 214748000;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string OneDecimal(double value) {
    long long tenths = std::llround(value * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// What is to be built, by role, with the index of each in the requests.
struct Plan {
    std::vector<BuildRequest> requests;
    std::vector<std::string> generators;  // names, in the order of their requests
    std::vector<std::string> validators;
    std::vector<std::string> accepted;
    std::vector<std::string> rejected;  // built after the accepted ones
    int checker = -1;
    int interactor = -1;
    int grader = -1;
    int mainSolution = -1;
    size_t firstGenerator = 0, firstValidator = 0, firstAccepted = 0;
};

bool NeedsInputs(const PackageTask& task) {
    for (const PackageTest& test : task.tests)
        if (!IsFile(test.input)) return true;
    return false;
}

size_t MissingAnswers(const PackageTask& task) {
    size_t missing = 0;
    for (const PackageTest& test : task.tests) missing += IsFile(test.answer) ? 0 : 1;
    return missing;
}

// Whether the table builds program; a jury's program (a checker, an
// interactor), which the tester starts by its file, must be native.
bool Buildable(const PackageProgram& program, const LanguageTable& table, bool native = false) {
    const languages::Language* language = program.Present() ? LanguageOf(program, table) : nullptr;
    if (language == nullptr) return false;
    return !native || (language->run.size() == 1 && languages::UsesBinary(language->run));
}

void PlanChecker(PackageTask& task, const LanguageTable& table, Plan& plan) {
    if (!task.checker.empty() || !task.checkerProgram.Present()) return;
    if (!Buildable(task.checkerProgram, table, true)) {
        task.checkerSource =
            task.checkerProgram.sources.front() + " (" + LanguageName(task.checkerProgram) + ")";
        return;
    }
    plan.checker = static_cast<int>(plan.requests.size());
    const char* role =
        task.checkerStyle == CheckerStyle::Kattis ? "проверка вывода " : "программа проверки ";
    plan.requests.push_back({&task.checkerProgram, role + task.checkerProgram.name});
}

// An interactive task cannot be judged without its interactor: one that
// cannot be built refuses the import.
bool PlanInteractor(PackageTask& task, const LanguageTable& table, Plan& plan, std::string& error) {
    const PackageProgram& program = task.interactorProgram;
    if (!task.interactor.empty() || !program.Present()) return true;
    if (!Buildable(program, table, true)) {
        error = "интерактор " + program.sources.front() + " написан на " + LanguageName(program) +
                ": тестирующая система запускает интерактор как программу, а из этого языка "
                "её не собрать";
        return false;
    }
    plan.interactor = static_cast<int>(plan.requests.size());
    const char* role = task.layout == Layout::Kattis ? "проверка вывода " : "интерактор ";
    plan.requests.push_back({&program, role + program.name});
    return true;
}

// Groups of grading: custom cannot be scored without their grader, which the
// tester starts by its file like a checker: one that cannot be built
// natively refuses the import.
bool PlanGrader(PackageTask& task, const LanguageTable& table, Plan& plan, std::string& error) {
    const PackageProgram& program = task.graderProgram;
    if (!task.grader.empty() || !program.Present()) return true;
    if (!Buildable(program, table, true)) {
        error = "оценщик групп " + program.sources.front() + " написан на " +
                LanguageName(program) +
                ": тестирующая система запускает оценщик как программу, а из этого языка её не "
                "собрать";
        return false;
    }
    plan.grader = static_cast<int>(plan.requests.size());
    plan.requests.push_back({&program, "оценщик групп " + program.name});
    return true;
}

bool IsInteractive(const PackageTask& task) {
    return !task.interactor.empty() || task.interactorProgram.Present();
}

bool PlanMainSolution(PackageTask& task, const LanguageTable& table, Plan& plan,
                      std::string& error) {
    size_t missing = MissingAnswers(task);
    if (missing == 0) return true;
    if (IsInteractive(task)) {
        error = "в пакете нет " + std::to_string(missing) + " из " +
                std::to_string(task.tests.size()) +
                " ответов жюри, а для интерактивной задачи импорт ответов не делает";
        return false;
    }
    const PackageProgram& main = task.mainSolution;
    std::string count = "в пакете нет " + std::to_string(missing) + " из " +
                        std::to_string(task.tests.size()) + " ответов жюри";
    if (!main.Present()) {
        error = count + ", и он не называет главного решения, которое их сделало бы";
        return false;
    }
    if (!Buildable(main, table)) {
        error = count + ", а его главное решение " + main.sources.front() + " написано на " +
                LanguageName(main) + ", которого нет в таблице языков";
        return false;
    }
    plan.mainSolution = static_cast<int>(plan.requests.size());
    plan.requests.push_back({&main, "главное решение " + main.name});
    return true;
}

bool PlanGenerators(PackageTask& task, const LanguageTable& table, Plan& plan, std::string& error) {
    plan.firstGenerator = plan.requests.size();
    if (!NeedsInputs(task)) return true;
    std::set<std::string> named;
    for (const PackageTest& test : task.tests) {
        std::vector<std::string> words = CommandWords(test.command);
        if (!IsFile(test.input) && !words.empty()) named.insert(words[0]);
    }
    for (const PackageProgram& generator : task.generators) {
        if (named.count(generator.name) == 0) continue;
        if (!Buildable(generator, table)) {
            error = "генератор " + generator.sources.front() + " написан на " +
                    LanguageName(generator) + ", которого нет в таблице языков";
            return false;
        }
        plan.generators.push_back(generator.name);
        plan.requests.push_back({&generator, "генератор " + generator.name});
    }
    return true;
}

void PlanValidators(PackageTask& task, const LanguageTable& table, Plan& plan) {
    plan.firstValidator = plan.requests.size();
    for (const PackageProgram& validator : task.validators) {
        if (!Buildable(validator, table)) {
            task.notes.push_back("проверка входных данных " + validator.sources.front() +
                                 " написана на " + LanguageName(validator) + " и не запускалась");
            continue;
        }
        plan.validators.push_back(validator.name);
        plan.requests.push_back({&validator, "проверка входных данных " + validator.name});
    }
}

// Every accepted submission in a language of the table is timed, an
// interactive task's against its interactor; one in a language the table
// does not know is named in a note, as its time is not in the limit.
void PlanAccepted(PackageTask& task, const LanguageTable& table, Plan& plan) {
    plan.firstAccepted = plan.requests.size();
    if (task.timeLimitMs != kNotStated || task.timeRule.multiplier <= 0) return;
    for (const PackageProgram& submission : task.accepted) {
        if (!Buildable(submission, table)) {
            const std::string& source = submission.sources.front();
            task.notes.push_back("верное решение " + source.substr(source.rfind('/') + 1) +
                                 ": языка «" + LanguageName(submission) +
                                 "» нет в таблице языков, решение не замерено, и "
                                 "ограничение времени его не учитывает");
            continue;
        }
        plan.accepted.push_back(submission.name);
        plan.requests.push_back({&submission, "верное решение " + submission.name});
    }
    for (const PackageProgram& submission : task.rejected) {
        if (!Buildable(submission, table)) continue;
        plan.rejected.push_back(submission.name);
        plan.requests.push_back({&submission, "решение " + submission.name});
    }
}

BuiltPrograms Assign(const Plan& plan, const std::vector<BuiltProgram>& binaries) {
    BuiltPrograms built;
    for (size_t k = 0; k < plan.generators.size(); ++k)
        built.generators[plan.generators[k]] = binaries[plan.firstGenerator + k];
    for (size_t k = 0; k < plan.validators.size(); ++k)
        built.validators.emplace_back(plan.validators[k], binaries[plan.firstValidator + k]);
    for (size_t k = 0; k < plan.accepted.size(); ++k)
        built.accepted.emplace_back(plan.accepted[k], binaries[plan.firstAccepted + k]);
    const size_t firstRejected = plan.firstAccepted + plan.accepted.size();
    for (size_t k = 0; k < plan.rejected.size(); ++k)
        built.rejected.emplace_back(plan.rejected[k], binaries[firstRejected + k]);
    if (plan.mainSolution >= 0) built.mainSolution = binaries[plan.mainSolution];
    return built;
}

std::string BuiltNames(const std::vector<BuildRequest>& requests) {
    std::string names;
    for (size_t k = 0; k < requests.size(); ++k)
        names += (k == 0 ? "" : k + 1 == requests.size() ? " и " : ", ") + requests[k].what;
    return names;
}

// The wall clock of a limit under clock cpu (engine/time_rule.cpp): twice
// the limit and a second.
std::string WallBackstop(long long limitMs) {
    const long long wallMs = 2 * limitMs + 1000;
    std::string text = std::to_string(wallMs / 1000);
    if (wallMs % 1000 != 0) {
        std::string fraction = std::to_string(1000 + wallMs % 1000).substr(1);
        while (fraction.back() == '0') fraction.pop_back();
        text += "." + fraction;
    }
    return text + " с";
}

// The limit from the slowest accepted submission: its time times the
// multiplier, rounded up to the rule's step.
void DeriveTimeLimit(PackageTask& task, long long slowestMs) {
    const TimeRule& rule = task.timeRule;
    if (slowestMs < 0) {
        task.timeLimitOrigin = "время по умолчанию: ни одно верное решение не прошло все тесты";
        return;
    }
    double wanted = std::max<double>(static_cast<double>(slowestMs), 1.0) * rule.multiplier;
    long long steps = static_cast<long long>(std::ceil(wanted / static_cast<double>(rule.stepMs)));
    task.timeLimitMs = std::min(std::max(steps, 1LL) * rule.stepMs, kLongestDerivedMs);
    const char* whose = task.rejected.empty()
                            ? "время самого медленного верного решения, "
                            : "время самого медленного из решений accepted, wrong_answer и "
                              "run_time_error, ";
    task.timeLimitOrigin = whose + std::to_string(slowestMs) + " мс, умноженное на " +
                           OneDecimal(rule.multiplier) + " (" + rule.origin +
                           ") и округлённое вверх; это процессорное время, реальное — до " +
                           WallBackstop(task.timeLimitMs);
}

std::string MadeSummary(const TestMaker& maker) {
    std::vector<std::string> parts;
    if (maker.madeInputs > 0)
        parts.push_back("сгенерировано входных файлов: " + std::to_string(maker.madeInputs));
    if (maker.validated > 0)
        parts.push_back("проверено входных файлов: " + std::to_string(maker.validated));
    if (maker.madeAnswers > 0)
        parts.push_back("сделано ответов: " + std::to_string(maker.madeAnswers));
    std::string text;
    for (size_t k = 0; k < parts.size(); ++k) text += (k == 0 ? "" : ", ") + parts[k];
    return text;
}

// A Polygon package's text tests read with LF, as its Linux package has them.
bool ConvertLineEnds(PackageTask& task, const std::string& work, std::string& error) {
    int converted = 0;
    if (task.layout == Layout::Polygon &&
        !ReadTestsWithLf(task, JoinPath(work, "lf"), converted, error))
        return false;
    if (converted > 0)
        task.notes.push_back(
            "концы строк CR LF заменены на LF в " +
            RussianCount(converted, "текстовом файле", "текстовых файлах", "текстовых файлах") +
            " тестов, как в пакете Polygon для Linux");
    return true;
}

bool MakePlan(PackageTask& task, const LanguageTable& table, Plan& plan, std::string& error) {
    PlanChecker(task, table, plan);
    if (!PlanInteractor(task, table, plan, error) || !PlanGrader(task, table, plan, error) ||
        !PlanMainSolution(task, table, plan, error) || !PlanGenerators(task, table, plan, error))
        return false;
    PlanValidators(task, table, plan);
    PlanAccepted(task, table, plan);
    return true;
}

}  // namespace

bool BuildPackage(PackageTask& task, const std::string& work, const BuildSetup& setup,
                  std::string& summary, std::string& error) {
    const LanguageTable& table =
        setup.languages != nullptr ? *setup.languages : languages::BuiltInLanguages();
    Plan plan;
    if (!ConvertLineEnds(task, work, error) || !MakePlan(task, table, plan, error)) return false;
    if (plan.requests.empty()) {
        if (task.timeRule.multiplier > 0 && task.timeLimitMs == kNotStated)
            DeriveTimeLimit(task, -1);
        return true;
    }
    auto start = std::chrono::steady_clock::now();
    if (setup.progress) setup.progress("сборка: " + BuiltNames(plan.requests));
    std::vector<BuiltProgram> binaries;
    const int memoryMb = task.memoryMiB != kNotStated ? static_cast<int>(task.memoryMiB) : 256;
    if (!BuildPrograms(plan.requests, work, table, memoryMb, binaries, error)) return false;
    summary = "собрано за " + OneDecimal(SecondsSince(start)) + " с: " + BuiltNames(plan.requests);
    if (plan.checker >= 0) task.checker = binaries[plan.checker].binary;
    if (plan.interactor >= 0) task.interactor = binaries[plan.interactor].binary;
    if (plan.grader >= 0) task.grader = binaries[plan.grader].binary;
    BuiltPrograms built = Assign(plan, binaries);
    start = std::chrono::steady_clock::now();
    TestMaker maker(task, built, work, setup.progress, setup.jobs);
    if (!maker.MakeInputs(error) || !maker.ValidateInputs(error) || !maker.MakeAnswers(error))
        return false;
    if (task.timeLimitMs == kNotStated && task.timeRule.multiplier > 0) {
        long long slowest = maker.SlowestAccepted(error);
        if (!error.empty()) return false;
        DeriveTimeLimit(task, slowest);
    }
    std::string made = MadeSummary(maker);
    if (!made.empty() || !built.accepted.empty())
        summary += "; за " + OneDecimal(SecondsSince(start)) + " с " +
                   (made.empty() ? std::string("замерены верные решения") : made);
    return true;
}

}  // namespace packages
