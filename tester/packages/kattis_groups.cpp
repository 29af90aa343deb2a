#include "packages/kattis_groups.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "packages/decimal.h"
#include "packages/package_files.h"
#include "packages/points.h"
#include "packages/yaml_file.h"

namespace packages {

namespace {

// Folders nested deeper than this (a loop of links, say) are not searched.
constexpr int kMaxDepth = 8;

// The legacy format's scoring words, which the current format has not.
constexpr const char* kLegacyKeys[] = {"accept_score", "reject_score", "range",
                                       "grader_flags", "grading",      "on_reject"};

// What a group's file says of its score; unstated fields are inferred.
struct GroupRule {
    int maxScore = kNotStated;
    std::string aggregation;  // "pass-fail", "sum" or "min"; empty: the group's default
    std::vector<std::string> requirePass;
    bool stated = false;  // the file says anything of scoring
};

// The keys of a group's score: the 2023 format's under scoring (score,
// aggregation, require-pass), the 2025 format's at the top (max_score,
// score_aggregation, require_pass).
struct Keys {
    const char* score;
    const char* aggregation;
    const char* requirePass;
};
constexpr Keys kKeys2023 = {"score", "aggregation", "require-pass"};
constexpr Keys kKeys2025 = {"max_score", "score_aggregation", "require_pass"};

std::string Field(const YAML::Node& yaml, bool keys2025, const char* key) {
    return keys2025 ? YamlScalar(yaml, {key}) : YamlScalar(yaml, {"scoring", key});
}

// A key of the other version than problem.yaml names is refused: what the
// package means by it is not sure.
bool CheckSpelling(const YAML::Node& yaml, bool keys2025, const std::string& file,
                   std::string& error) {
    const char* other[] = {"scoring", nullptr, nullptr, nullptr};
    if (!keys2025) {
        other[0] = kKeys2025.score;
        other[1] = kKeys2025.aggregation;
        other[2] = kKeys2025.requirePass;
    }
    for (const char* key : other) {
        if (key == nullptr || !yaml[key].IsDefined()) continue;
        error = file + ": " + key + " — ключ формата " + (keys2025 ? "2023-07" : "2025-09") +
                ", а problem_format_version в problem.yaml называет " +
                (keys2025 ? "2025-09 или новее" : "2023-07");
        return false;
    }
    return true;
}

bool TakeMaxScore(const std::string& text, const std::string& file, int& score,
                  std::string& error) {
    if (text.empty()) return true;
    if (text == "unbounded") {
        error = file +
                ": score unbounded — оценку без верхней границы (score.txt как сами баллы) "
                "тестер не ведёт: у каждого теста есть наибольший балл";
        return false;
    }
    long long value = kNotStated;
    bool exact = false;
    if (ParseDecimal(text, 1, value, exact) && exact && value >= 0 && value <= 1'000'000) {
        score = static_cast<int>(value);
        return true;
    }
    error = file + ": наибольший балл группы «" + text + "» — не целое неотрицательное число";
    return false;
}

// The legacy scoring words, which a scoring problem of the current format
// may not use: what they would mean for its score is not sure. (A pass-fail
// problem's verdict they cannot change.)
bool CheckLegacyKeys(const YAML::Node& yaml, const std::string& file, std::string& error) {
    for (const char* key : kLegacyKeys) {
        if (!yaml[key].IsDefined()) continue;
        error = file + ": " + key +
                " — ключ старого формата Kattis; в формате 2023 года и новее его нет, и что он "
                "значит для оценки, не определено";
        return false;
    }
    return true;
}

// What no group's file may have: a static validation; below secret, a
// validator's own flags for part of the tests.
bool CheckJudgingKeys(const YAML::Node& yaml, bool below, const std::string& file,
                      std::string& error) {
    for (const char* key : {"static_validation", "static_validation_score"}) {
        if (!yaml[key].IsDefined() || YamlScalar(yaml, {key}) == "false") continue;
        error = file + ": " + key + " — статической проверки исходного кода в тестере нет";
        return false;
    }
    if (below && !YamlWords(yaml, {"output_validator_args"}).empty()) {
        error = file +
                ": output_validator_args у группы внутри secret — свои флаги проверки для части "
                "тестов тестирующая система не задаёт";
        return false;
    }
    return true;
}

// How the group files are read: keys2025, the package spells the keys as
// the 2025 format does; scored, a scoring problem, whose files' scoring keys
// count.
struct Reading {
    bool keys2025 = false;
    bool scored = false;
};

// below: a group under secret, whose validator flags the tester cannot keep.
bool ReadGroupRule(const std::string& folder, bool below, const Reading& how, GroupRule& rule,
                   std::string& error) {
    YAML::Node yaml;
    const std::string file = KattisGroupFile(folder);
    if (!ReadYamlFile(file, yaml, error) || !CheckJudgingKeys(yaml, below, file, error))
        return false;
    if (!how.scored) return true;
    const bool keys2025 = how.keys2025;
    if (!CheckLegacyKeys(yaml, file, error) || !CheckSpelling(yaml, keys2025, file, error))
        return false;
    const Keys& keys = keys2025 ? kKeys2025 : kKeys2023;
    rule.aggregation = Field(yaml, keys2025, keys.aggregation);
    rule.requirePass = keys2025 ? YamlWords(yaml, {keys.requirePass})
                                : YamlWords(yaml, {"scoring", keys.requirePass});
    const std::string score = Field(yaml, keys2025, keys.score);
    rule.stated = !rule.aggregation.empty() || !rule.requirePass.empty() || !score.empty();
    if (!rule.aggregation.empty() && rule.aggregation != "pass-fail" && rule.aggregation != "sum" &&
        rule.aggregation != "min") {
        error =
            file + ": aggregation «" + rule.aggregation + "» — есть только pass-fail, sum и min";
        return false;
    }
    return TakeMaxScore(score, file, rule.maxScore, error);
}

// The folders below folder, which a pass-fail group takes as its own tests,
// must not score on their own (scored: in a scoring problem).
bool CheckNested(const std::string& folder, const Reading& how, int depth, std::string& error) {
    if (depth > kMaxDepth) return true;
    std::vector<std::string> files, folders;
    ListFolder(folder, files, folders);
    for (const std::string& name : folders) {
        const std::string path = JoinPath(folder, name);
        GroupRule rule;
        if (!ReadGroupRule(path, true, how, rule, error)) return false;
        if (rule.stated && rule.aggregation != "pass-fail") {
            error = KattisGroupFile(path) +
                    ": своя оценка группы внутри группы pass-fail — такой вложенности групп в "
                    "тестере нет";
            return false;
        }
        if (!CheckNested(path, how, depth + 1, error)) return false;
    }
    return true;
}

bool HasFolders(const std::string& folder) {
    std::vector<std::string> files, folders;
    ListFolder(folder, files, folders);
    return !folders.empty();
}

bool IsTestCase(const std::string& name) {
    return name.size() > 3 && name.compare(name.size() - 3, 3, ".in") == 0;
}

class SecretReader {
  public:
    SecretReader(const CollectTests& collect, bool keys2025, PackageTask& task, std::string& error)
        : collect_(collect), task_(task), error_(error) {
        how_.keys2025 = keys2025;
        how_.scored = true;
    }

