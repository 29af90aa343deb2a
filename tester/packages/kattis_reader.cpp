#include "packages/kattis_reader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "packages/decimal.h"
#include "packages/package_files.h"
#include "packages/yaml_map.h"

namespace packages {

namespace {

// Folders nested deeper than this (a loop of links, say) are not searched.
constexpr int kMaxDepth = 8;

YamlMap ReadYamlFile(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) return {};
    return ReadYamlMap(text);
}

std::string Value(const YamlMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

// A number stated in units, rounded up to a whole count of scale's units;
// nothing stated leaves limit alone.
bool TakeLimit(const std::string& text, long long scale, const std::string& what, long long& limit,
               std::string& error) {
    if (text.empty()) return true;
    bool exact = false;
    if (ParseDecimal(text, scale, limit, exact)) return true;
    error = what + " '" + text + "' is not a number";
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
    error = what + " '" + text + "' is not a whole number of points";
    return false;
}

// The time limit: limits.time_limit of problem.yaml, else the .timelimit file.
bool TakeTimeLimit(const std::string& folder, const YamlMap& yaml, PackageTask& task,
                   std::string& error) {
    std::string stated = Value(yaml, "limits.time_limit");
    if (stated.empty()) ReadTextFile(folder + "/.timelimit", stated);
    while (!stated.empty() && (stated.back() == '\n' || stated.back() == '\r')) stated.pop_back();
    if (!TakeLimit(stated, 1000, "the time limit", task.timeLimitMs, error)) return false;
    std::string multiplier = Value(yaml, "limits.time_multiplier");
    if (task.timeLimitMs == kNotStated && !multiplier.empty())
        task.notes.push_back("the time limit is given as " + multiplier +
                             " times the time of the package's solutions; the default is used");
    return true;
}

bool TakeProblemYaml(const std::string& folder, PackageTask& task, std::string& error) {
    YamlMap yaml = ReadYamlFile(folder + "/problem.yaml");
    std::string validation = Value(yaml, "validation") + " " + Value(yaml, "type");
    if (validation.find("interactive") != std::string::npos) {
        error = "an interactive problem (problem.yaml): the tester runs no interactor";
        return false;
    }
    bool custom = validation.find("custom") != std::string::npos ||
                  IsFolder(folder + "/output_validators") || IsFolder(folder + "/output_validator");
    if (custom)
        task.notes.push_back(
            "the package's output validator is not used: the tester compares "
            "outputs with the jury answers itself");
    return TakeLimit(Value(yaml, "limits.memory"), 1, "problem.yaml: limits.memory", task.memoryMiB,
                     error) &&
           TakeLimit(Value(yaml, "limits.output"), 1, "problem.yaml: limits.output", task.outputMiB,
                     error) &&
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

class TestCollector {
  public:
    TestCollector(PackageTask& task, std::string& error) : task_(task), error_(error) {}

    // The tests of folder and of the folders in it, all in group.
    bool Collect(const std::string& folder, const std::string& group, int depth) {
        if (depth > kMaxDepth) return true;
        for (const auto& [name, isFolder] : SortedEntries(folder)) {
            std::string path = JoinPath(folder, name);
            bool ok = isFolder ? Collect(path, group, depth + 1) : Test(path, group);
            if (!ok) return false;
        }
        return true;
    }

    // data/secret: each folder in it is a group.
    bool Secret(const std::string& folder) {
        for (const auto& [name, isFolder] : SortedEntries(folder)) {
            std::string path = JoinPath(folder, name);
            if (!isFolder) {
                if (!Test(path, "")) return false;
                continue;
            }
            PackageGroup group{"secret/" + name};
            YamlMap testdata = ReadYamlFile(path + "/testdata.yaml");
            if (!TakePoints(Value(testdata, "accept_score"), path + "/testdata.yaml: accept_score",
                            group.points, error_))
                return false;
            task_.groups.push_back(group);
            if (!Collect(path, group.name, 1)) return false;
        }
        return true;
    }

  private:
    bool Test(const std::string& input, const std::string& group) {
        if (input.size() <= 3 || input.compare(input.size() - 3, 3, ".in") != 0) return true;
        std::string answer = input.substr(0, input.size() - 3) + ".ans";
        if (!IsFile(answer)) {
            error_ = "the test " + input + " has no jury answer " + answer;
            return false;
        }
        task_.tests.push_back({input, answer, kNotStated, group});
        return true;
    }

    PackageTask& task_;
    std::string& error_;
};

}  // namespace

bool ReadKattisProblem(const std::string& folder, PackageTask& task, std::string& error) {
    task.layout = Layout::Kattis;
    if (!TakeProblemYaml(folder, task, error)) return false;
    TestCollector collector(task, error);
    return collector.Collect(folder + "/data/sample", "", 0) &&
           collector.Secret(folder + "/data/secret");
}

}  // namespace packages
