#include "packages/test_map.h"

#include "packages/package_files.h"

namespace packages {

namespace {

// path relative to the package folder when it lies within it.
std::string InPackage(const std::string& path, const std::string& package) {
    std::string prefix = package;
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    prefix += '/';
    return path.compare(0, prefix.size(), prefix) == 0 ? path.substr(prefix.size()) : path;
}

// A field of the map: tabs and line ends would break its lines.
std::string Field(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

std::vector<TestOrigin> TestOrigins(const PackageTask& task, const std::string& package) {
    std::vector<TestOrigin> origins;
    origins.reserve(task.tests.size());
    for (const PackageTest& test : task.tests) {
        TestOrigin origin;
        if (IsFile(test.input)) {
            origin.input = InPackage(test.input, package);
        } else {
            origin.command = test.command;
        }
        if (IsFile(test.answer)) origin.answer = InPackage(test.answer, package);
        origin.group = test.group;
        origins.push_back(origin);
    }
    return origins;
}

std::string TestMapText(const std::vector<TestOrigin>& origins,
                        const engine::TaskSettings& settings) {
    std::string text = "test\tinput\tanswer\tgroup\ttester_group\tpoints\n";
    for (size_t k = 0; k < origins.size() && k < settings.tests.size(); ++k) {
        const TestOrigin& origin = origins[k];
        std::string input = origin.input.empty() ? "генератор: " + origin.command : origin.input;
        std::string answer = origin.answer.empty() ? "сделан главным решением" : origin.answer;
        text += std::to_string(k + 1) + "\t" + Field(input) + "\t" + Field(answer) + "\t" +
                Field(origin.group) + "\t" + std::to_string(settings.tests[k].group) + "\t" +
                std::to_string(settings.tests[k].points) + "\n";
    }
    return text;
}

}  // namespace packages
