#include "verify/submission_rules.h"

#include <algorithm>

#include "packages/decimal.h"
#include "packages/package_files.h"
#include "packages/yaml_file.h"

namespace verify {

namespace {

// The format's default directories: what every test may get, and what one
// test at least must.
struct FolderDefault {
    const char* folder;
    std::vector<std::string> permitted;
    std::vector<std::string> required;
};

const std::vector<FolderDefault>& Defaults() {
    static const std::vector<FolderDefault> defaults = {
        {"accepted", {"AC"}, {}},
        {"rejected", {}, {"RTE", "TLE", "WA"}},
        {"wrong_answer", {"AC", "WA"}, {"WA"}},
        {"time_limit_exceeded", {"AC", "TLE"}, {"TLE"}},
        {"run_time_error", {"AC", "RTE"}, {"RTE"}},
        {"brute_force", {"AC", "RTE", "TLE"}, {"RTE", "TLE"}},
    };
    return defaults;
}

const FolderDefault* DefaultOf(const std::string& folder) {
    for (const FolderDefault& d : Defaults())
        if (folder == d.folder) return &d;
    return nullptr;
}

// "{a,b}x" as "ax" and "bx", every brace of the pattern expanded.
std::vector<std::string> Expanded(const std::string& pattern) {
    const size_t open = pattern.find('{');
    const size_t close = open == std::string::npos ? open : pattern.find('}', open);
    if (close == std::string::npos) return {pattern};
    std::vector<std::string> all;
    const std::string head = pattern.substr(0, open), tail = pattern.substr(close + 1);
    size_t from = open + 1;
    while (from <= close) {
        size_t comma = std::min(pattern.find(',', from), close);
        for (const std::string& rest : Expanded(tail)) {
            std::string one = head;
            one += pattern.substr(from, comma - from);
            one += rest;
            all.push_back(one);
        }
        from = comma + 1;
    }
    return all;
}

// One name against one name's pattern: '*' any run of characters, '?' one.
bool NameMatches(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*')
        return NameMatches(pattern + 1, name) || (*name != '\0' && NameMatches(pattern, name + 1));
    if (*name == '\0') return false;
    return (*pattern == '?' || *pattern == *name) && NameMatches(pattern + 1, name + 1);
}

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= path.size()) {
        size_t slash = std::min(path.find('/', from), path.size());
        parts.push_back(path.substr(from, slash - from));
        from = slash + 1;
    }
    return parts;
}

bool PlainMatches(const std::string& pattern, const std::string& path) {
    const std::vector<std::string> want = Split(pattern), have = Split(path);
    if (want.size() > have.size()) return false;
    for (size_t k = 0; k < want.size(); ++k)
        if (!NameMatches(want[k].c_str(), have[k].c_str())) return false;
    return true;
}

std::vector<std::string> Verdicts(const YAML::Node& node) {
    std::vector<std::string> words;
    if (node.IsScalar()) words.push_back(node.Scalar());
    if (node.IsSequence())
        for (const YAML::Node& item : node)
            if (item.IsScalar()) words.push_back(item.Scalar());
    return words;
}

bool Number(const YAML::Node& node, double& value) {
    long long micro = 0;
    bool exact = false;
    if (!node.IsScalar() || !packages::ParseDecimal(node.Scalar(), 1'000'000, micro, exact))
        return false;
    value = static_cast<double>(micro) / 1e6;
    return true;
}

// The score key: one number, or a range of two.
void TakeScore(const YAML::Node& node, Requirement& requirement) {
    double low = 0, high = 0;
    if (Number(node, low)) {
        high = low;
    } else if (!(node.IsSequence() && node.size() == 2 && Number(node[0], low) &&
                 Number(node[1], high))) {
        return;
    }
    requirement.scoreRange = true;
    requirement.scoreLow = low;
    requirement.scoreHigh = high;
}

