#include "packages/polygon_reader.h"

#include <algorithm>
#include <vector>

#include "engine/limits.h"
#include "packages/decimal.h"
#include "packages/package_files.h"
#include "packages/xml_tree.h"

namespace packages {

namespace {

constexpr long long kMiB = 1 << 20;
// More tests than this are not counted one by one: the tester takes at most 100.
constexpr long long kMostTests = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string StreamOrFile(const std::string& name, const char* stream) {
    return name == stream ? std::string() : name;
}

const XmlElement* TestsTestset(const XmlElement& judging) {
    std::vector<const XmlElement*> testsets = judging.Children("testset");
    for (const XmlElement* testset : testsets)
        if (testset->Attribute("name") == "tests") return testset;
    return testsets.empty() ? nullptr : testsets.front();
}

std::string ChildText(const XmlElement& parent, const char* name) {
    const XmlElement* child = parent.Child(name);
    return child == nullptr ? std::string() : child->text;
}

bool TakeNumber(const XmlElement& testset, const char* name, long long& value, std::string& error) {
    std::string text = ChildText(testset, name);
    bool exact = false;
    if (text.empty() || ParseDecimal(text, 1, value, exact)) return true;
    error = std::string("problem.xml: <") + name + "> '" + text + "' is not a number";
    return false;
}

bool TakeLimits(const XmlElement& testset, PackageTask& task, std::string& error) {
    long long memoryBytes = kNotStated;
    if (!TakeNumber(testset, "time-limit", task.timeLimitMs, error) ||
        !TakeNumber(testset, "memory-limit", memoryBytes, error))
        return false;
    if (memoryBytes != kNotStated) task.memoryMiB = (memoryBytes + kMiB - 1) / kMiB;
    return true;
}

bool TakePoints(const XmlElement& element, int& points, std::string& error) {
    if (!element.HasAttribute("points")) return true;
    std::string text = element.Attribute("points");
    long long value = 0;
    bool exact = false;
    if (ParseDecimal(text, 1, value, exact) && exact && value <= 1'000'000) {
        points = static_cast<int>(value);
        return true;
    }
    error = "problem.xml: the points '" + text + "' of a " + element.name +
            " are not a whole number; the tester counts whole points";
    return false;
}

bool TakeGroups(const XmlElement& testset, PackageTask& task, std::string& error) {
    const XmlElement* groups = testset.Child("groups");
    if (groups == nullptr) return true;
    bool dependencies = false;
    for (const XmlElement* element : groups->Children("group")) {
        PackageGroup group{element->Attribute("name")};
        group.allOrNothing = element->Attribute("points-policy") != "each-test";
        if (!TakePoints(*element, group.points, error)) return false;
        dependencies = dependencies || element->Child("dependencies") != nullptr;
        task.groups.push_back(group);
    }
    if (dependencies)
        task.notes.push_back("the groups' dependencies are not kept: each group counts alone");
    return true;
}

bool TakeTests(const std::string& folder, const XmlElement& testset, PackageTask& task,
               std::string& error) {
    std::string inputPattern = ChildText(testset, "input-path-pattern");
    std::string answerPattern = ChildText(testset, "answer-path-pattern");
    if (inputPattern.empty()) inputPattern = "tests/%02d";
    if (answerPattern.empty()) answerPattern = "tests/%02d.a";
    std::vector<const XmlElement*> tests;
    if (const XmlElement* list = testset.Child("tests")) tests = list->Children("test");
    long long count = static_cast<long long>(tests.size());
    if (count == 0 && !TakeNumber(testset, "test-count", count, error)) return false;
    count = std::min(count, kMostTests);
    for (long long k = 0; k < count; ++k) {
        PackageTest test;
        std::string input, answer;
        if (!FormatPathPattern(inputPattern, static_cast<int>(k + 1), input) ||
            !FormatPathPattern(answerPattern, static_cast<int>(k + 1), answer)) {
            error = "problem.xml: a path pattern without a test number: " + inputPattern;
            return false;
        }
        test.input = JoinPath(folder, input);
        test.answer = JoinPath(folder, answer);
        if (k < static_cast<long long>(tests.size())) {
            if (!TakePoints(*tests[k], test.points, error)) return false;
            test.group = tests[k]->Attribute("group");
        }
        task.tests.push_back(test);
    }
    return true;
}

void TakeChecker(const std::string& folder, const XmlElement& problem, PackageTask& task) {
    const XmlElement* assets = problem.Child("assets");
    const XmlElement* checker = assets == nullptr ? nullptr : assets->Child("checker");
    if (checker == nullptr) return;
    std::vector<std::string> candidates;
    for (const XmlElement* binary : checker->Children("binary"))
        candidates.push_back(JoinPath(folder, binary->Attribute("path")));
    candidates.push_back(folder + "/check");
    candidates.push_back(folder + "/checker");
    for (const std::string& path : candidates) {
        if (IsRunnable(path)) {
            task.checker = path;
            return;
        }
    }
    const XmlElement* source = checker->Child("source");
    task.checkerSource = source != nullptr ? source->Attribute("path") : checker->Attribute("name");
    if (task.checkerSource.empty()) task.checkerSource = "problem.xml's <checker>";
}

// The main solution's source, for the message about answers to be made.
std::string MainSolution(const XmlElement& problem) {
    const XmlElement* assets = problem.Child("assets");
    const XmlElement* solutions = assets == nullptr ? nullptr : assets->Child("solutions");
    if (solutions == nullptr) return {};
    for (const XmlElement* solution : solutions->Children("solution")) {
        const XmlElement* source = solution->Child("source");
        if (solution->Attribute("tag") == "main" && source != nullptr)
            return source->Attribute("path");
    }
    return {};
}

std::string MissingFilesMessage(const std::vector<std::string>& missing, size_t tests,
                                const std::string& what) {
    return std::to_string(missing.size()) + " of the " + std::to_string(tests) + " " + what +
           " are not in the package (the first: " + missing.front() + ")";
}

// Polygon packages may leave generated tests and the answers to be made.
bool CheckTestFiles(const std::string& folder, const XmlElement& problem, const PackageTask& task,
                    std::string& error) {
    // Too many tests are refused for their count, whatever their files.
    if (task.tests.size() > static_cast<size_t>(engine::MAX_TESTS)) return true;
    std::vector<std::string> inputs, answers;
    for (const PackageTest& test : task.tests) {
        if (!IsFile(test.input)) inputs.push_back(test.input);
        if (!IsFile(test.answer)) answers.push_back(test.answer);
    }
    if (!inputs.empty()) {
        error = MissingFilesMessage(inputs, task.tests.size(), "test inputs") +
                ": the package leaves them to be generated" +
                (IsFile(folder + "/doall.sh") ? " by its doall.sh" : "") +
                "; generate them and import again";
        return false;
    }
    if (answers.empty()) return true;
    std::string solution = MainSolution(problem);
    error = MissingFilesMessage(answers, task.tests.size(), "jury answers") +
            ": the package leaves them to be made by running its main solution" +
            (solution.empty() ? "" : " " + solution) + " on the tests; make them and import again";
    return false;
}

bool ReadProblemXml(const std::string& folder, XmlElement& problem, std::string& error) {
    std::string text;
    if (!ReadTextFile(folder + "/problem.xml", text)) {
        error = "cannot read " + folder + "/problem.xml";
        return false;
    }
    if (!ParseXml(text, problem, error)) {
        error = "problem.xml: " + error;
        return false;
    }
    if (problem.name == "problem") return true;
    error = "problem.xml: the root element is <" + problem.name + ">, not <problem>";
    return false;
}

}  // namespace

bool FormatPathPattern(const std::string& pattern, int index, std::string& path) {
    path.clear();
    bool converted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            path += pattern[i];
            continue;
        }
        size_t end = i + 1;
        while (end < pattern.size() && IsDigit(pattern[end])) ++end;
        if (end == i + 1 && end < pattern.size() && pattern[end] == '%') {
            path += '%';
        } else if (end < pattern.size() && pattern[end] == 'd' && !converted && end - i <= 3) {
            std::string number = std::to_string(index);
            size_t width = end > i + 1 ? std::stoul(pattern.substr(i + 1, end - i - 1)) : 0;
            char pad = pattern[i + 1] == '0' ? '0' : ' ';
            if (number.size() < width) number.insert(0, width - number.size(), pad);
            path += number;
            converted = true;
        } else {
            return false;
        }
        i = end;
    }
    return converted;
}

bool ReadPolygonPackage(const std::string& folder, PackageTask& task, std::string& error) {
    task.layout = Layout::Polygon;
    XmlElement problem;
    if (!ReadProblemXml(folder, problem, error)) return false;
    const XmlElement* judging = problem.Child("judging");
    const XmlElement* testset = judging == nullptr ? nullptr : TestsTestset(*judging);
    if (testset == nullptr) {
        error = "problem.xml has no <judging> with a <testset>";
        return false;
    }
    const XmlElement* assets = problem.Child("assets");
    if (assets != nullptr && assets->Child("interactor") != nullptr) {
        error = "an interactive problem (problem.xml): the tester runs no interactor";
        return false;
    }
    task.inputFile = StreamOrFile(judging->Attribute("input-file"), "stdin");
    task.outputFile = StreamOrFile(judging->Attribute("output-file"), "stdout");
    if (!TakeLimits(*testset, task, error) || !TakeGroups(*testset, task, error) ||
        !TakeTests(folder, *testset, task, error))
        return false;
    TakeChecker(folder, problem, task);
    return CheckTestFiles(folder, problem, task, error);
}

}  // namespace packages