    bool Read(const std::string& secret) {
        GroupRule top;
        if (!ReadGroupRule(secret, false, how_, top, error_)) return false;
        if (!top.requirePass.empty()) {
            error_ = KattisGroupFile(secret) + ": require-pass у secret — зависеть ей не от чего";
            return false;
        }
        const int total = top.maxScore == kNotStated ? 100 : top.maxScore;
        if (top.aggregation == "pass-fail" || top.aggregation == "min")
            return WholeSecret(secret, top.aggregation, total);
        return Children(secret, total) && CheckNeeds();
    }

  private:
    // secret scored as one group: all or nothing, or the least of its tests.
    bool WholeSecret(const std::string& secret, const std::string& aggregation, int total) {
        if (aggregation == "min" && HasFolders(secret)) {
            error_ = KattisGroupFile(secret) +
                     ": aggregation min у secret с группами — наименьший из баллов групп "
                     "тестер не считает";
            return false;
        }
        if (aggregation == "pass-fail" && !CheckNested(secret, how_, 1, error_)) return false;
        return Group("secret", secret, aggregation, total);
    }

    // A summing secret: each test case and group worth its stated score, the
    // rest of the total shared evenly, (M - S) / (A + T), in whole points.
    bool Children(const std::string& secret, int total) {
        std::vector<std::string> files, folders;
        ListFolder(secret, files, folders);
        std::vector<std::pair<std::string, bool>> children;  // name, a group
        for (const std::string& name : files)
            if (IsTestCase(name)) children.emplace_back(name, false);
        for (const std::string& name : folders) children.emplace_back(name, true);
        std::sort(children.begin(), children.end());
        std::vector<GroupRule> rules(children.size());
        int stated = 0, shared = 0;
        for (size_t k = 0; k < children.size(); ++k) {
            const std::string path = JoinPath(secret, children[k].first);
            if (children[k].second && !ReadGroupRule(path, true, how_, rules[k], error_))
                return false;
            if (rules[k].maxScore == kNotStated)
                ++shared;
            else
                stated += rules[k].maxScore;
        }
        if (stated > total) {
            error_ = KattisGroupFile(secret) + ": группы стоят " + std::to_string(stated) +
                     ", больше наибольшего балла secret " + std::to_string(total);
            return false;
        }
        std::vector<int> shares = SpreadPoints(total - stated, shared);
        size_t next = 0;
        for (size_t k = 0; k < children.size(); ++k) {
            const std::string path = JoinPath(secret, children[k].first);
            int points = rules[k].maxScore == kNotStated ? shares[next++] : rules[k].maxScore;
            bool ok = children[k].second ? SubGroup(path, children[k].first, rules[k], points)
                                         : Tests(path, "", points);
            if (!ok) return false;
        }
        return true;
    }

