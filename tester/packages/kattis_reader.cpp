#include "packages/kattis_reader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "packages/decimal.h"
#include "packages/kattis_groups.h"
#include "packages/kattis_programs.h"
#include "packages/package_files.h"
#include "packages/yaml_file.h"

namespace packages {

namespace {

// Folders nested deeper than this (a loop of links, say) are not searched.
constexpr int kMaxDepth = 8;

bool Contains(const std::vector<std::string>& words, const char* word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A number stated in units, rounded up to a whole count of scale's units;
// nothing stated leaves limit alone.
bool TakeLimit(const std::string& text, long long scale, const std::string& what, long long& limit,
               std::string& error) {
    if (text.empty()) return true;
    bool exact = false;
    if (ParseDecimal(text, scale, limit, exact)) return true;
    error = what + ": «" + text + "» — не число";
    return false;
}

bool TakePoints(const std::string& text, const std::string& what, int& points, std::string& error) {
    long long value = kNotStated;
    bool exact = false;
    if (text.empty()) return true;
    if (ParseDecimal(text, 1, value, exact) && exact && value <= 1'000'000) {
        points = static_cast<int>(value);
        return true;
    }
    error = what + ": «" + text + "» — не целое число баллов";
    return false;
}

double NumberOr(const std::string& text, double otherwise) {
    long long micro = 0;
    bool exact = false;
    if (text.empty() || !ParseDecimal(text, 1'000'000, micro, exact) || micro == 0)
        return otherwise;
    return static_cast<double>(micro) / 1e6;
}

bool LegacyFormat(const YAML::Node& yaml) {
    std::string version = YamlScalar(yaml, {"problem_format_version"});
    return version.empty() || version == "legacy" || version == "legacy-icpc";
}

// The rule for a limit the package leaves to its accepted submissions: the
// problem format of 2023 on multiplies the slowest by ac_to_time_limit (2
// unless stated) and rounds up to time_resolution (1 s); the legacy format by
// time_multiplier (5 unless stated), rounded up to whole seconds.
void TakeTimeRule(const YAML::Node& yaml, PackageTask& task) {
    TimeRule& rule = task.timeRule;
    if (!LegacyFormat(yaml)) {
        std::string stated = YamlScalar(yaml, {"limits", "time_multipliers", "ac_to_time_limit"});
        rule.multiplier = NumberOr(stated, 2.0);
        rule.stepMs = std::max(
            1LL, static_cast<long long>(
                     NumberOr(YamlScalar(yaml, {"limits", "time_resolution"}), 1.0) * 1000));
        rule.origin = stated.empty() ? "ac_to_time_limit по умолчанию" : "ac_to_time_limit";
    } else {
        std::string stated = YamlScalar(yaml, {"limits", "time_multiplier"});
        rule.multiplier = NumberOr(stated, 5.0);
        rule.stepMs = 1000;
        rule.origin =
            stated.empty() ? "time_multiplier старого формата по умолчанию" : "time_multiplier";
    }
}

// The time limit: limits.time_limit of problem.yaml, else the .timelimit file,
// else the rule for timing the accepted submissions.
bool TakeTimeLimit(const std::string& folder, const YAML::Node& yaml, PackageTask& task,
                   std::string& error) {
    std::string stated = YamlScalar(yaml, {"limits", "time_limit"});
    if (stated.empty()) ReadTextFile(folder + "/.timelimit", stated);
    while (!stated.empty() &&
           (stated.back() == '\n' || stated.back() == '\r' || stated.back() == ' '))
        stated.pop_back();
    if (!TakeLimit(stated, 1000, "ограничение времени", task.timeLimitMs, error)) return false;
    if (task.timeLimitMs == kNotStated) TakeTimeRule(yaml, task);
    return true;
}

// The default output validator's flags as the tester's built-in comparison.
void TakeValidatorFlags(const std::vector<std::string>& flags, PackageTask& task) {
    task.compare = Contains(flags, "case_sensitive") ? "tokens" : "tokens-nocase";
    for (size_t i = 0; i + 1 < flags.size(); ++i) {
        const std::string& flag = flags[i];
        if (flag == "float_tolerance") task.toleranceAbs = task.toleranceRel = flags[i + 1];
        if (flag == "float_absolute_tolerance") task.toleranceAbs = flags[i + 1];
        if (flag == "float_relative_tolerance") task.toleranceRel = flags[i + 1];
    }
    if (Contains(flags, "space_change_sensitive"))
        task.lost.push_back("space_change_sensitive из validator_flags (пробелы не различаются)");
}

// output_validator_args of data/, else of data/secret/.
bool OutputValidatorArgs(const std::string& folder, std::vector<std::string>& args,
                         std::string& error) {
    for (const char* group : {"/data", "/data/secret"}) {
        YAML::Node yaml;
        if (!ReadYamlFile(KattisGroupFile(folder + group), yaml, error)) return false;
        args = YamlWords(yaml, {"output_validator_args"});
        if (!args.empty()) return true;
    }
    return true;
}

// The limits of problem.yaml that bound the jury's side or the contest
// system's, never a verdict the tester gives: the tester's compilers, the
// size of a source and the validator's memory and output are its own. Said
// in the note when the package states them.
void NoteUnkeptLimits(const YAML::Node& yaml, PackageTask& task) {
    for (const char* key : {"code", "compilation_time", "compilation_memory", "validation_memory",
                            "validation_output"}) {
        const std::string value = YamlScalar(yaml, {"limits", key});
        if (!value.empty()) task.lost.push_back(std::string("limits.") + key + " " + value);
    }
}

// The words of validation and of the newer type field together.
std::vector<std::string> ProblemKind(const YAML::Node& yaml) {
    std::vector<std::string> words = YamlWords(yaml, {"validation"});
    std::vector<std::string> type = YamlWords(yaml, {"type"});
    words.insert(words.end(), type.begin(), type.end());
    return words;
}

// The type of the 2023 format on: words the format knows, none of them
// incompatible; submit-answer, whose submissions are answers and not
// programs, has no judging here.
bool CheckType(const std::vector<std::string>& type, std::string& error) {
    for (const std::string& word : type) {
        if (word == "pass-fail" || word == "scoring" || word == "interactive") continue;
        error = "problem.yaml: type " + word +
                (word == "submit-answer"
                     ? " — решения присылают ответы, а не программы; тестер запускает программы"
                     : " — такого типа задачи в формате нет");
        return false;
    }
    if (Contains(type, "pass-fail") && Contains(type, "scoring")) {
        error = "problem.yaml: type pass-fail и scoring вместе — формат их не совмещает";
        return false;
    }
    return true;
}

// An interactive problem's output validator is its interactor, in Kattis's
// convention.
bool TakeInteractor(const std::string& folder, PackageTask& task, std::string& error) {
    if (!TakeOutputValidator(folder, true, task, error)) {
        if (error.empty())
            error =
                "интерактивная задача (problem.yaml) без проверки вывода, которая была бы её "
                "интерактором";
        return false;
    }
    task.interactorProgram = task.checkerProgram;
    task.checkerProgram = PackageProgram();
    return true;
}

// What problem.yaml says of the problem's scoring.
struct ProblemScoring {
    bool legacy = true;     // the legacy format
    bool scoring = false;   // a scoring problem
    bool keys2025 = false;  // the format of 2025 or a later draft
};

bool TakeProblemYaml(const std::string& folder, PackageTask& task, ProblemScoring& kind,
                     std::string& error) {
    YAML::Node yaml;
    if (!ReadYamlFile(folder + "/problem.yaml", yaml, error)) return false;
    const std::vector<std::string> type = ProblemKind(yaml);
    if (Contains(type, "multi-pass")) {
        error = "многопроходная задача (problem.yaml), а тестер запускает каждый тест один раз";
        return false;
    }
    if (!LegacyFormat(yaml) && !CheckType(YamlWords(yaml, {"type"}), error)) return false;
    std::vector<std::string> validation = YamlWords(yaml, {"validation"});
    std::vector<std::string> flags = YamlWords(yaml, {"validator_flags"});
    // From the 2023 format on, the default validator's flags are the
    // output_validator_args of data/ or data/secret/.
    if (!LegacyFormat(yaml) && flags.empty() && !OutputValidatorArgs(folder, flags, error))
        return false;
    // score.txt: the test's score itself in the legacy format, a share of the
    // test's maximum score from the 2023 format on.
    if (Contains(validation, "score") && LegacyFormat(yaml))
        task.checkerPoints = engine::PointsMode::Absolute;
    if (Contains(type, "interactive")) {
        if (!TakeInteractor(folder, task, error)) return false;
        if (!flags.empty()) task.lost.push_back("validator_flags для проверки вывода");
    } else if (!TakeOutputValidator(folder, Contains(validation, "custom"), task, error)) {
        if (!error.empty()) return false;
        TakeValidatorFlags(flags, task);
    } else if (!flags.empty()) {
        task.lost.push_back("validator_flags для проверки вывода");
    }
    kind.legacy = LegacyFormat(yaml);
    kind.scoring = Contains(type, "scoring");
    const std::string version = YamlScalar(yaml, {"problem_format_version"});
    kind.keys2025 = version != "2023-07-draft" && version != "2023-07";
    TakeAcceptedSubmissions(folder, !LegacyFormat(yaml), task);
    NoteUnkeptLimits(yaml, task);
    return TakeLimit(YamlScalar(yaml, {"limits", "memory"}), 1, "problem.yaml: limits.memory",
                     task.memoryMiB, error) &&
           TakeLimit(YamlScalar(yaml, {"limits", "output"}), 1, "problem.yaml: limits.output",
                     task.outputMiB, error) &&
           TakeLimit(YamlScalar(yaml, {"limits", "validation_time"}), 1000,
                     "problem.yaml: limits.validation_time", task.checkerMs, error) &&
           TakeTimeLimit(folder, yaml, task, error);
}

// The entries of folder in the order of their names, folders marked.
std::vector<std::pair<std::string, bool>> SortedEntries(const std::string& folder) {
    std::vector<std::string> files, folders;
    ListFolder(folder, files, folders);
    std::vector<std::pair<std::string, bool>> entries;
    entries.reserve(files.size() + folders.size());
    for (std::string& name : files) entries.emplace_back(std::move(name), false);
    for (std::string& name : folders) entries.emplace_back(std::move(name), true);
    std::sort(entries.begin(), entries.end());
    return entries;
}

// What a testdata.yaml says of its folder's scoring, its own word first,
// else what the folder above says.
struct Scoring {
    std::string acceptScore;
    std::vector<std::string> graderFlags;
    std::string onReject;
    std::string range;       // "A B"
    bool custom = false;     // grading: custom, the package's own grader
    std::string customFile;  // the testdata.yaml that says grading
};

// Whether file belongs to a group below data/secret.
bool InSecretGroup(const std::string& file) {
    const std::string secret = "/data/secret/";
    size_t at = file.rfind(secret);
    return at != std::string::npos && file.find('/', at + secret.size()) != std::string::npos;
}

// The default grader's words the tester keeps: min and sum aggregate the
// score; worst_error, first_error, ignore_sample and accept_if_any_accepted
// decide only a verdict of the group, which the tester's sum does not read
// (a sample is worth nothing). Others change the score: refused by name.
bool CheckGrading(const YAML::Node& yaml, const Scoring& scoring, const std::string& file,
                  std::string& error) {
    for (const char* key :
         {"scoring", "max_score", "score_aggregation", "require_pass", "static_validation_score"}) {
        if (!yaml[key].IsDefined()) continue;
        error =
            file + ": " + key +
            " — ключ формата 2023 года и новее, а в problem.yaml нет его problem_format_version";
        return false;
    }
    if (!YamlWords(yaml, {"output_validator_args"}).empty() && InSecretGroup(file)) {
        error = file +
                ": output_validator_args у группы внутри secret — свои флаги проверки для части "
                "тестов тестирующая система не задаёт";
        return false;
    }
    const std::string grading = YamlScalar(yaml, {"grading"});
    if (!grading.empty() && grading != "default" && grading != "custom") {
        error = file + ": grading: " + grading + " — формат знает только default и custom";
        return false;
    }
    // A custom grader's flags are its own arguments.
    for (const char* flag : {"avg", "max", "always_accept"}) {
        if (scoring.custom || !Contains(scoring.graderFlags, flag)) continue;
        error = file + ": grader_flags " + flag +
                " — такого правила оценки группы в тестирующей системе нет";
        return false;
    }
    std::string reject = YamlScalar(yaml, {"reject_score"});
    if (!reject.empty() && NumberOr(reject, 0) != 0) {
        error = file + ": reject_score " + reject +
                " — баллы за отвергнутый тест тестирующая система не начисляет";
        return false;
    }
    return true;
}

bool ReadScoring(const std::string& folder, const Scoring& above, Scoring& scoring,
                 std::string& error) {
    YAML::Node yaml;
    const std::string file = KattisGroupFile(folder);
    if (!ReadYamlFile(file, yaml, error)) return false;
    scoring = above;
    std::string accept = YamlScalar(yaml, {"accept_score"});
    std::vector<std::string> flags = YamlWords(yaml, {"grader_flags"});
    std::string onReject = YamlScalar(yaml, {"on_reject"});
    std::string range = YamlScalar(yaml, {"range"});
    if (!accept.empty()) scoring.acceptScore = accept;
    if (yaml["grader_flags"].IsDefined()) scoring.graderFlags = flags;
    if (!onReject.empty()) scoring.onReject = onReject;
    if (!range.empty()) scoring.range = range;
    const std::string grading = YamlScalar(yaml, {"grading"});
    if (!grading.empty()) {
        scoring.custom = grading == "custom";
        scoring.customFile = file;
    }
    return CheckGrading(yaml, scoring, file, error);
}

// The most a test's own score can be when a validator writes it (legacy
// score.txt): the upper end of the group's range when it is a whole number,
// else Kattis's usual 0 to 100.
int LargestScore(const Scoring& scoring) {
    size_t space = scoring.range.find(' ');
    if (space != std::string::npos) {
        long long top = kNotStated;
        bool exact = false;
        std::string upper = scoring.range.substr(scoring.range.find_first_not_of(' ', space));
        if (ParseDecimal(upper, 1, top, exact) && exact && top > 0 && top <= 255)
            return static_cast<int>(top);
    }
    return 100;
}

class TestCollector {
  public:
    // legacyScoring: a scoring problem of the legacy format, where a test's
    // accept_score is 1 unless stated.
    TestCollector(PackageTask& task, bool legacy, bool legacyScoring, std::string& error)
        : task_(task), error_(error), legacy_(legacy), legacyScoring_(legacyScoring) {}

    // The test case at path (a .in file) or those of the folder at path, in
    // group, their points left to the group's rule.
    bool Take(const std::string& path, const std::string& group) {
        return IsFolder(path) ? Collect(path, group, kNotStated, 1) : Test(path, group, kNotStated);
    }

    // The tests of folder and of the folders in it, all in group, each worth points.
    bool Collect(const std::string& folder, const std::string& group, int points, int depth) {
        if (depth > kMaxDepth) return true;
        for (const auto& [name, isFolder] : SortedEntries(folder)) {
            // From the 2023 format on, data/sample/statement/ and download/
            // hold what the statement shows and what a solver downloads (an
            // interactive problem's .in and .out, a testing tool), no tests.
            if (sample_ && depth == 0 && isFolder && !legacy_ &&
                (name == "statement" || name == "download"))
                continue;
            std::string path = JoinPath(folder, name);
            bool ok =
                isFolder ? Collect(path, group, points, depth + 1) : Test(path, group, points);
            if (!ok) return false;
        }
        return true;
    }

    // data/secret: each folder in it is a group. One that takes the least of
    // its tests (grader_flags min) is worth its accept_score as a whole; one
    // that sums them is no group of the tester's, each test worth accept_score.
    bool Secret(const std::string& folder) {
        Scoring root, top;
        int topPoints = kNotStated;
        // data/secret takes what data/testdata.yaml says unless it says otherwise.
        if (legacyScoring_ &&
            !ReadScoring(folder.substr(0, folder.rfind('/')), Scoring(), root, error_))
            return false;
        if (!ReadScoring(folder, root, top, error_) ||
            !TakePoints(top.acceptScore, folder + "/testdata.yaml: accept_score", topPoints,
                        error_))
            return false;
        if (topPoints == kNotStated) topPoints = DefaultScore(top);
        if (top.custom && !HasSubfolders(folder)) return CustomGroup(folder, "secret", top);
        // The score of a result that is not accepted is not counted; unless
        // any accepted group accepts data/secret, one failed test leaves
        // nothing on Kattis, while the tester sums what each group earned.
        if (legacyScoring_ && !Contains(top.graderFlags, "accept_if_any_accepted"))
            task_.lost.push_back(
                "Kattis не засчитывает баллов решению, не прошедшему хоть один тест, раз в "
                "grader_flags data/secret нет accept_if_any_accepted; тестер складывает баллы "
                "групп");
        for (const auto& [name, isFolder] : SortedEntries(folder)) {
            std::string path = JoinPath(folder, name);
            if (!isFolder) {
                if (!Test(path, "", topPoints)) return false;
                continue;
            }
            Scoring scoring;
            int points = kNotStated;
            if (!ReadScoring(path, top, scoring, error_) ||
                !TakePoints(scoring.acceptScore, path + "/testdata.yaml: accept_score", points,
                            error_))
                return false;
            if (points == kNotStated) points = DefaultScore(scoring);
            if (scoring.custom) {
                if (!CustomGroup(path, "secret/" + name, scoring)) return false;
                continue;
            }
            if (!Contains(scoring.graderFlags, "min")) {
                if (points != kNotStated && scoring.onReject != "continue") breaks_ = true;
                if (!Collect(path, "", points, 1)) return false;
                continue;
            }
            PackageGroup group;
            group.name = "secret/" + name;
            group.points = points;
            task_.groups.push_back(group);
            task_.groupPolicy = GroupPolicy::Min;
            if (!Collect(path, group.name, kNotStated, 1)) return false;
        }
        if (breaks_)
            task_.lost.push_back(
                "on_reject: break в группе, которая складывает свои тесты (считается каждый тест)");
        return CheckCustomGroups(top);
    }

    // Some group has grading: custom, the first of them said in GradedFile().
    bool Graded() const { return customGroups_ > 0; }
    const std::string& GradedFile() const { return gradedFile_; }

  private:
    static bool HasSubfolders(const std::string& folder) {
        for (const auto& entry : SortedEntries(folder))
            if (entry.second) return true;
        return false;
    }

    // A group of grading: custom: its own tests, each worth its accept_score
    // (its score.txt's largest score), or together the upper end of its
    // range; the task's grader gives the group's verdict and score. All the
    // groups' graders get the same arguments, the tester's one grader_args.
    bool CustomGroup(const std::string& folder, const std::string& name, const Scoring& scoring) {
        const std::string file = KattisGroupFile(folder);
        if (!legacyScoring_) {
            error_ = scoring.customFile +
                     ": grading: custom в задаче pass-fail — вердикт задачи по оценщику "
                     "групп тестер не выносит";
            return false;
        }
        if (HasSubfolders(folder)) {
            error_ = folder +
                     ": grading: custom в группе с подгруппами — оценщик получил бы "
                     "результаты подгрупп, а группы тестера не вложены";
            return false;
        }
        const bool breaks = scoring.onReject != "continue";
        if (customGroups_ > 0 && scoring.graderFlags != task_.graderArgs) {
            error_ = file +
                     ": grader_flags оценщика групп не те, что у других групп, а тестер "
                     "передаёт всем группам одни аргументы";
            return false;
        }
        if (customGroups_ > 0 && breaks != task_.graderBreaks) {
            error_ = file +
                     ": on_reject не тот, что у других групп с grading: custom, а тестер "
                     "передаёт оценщику результаты всех групп по одному правилу";
            return false;
        }
        task_.graderBreaks = breaks;
        int points = kNotStated;
        if (!TakePoints(scoring.acceptScore, file + ": accept_score", points, error_)) return false;
        if (points == kNotStated) points = DefaultScore(scoring);
        PackageGroup group;
        group.name = name;
        const bool ranged = !scoring.range.empty() && LargestScore(scoring) != 100;
        group.points = ranged ? LargestScore(scoring) : kNotStated;
        task_.groups.push_back(group);
        task_.graderArgs = scoring.graderFlags;
        if (customGroups_++ == 0) gradedFile_ = scoring.customFile;
        return Collect(folder, name, ranged ? kNotStated : points, 1);
    }

    // The grader's groups beside the tester's min groups would need two rules
    // at once; and above the groups, the tester sums their points.
    bool CheckCustomGroups(const Scoring& top) {
        if (customGroups_ == 0) return true;
        if (task_.groupPolicy == GroupPolicy::Min) {
            error_ =
                "grading: custom в одних группах и grader_flags: min в других — тестер "
                "оценивает все группы одним правилом";
            return false;
        }
        if (top.custom && HasTestsOfNoGroup())
            task_.lost.push_back(
                "оценщик data/secret (grading: custom) над группами и тестами вне групп: тестер "
                "складывает баллы групп и тестов");
        else if (top.custom && customGroups_ > 1)
            task_.lost.push_back(
                "оценщик data/secret (grading: custom) над группами: тестер складывает баллы "
                "групп");
        return true;
    }

    bool HasTestsOfNoGroup() const {
        return std::any_of(task_.tests.begin(), task_.tests.end(),
                           [](const PackageTest& t) { return t.group.empty() && !t.sample; });
    }

    // The output validator writes each test's own score (legacy score.txt).
    bool ScoresItself() const { return task_.checkerPoints == engine::PointsMode::Absolute; }
    // A test's score when testdata.yaml states none.
    int DefaultScore(const Scoring& scoring) const {
        if (ScoresItself()) return LargestScore(scoring);
        return legacyScoring_ ? 1 : kNotStated;
    }

  public:
    // The samples, worth nothing. In a legacy scoring problem Kattis adds
    // their scores to the secret's unless data/'s grader_flags say
    // ignore_sample: the note says what the tester does instead.
    bool Samples(const std::string& folder) {
        sample_ = true;
        bool collected = Collect(folder, "", kNotStated, 0);
        sample_ = false;
        const size_t slash = folder.rfind('/');
        Scoring data;
        if (!collected || !legacyScoring_ ||
            !ReadScoring(folder.substr(0, slash), Scoring(), data, error_))
            return collected && error_.empty();
        if (!Contains(data.graderFlags, "ignore_sample") &&
            std::any_of(task_.tests.begin(), task_.tests.end(),
                        [](const PackageTest& t) { return t.sample; }))
            task_.lost.push_back(
                "баллы примеров, которые Kattis прибавляет к баллам secret без ignore_sample в "
                "grader_flags data/ (здесь примеры баллов не приносят)");
        return true;
    }

  private:
    bool Test(const std::string& input, const std::string& group, int points) {
        if (input.size() <= 3 || input.compare(input.size() - 3, 3, ".in") != 0) return true;
        std::string answer = input.substr(0, input.size() - 3) + ".ans";
        if (!IsFile(answer)) {
            error_ = "у теста " + input + " нет ответа жюри " + answer;
            return false;
        }
        if (!legacy_ && !CheckTestExtras(input.substr(0, input.size() - 3))) return false;
        PackageTest test;
        test.input = input;
        test.answer = answer;
        test.points = points;
        test.group = group;
        test.sample = sample_;
        task_.tests.push_back(test);
        return true;
    }

    // What the 2023 format on lets a test give beside its input, which the
    // tester cannot: arguments (.args, or args of its .yaml), files to read
    // (.files/), flags of the validator for this test alone.
    bool CheckTestExtras(const std::string& stem) {
        const char* what = nullptr;
        YAML::Node yaml;
        if (!ReadYamlFile(stem + ".yaml", yaml, error_)) return false;
        if (IsFile(stem + ".args") || yaml["args"].IsDefined())
            what = "аргументы командной строки решению";
        else if (IsFolder(stem + ".files"))
            what = "файлы теста (.files/) в рабочей папке решения";
        else if (yaml["output_validator_args"].IsDefined())
            what = "свои флаги проверки вывода для одного теста";
        if (what == nullptr) return true;
        error_ = "тест " + stem + ".in: " + what + " тестер не передаёт";
        return false;
    }

    PackageTask& task_;
    std::string& error_;
    bool breaks_ = false;
    int customGroups_ = 0;
    std::string gradedFile_;
    bool legacy_ = true;
    bool legacyScoring_ = false;
    bool sample_ = false;
};

}  // namespace

bool ReadKattisProblem(const std::string& folder, PackageTask& task, std::string& error) {
    task.layout = Layout::Kattis;
    ProblemScoring kind;
    if (!TakeProblemYaml(folder, task, kind, error)) return false;
    TestCollector collector(task, kind.legacy, kind.legacy && kind.scoring, error);
    if (!collector.Samples(folder + "/data/sample")) return false;
    if (kind.legacy)
        return collector.Secret(folder + "/data/secret") &&
               (!collector.Graded() || TakeGrader(folder, collector.GradedFile(), task, error));
    auto take = [&](const std::string& path, const std::string& group) {
        return collector.Take(path, group);
    };
    CurrentFormat format;
    format.scoring = kind.scoring;
    format.keys2025 = kind.keys2025;
    return ReadCurrentSecret(folder + "/data/secret", format, take, task, error);
}

}  // namespace packages