// One glob's map: its requirement, and what it holds that is not checked.
Requirement ReadRequirement(const std::string& key, const YAML::Node& map,
                            std::vector<std::string>& unchecked) {
    Requirement requirement;
    requirement.origin = "submissions.yaml: " + key;
    for (const auto& item : map) {
        const std::string name = item.first.IsScalar() ? item.first.Scalar() : std::string();
        if (name == "permitted") {
            requirement.permitted = Verdicts(item.second);
        } else if (name == "required") {
            requirement.required = Verdicts(item.second);
        } else if (name == "score") {
            TakeScore(item.second, requirement);
        } else if (name != "language" && name != "entrypoint" && name != "authors" &&
                   name != "use_for_time_limit") {
            std::string what = key;
            what += ": " + name;
            unchecked.push_back(what);
        }
    }
    return requirement;
}

// A folder's defaults, each key the folder's own entry states replacing its
// default.
Requirement FolderRequirement(const FolderDefault& d, const YAML::Node& yaml) {
    Requirement own;
    own.permitted = d.permitted;
    own.required = d.required;
    own.origin = std::string("папка ") + d.folder;
    if (!yaml.IsMap()) return own;
    // A missing key of a const node is an invalid node: IsDefined first.
    const YAML::Node entry = yaml[d.folder];
    if (!entry.IsDefined() || !entry.IsMap()) return own;
    std::vector<std::string> ignored;
    Requirement stated = ReadRequirement(d.folder, entry, ignored);
    if (entry["permitted"].IsDefined()) own.permitted = stated.permitted;
    if (entry["required"].IsDefined()) own.required = stated.required;
    if (stated.scoreRange) {
        own.scoreRange = true;
        own.scoreLow = stated.scoreLow;
        own.scoreHigh = stated.scoreHigh;
    }
    own.origin = stated.origin;
    return own;
}

// A requirement for each glob (other than a folder's own name) that matches
// the submission's path under submissions/.
void AddGlobRequirements(const YAML::Node& yaml, Solution& solution,
                         std::vector<std::string>& unchecked) {
    if (!yaml.IsMap()) return;
    const std::string path = solution.name.substr(solution.name.find('/') + 1);
    for (const auto& item : yaml) {
        const std::string key = item.first.IsScalar() ? item.first.Scalar() : std::string();
        if (key.empty() || DefaultOf(key) != nullptr || !item.second.IsMap() ||
            !GlobMatchesPath(key, path))
            continue;
        std::vector<std::string> seen;
        solution.requirements.push_back(ReadRequirement(key, item.second, seen));
        for (const std::string& name : seen)
            if (std::find(unchecked.begin(), unchecked.end(), name) == unchecked.end())
                unchecked.push_back(name);
    }
}

}  // namespace

bool CurrentKattisFormat(const std::string& folder) {
    YAML::Node yaml;
    std::string error;
    packages::ReadYamlFile(folder + "/problem.yaml", yaml, error);
    const std::string version = packages::YamlScalar(yaml, {"problem_format_version"});
    return !version.empty() && version != "legacy" && version != "legacy-icpc";
}

bool GlobMatchesPath(const std::string& pattern, const std::string& path) {
    for (const std::string& plain : Expanded(pattern))
        if (PlainMatches(plain, path)) return true;
    return false;
}

void ApplySubmissionRules(const std::string& folder, std::vector<Solution>& solutions,
                          std::vector<std::string>& warnings) {
    if (!CurrentKattisFormat(folder)) return;
    YAML::Node yaml;
    std::string error;
    if (!packages::ReadYamlFile(folder + "/submissions/submissions.yaml", yaml, error))
        warnings.push_back(error + ": проверяются правила папок по умолчанию");
    std::vector<std::string> unchecked;
    for (Solution& solution : solutions) {
        if (const FolderDefault* d = DefaultOf(solution.tag))
            solution.requirements.push_back(FolderRequirement(*d, yaml));
        AddGlobRequirements(yaml, solution, unchecked);
    }
    for (const std::string& name : unchecked)
        warnings.push_back("submissions.yaml: " + name +
                           " — правила для части тестов и сообщения проверки верификатор не "
                           "проверяет");
}

}  // namespace verify
