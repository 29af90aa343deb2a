#include "verify/tag_rules.h"

#include <algorithm>
#include <cstdio>

#include "verify/words.h"

namespace verify {
namespace {

// The Russian name of a kind, as a reason says it.
std::string KindText(Kind kind) {
    switch (kind) {
        case Kind::Ok:
            return "OK";
        case Kind::Partial:
            return "часть баллов (PA)";
        case Kind::Wrong:
            return "неверный ответ (WA)";
        case Kind::Presentation:
            return "ошибка формата (PE)";
        case Kind::TimeLimit:
            return "превышен лимит времени (TL)";
        case Kind::MemoryLimit:
            return "превышен лимит памяти (ML)";
        case Kind::OutputLimit:
            return "превышен лимит вывода (OL)";
        case Kind::RunTime:
            return "ошибка выполнения (RE)";
        case Kind::JuryError:
            return "отказ проверяющей программы или файлов жюри (FL)";
        case Kind::Compile:
            return "ошибка компиляции (CE)";
        default:
            return "не запускалось";
    }
}

std::string TestText(int index) { return "тест " + std::to_string(index + 1); }

TagCheck Mismatch(int index, const std::string& reason) {
    TagCheck check;
    check.matches = false;
    check.test = index + 1;
    check.reason = index >= 0 ? TestText(index) + ": " + reason : reason;
    return check;
}

// Polygon: a failure counts as a wrong answer where the tags know no such verdict.
Kind PolygonKind(Kind kind) {
    if (kind == Kind::Partial || kind == Kind::OutputLimit) return Kind::Wrong;
    return kind;
}

struct PolygonTag {
    const char* tag;
    std::vector<Kind> allowed;   // failures a test may have
    std::vector<Kind> required;  // one test must fail with one of these; empty: none
};

const std::vector<PolygonTag>& PolygonTags() {
    static const std::vector<PolygonTag> tags = {
        {"main", {}, {}},
        {"accepted", {}, {}},
        {"wrong-answer", {Kind::Wrong}, {Kind::Wrong}},
        {"presentation-error", {Kind::Presentation}, {Kind::Presentation}},
        {"time-limit-exceeded", {Kind::TimeLimit}, {Kind::TimeLimit}},
        {"memory-limit-exceeded", {Kind::MemoryLimit}, {Kind::MemoryLimit}},
        {"time-limit-exceeded-or-accepted", {Kind::TimeLimit}, {}},
        {"time-limit-exceeded-or-memory-limit-exceeded",
         {Kind::TimeLimit, Kind::MemoryLimit},
         {Kind::TimeLimit, Kind::MemoryLimit}},
    };
    return tags;
}

bool Has(const std::vector<Kind>& kinds, Kind kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// rejected and failed: one test of the wanted failure is enough.
TagCheck CheckAnyFailure(const std::string& tag, const std::vector<Cell>& cells) {
    bool failed = tag == "failed";
    for (const Cell& cell : cells) {
        Kind kind = KindOf(cell.verdict);
        if (failed ? kind == Kind::JuryError : kind != Kind::Ok) return {};
    }
    return Mismatch(-1, failed ? "проверяющая программа ни на одном тесте не отказала, "
                                 "а метка failed этого ждёт"
                               : "решение прошло все тесты, а метка rejected ждёт отказа");
}

TagCheck CheckPolygon(const Solution& solution, std::vector<Cell>& cells) {
    if (solution.tag == "rejected" || solution.tag == "failed")
        return CheckAnyFailure(solution.tag, cells);
    const PolygonTag* rule = nullptr;
    for (const PolygonTag& tag : PolygonTags())
        if (solution.tag == tag.tag) rule = &tag;
    if (rule == nullptr) return Mismatch(-1, "метка «" + solution.tag + "» неизвестна");
    TagCheck check;
    bool required = rule->required.empty();
    for (size_t k = 0; k < cells.size(); ++k) {
        Kind kind = PolygonKind(KindOf(cells[k].verdict));
        if (kind == Kind::Ok) continue;
        if (Has(rule->required, kind)) required = true;
        if (Has(rule->allowed, kind)) continue;
        cells[k].breaksTag = true;
        if (check.matches)
            check = Mismatch(static_cast<int>(k),
                             KindText(kind) + ", метка " + solution.tag +
                                 (rule->allowed.empty() ? " требует OK на всех тестах"
                                                        : " такого не допускает"));
    }
    if (check.matches && !required) {
        std::string wanted = KindText(rule->required.front());
        if (rule->required.size() > 1) wanted += " или " + KindText(rule->required.back());
        check = Mismatch(-1, "ни на одном тесте нет вердикта «" + wanted + "», а метка " +
                                 solution.tag + " его ждёт");
    }
    return check;
}

std::vector<std::string> FolderVerdicts(const std::string& folder) {
    if (folder == "accepted") return {"AC"};
    if (folder == "wrong_answer") return {"WA"};
    if (folder == "time_limit_exceeded") return {"TLE"};
    if (folder == "run_time_error") return {"RTE"};
    if (folder == "partially_accepted") return {"PAC"};
    return {"WA", "TLE", "RTE"};  // rejected, brute_force
}

bool Allows(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
}

// The slowest test of a row, or -1 for none that ran.
int SlowestTest(const std::vector<Cell>& cells) {
    int slowest = -1;
    for (size_t k = 0; k < cells.size(); ++k)
        if (cells[k].timeMs >= 0 && (slowest < 0 || cells[k].timeMs > cells[slowest].timeMs))
            slowest = static_cast<int>(k);
    return slowest;
}

// Whether the test ran out of time even at factor times the limit.
bool SlowerThan(const Cell& cell, double factor, long long limitMs) {
    if (KindOf(cell.runVerdict) == Kind::TimeLimit) return true;
    return static_cast<double>(cell.timeMs) > factor * static_cast<double>(limitMs);
}

TagCheck CheckTleMargin(std::vector<Cell>& cells, const Rules& rules) {
    for (const Cell& cell : cells)
        if (KindOf(cell.verdict) == Kind::TimeLimit &&
            SlowerThan(cell, rules.timeLimitToTle, rules.limitMs))
            return {};
    int slowest = SlowestTest(cells);
    for (Cell& cell : cells) cell.breaksTag = KindOf(cell.verdict) == Kind::TimeLimit;
    if (slowest < 0 || rules.limitMs <= 0) return Mismatch(-1, "время решения неизвестно");
    double ratio = static_cast<double>(cells[slowest].timeMs) / static_cast<double>(rules.limitMs);
    return Mismatch(slowest, Seconds(cells[slowest].timeMs) + ", всего " + TimesText(ratio) +
                                 " больше лимита " + Seconds(rules.limitMs) +
                                 "; решение с превышением времени должно быть медленнее " +
                                 TimesText(rules.timeLimitToTle) + " (time_limit_to_tle)");
}

TagCheck CheckAcMargin(std::vector<Cell>& cells, const Rules& rules) {
    int slowest = SlowestTest(cells);
    if (slowest < 0 || !rules.limitStated) return {};
    double needed = rules.acToTimeLimit * static_cast<double>(cells[slowest].timeMs);
    if (needed <= static_cast<double>(rules.limitMs)) return {};
    cells[slowest].breaksTag = true;
    return Mismatch(slowest, Seconds(cells[slowest].timeMs) + "; лимит " + Seconds(rules.limitMs) +
                                 " меньше, чем " + Ratio(rules.acToTimeLimit) +
                                 " × самое медленное верное решение (ac_to_time_limit)");
}

// The 2023 format's requirements: each test's verdict permitted, one test
// at least of a required verdict, the score in range; then the time margins
// of a submission that must run out of time, or must not.
TagCheck CheckRequirements(const Solution& solution, std::vector<Cell>& cells, long long score,
                           const Rules& rules) {
    bool mustTle = false, mustNotTle = false;
    for (const Requirement& r : solution.requirements) {
        for (size_t k = 0; k < cells.size(); ++k) {
            const std::string word = KattisWord(KindOf(cells[k].verdict));
            const bool jury = word == "JE" || word == "CE";
            if (!jury && (r.permitted.empty() || Allows(r.permitted, word))) continue;
            cells[k].breaksTag = true;
            const std::string got = KindText(KindOf(cells[k].verdict));
            return Mismatch(
                static_cast<int>(k),
                jury ? got : got + ", а " + r.origin + " допускает только " + Joined(r.permitted));
        }
        bool found = r.required.empty();
        for (const Cell& cell : cells)
            found = found || Allows(r.required, KattisWord(KindOf(cell.verdict)));
        if (!found)
            return Mismatch(
                -1, "ни один тест не получил " + Joined(r.required) + " (" + r.origin + ")");
        const double value = static_cast<double>(score);
        if (r.scoreRange && (value < r.scoreLow || value > r.scoreHigh))
            return Mismatch(-1, "набрано " + CountOf(score, "балл", "балла", "баллов") + ", а " +
                                    r.origin + " ожидает от " + Ratio(r.scoreLow) + " до " +
                                    Ratio(r.scoreHigh));
        mustTle = mustTle || r.required == std::vector<std::string>{"TLE"};
        mustNotTle = mustNotTle || (!r.permitted.empty() && !Allows(r.permitted, "TLE"));
    }
    if (mustTle) return CheckTleMargin(cells, rules);
    if (mustNotTle) return CheckAcMargin(cells, rules);
    return {};
}

TagCheck CheckKattis(const Solution& solution, std::vector<Cell>& cells, long long score,
                     long long max, const Rules& rules) {
    if (!solution.requirements.empty() && solution.expected.empty())
        return CheckRequirements(solution, cells, score, rules);
    int first = -1;
    for (size_t k = 0; k < cells.size() && first < 0; ++k)
        if (KindOf(cells[k].verdict) != Kind::Ok) first = static_cast<int>(k);
    std::vector<std::string> result = {first < 0 ? "AC" : KattisWord(KindOf(cells[first].verdict))};
    if (rules.scoring && first >= 0 && score > 0 && score < max) result.push_back("PAC");
    if (rules.scoring && first < 0 && score < max) result = {"PAC"};
    std::vector<std::string> expected =
        solution.expected.empty() ? FolderVerdicts(solution.tag) : solution.expected;
    bool allowed = false;
    for (const std::string& word : result) allowed = allowed || Allows(expected, word);
    if (result.front() == "JE" || result.front() == "CE") allowed = false;
    if (!allowed) {
        if (first >= 0) cells[first].breaksTag = true;
        std::string got =
            first < 0 ? "все тесты пройдены (AC)"
                      : KindText(KindOf(cells[first].verdict)) + " — первый непройденный тест";
        return Mismatch(first, got + ", а ожидается " + Joined(expected));
    }
    bool pac = Allows(result, "PAC") && Allows(expected, "PAC");
    double value = static_cast<double>(score);
    if (solution.scoreRange && (value < solution.scoreLow || value > solution.scoreHigh))
        return Mismatch(-1, "набрано " + CountOf(score, "балл", "балла", "баллов") +
                                ", а ожидается от " + Ratio(solution.scoreLow) + " до " +
                                Ratio(solution.scoreHigh));
    if (pac && !solution.scoreRange && (score <= 0 || score >= max))
        return Mismatch(-1, "набрано " + std::to_string(score) + " из " +
                                CountOf(max, "балла", "баллов", "баллов") +
                                ", а частичное решение должно набрать больше 0 и меньше " +
                                std::to_string(max));
    if (result.front() == "TLE" && expected == std::vector<std::string>{"TLE"})
        return CheckTleMargin(cells, rules);
    if (result.front() == "AC" && Allows(expected, "AC")) return CheckAcMargin(cells, rules);
    return {};
}

}  // namespace

const char* KattisWord(Kind kind) {
    switch (kind) {
        case Kind::Ok:
            return "AC";
        case Kind::Wrong:
        case Kind::Presentation:
        case Kind::Partial:
            return "WA";
        case Kind::TimeLimit:
            return "TLE";
        case Kind::JuryError:
        case Kind::NotRun:
            return "JE";
        case Kind::Compile:
            return "CE";
        default:
            return "RTE";
    }
}

TagCheck CheckTag(const Solution& solution, std::vector<Cell>& cells, long long score,
                  long long max, const Rules& rules) {
    for (size_t k = 0; k < cells.size(); ++k) {
        if (KindOf(cells[k].verdict) != Kind::JuryError || solution.tag == "failed") continue;
        cells[k].breaksTag = true;
        return Mismatch(static_cast<int>(k),
                        KindText(Kind::JuryError) + ": ошибка пакета, а не решения");
    }
    if (cells.empty()) return Mismatch(-1, "решение не запускалось");
    if (rules.layout == packages::Layout::Kattis)
        return CheckKattis(solution, cells, score, max, rules);
    return CheckPolygon(solution, cells);
}

}  // namespace verify