    bool SubGroup(const std::string& path, const std::string& name, const GroupRule& rule,
                  int points) {
        const std::string aggregation = rule.aggregation.empty() ? "pass-fail" : rule.aggregation;
        if (aggregation != "pass-fail" && HasFolders(path)) {
            error_ = KattisGroupFile(path) + ": группы внутри группы с aggregation " + aggregation +
                     " — такой вложенности групп в тестере нет";
            return false;
        }
        if (aggregation == "pass-fail" && !CheckNested(path, how_, 1, error_)) return false;
        needs_.emplace_back("secret/" + name, rule.requirePass);
        if (aggregation == "sum") return Tests(path, "", points);
        return Group("secret/" + name, path, aggregation, points);
    }

    // A group of the tester: all or nothing (Complete), or the least of its
    // tests' shares (Min), worth points.
    bool Group(const std::string& name, const std::string& path, const std::string& aggregation,
               int points) {
        PackageGroup group;
        group.name = name;
        group.points = points;
        task_.groups.push_back(group);
        // A pass-fail group's tests score all or nothing, and so they do
        // under min: one policy for both when any group takes the least.
        if (aggregation == "min") {
            task_.groupPolicy = GroupPolicy::Min;
        } else {
            passFail_.push_back(name);
            if (task_.groupPolicy != GroupPolicy::Min) task_.groupPolicy = GroupPolicy::Complete;
        }
        return collect_(path, name);
    }

    // The test cases at path, each on its own, sharing points.
    bool Tests(const std::string& path, const std::string& group, int points) {
        const size_t from = task_.tests.size();
        if (!collect_(path, group)) return false;
        std::vector<int> spread = SpreadPoints(points, static_cast<int>(task_.tests.size() - from));
        for (size_t k = from; k < task_.tests.size(); ++k) task_.tests[k].points = spread[k - from];
        return true;
    }

    PackageGroup* FindGroup(const std::string& name) {
        for (PackageGroup& group : task_.groups)
            if (group.name == name) return &group;
        return nullptr;
    }

    // require-pass: the groups a group needs, each a pass-fail group of
    // secret that comes before it.
    bool CheckNeeds() {
        for (const auto& entry : needs_) {
            const std::string& name = entry.first;
            PackageGroup* group = FindGroup(name);
            for (const std::string& need : entry.second) {
                const bool passFail =
                    std::find(passFail_.begin(), passFail_.end(), need) != passFail_.end();
                if (group == nullptr || !passFail || need >= name) {
                    error_ = "data/" + name;
                    error_ += ": require-pass ";
                    error_ += need;
                    error_ +=
                        " — тестер связывает зависимостью только группы secret, считающиеся "
                        "целиком, и только от групп, идущих раньше";
                    return false;
                }
                group->needs.push_back(need);
            }
        }
        return true;
    }

    const CollectTests& collect_;
    PackageTask& task_;
    std::string& error_;
    Reading how_;
    std::vector<std::pair<std::string, std::vector<std::string>>> needs_;
    std::vector<std::string> passFail_;  // the names of the pass-fail groups
};

}  // namespace

std::string KattisGroupFile(const std::string& folder) {
    const std::string named = folder + "/test_group.yaml";
    return Exists(named) ? named : folder + "/testdata.yaml";
}

bool ReadCurrentSecret(const std::string& secret, const CurrentFormat& format,
                       const CollectTests& collect, PackageTask& task, std::string& error) {
    if (!format.scoring) {
        Reading how;
        how.keys2025 = format.keys2025;
        GroupRule top;
        return ReadGroupRule(secret, false, how, top, error) &&
               CheckNested(secret, how, 1, error) && collect(secret, "");
    }
    SecretReader reader(collect, format.keys2025, task, error);
    return reader.Read(secret);
}

}  // namespace packages
