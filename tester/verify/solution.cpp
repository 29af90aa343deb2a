#include "verify/solution.h"

#include <cstdlib>

#include "packages/package_files.h"
#include "packages/xml_file.h"
#include "verify/submission_rules.h"
#include "verify/words.h"

namespace verify {
namespace {

std::string ExtensionOf(const std::string& name) {
    size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || (slash != std::string::npos && dot < slash + 2))
        return {};
    return name.substr(dot + 1);
}

// Kattis's and DOMjudge's names of a verdict as the short one the rules use.
std::string VerdictWord(std::string word) {
    for (char& c : word) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == '-' || c == ' ') c = '_';
    }
    if (word == "ACCEPTED" || word == "CORRECT" || word == "AC") return "AC";
    if (word == "WRONG_ANSWER" || word == "WA" || word == "NO_OUTPUT") return "WA";
    if (word == "TIME_LIMIT_EXCEEDED" || word == "TIMELIMIT" || word == "TLE") return "TLE";
    if (word == "RUN_TIME_ERROR" || word == "RUN_ERROR" || word == "RTE" ||
        word == "OUTPUT_LIMIT" || word == "MEMORY_LIMIT")
        return "RTE";
    if (word == "PARTIALLY_ACCEPTED" || word == "PAC") return "PAC";
    return {};
}

// The text after marker up to the end of its line, or "" when absent.
std::string Declared(const std::string& source, const char* marker) {
    size_t at = source.find(marker);
    if (at == std::string::npos) return {};
    at += std::string(marker).size();
    if (at < source.size() && source[at] == ':') ++at;
    size_t end = source.find('\n', at);
    return source.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        bool part = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
        if (part) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Scores are not negative: "20-40" is a range, not 20 and -40.
void ReadScore(const std::string& text, Solution& solution) {
    std::vector<double> numbers;
    size_t at = 0;
    while (at < text.size() && numbers.size() < 2) {
        size_t end = at;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.'))
            ++end;
        if (end > at) numbers.push_back(std::strtod(text.substr(at, end - at).c_str(), nullptr));
        at = end > at ? end : at + 1;
    }
    if (numbers.empty()) return;
    solution.scoreRange = true;
    solution.scoreLow = numbers.front();
    solution.scoreHigh = numbers.back();
}

void AddSolution(const std::vector<languages::Language>& languages, Solution solution,
                 std::vector<Solution>& solutions, std::vector<std::string>& warnings) {
    if (!packages::IsFile(solution.path)) {
        warnings.push_back(solution.name + ": файла нет в пакете, решение не проверяется");
        return;
    }
    solution.extension = ExtensionOf(solution.path);
    if (languages::FindLanguage(languages, solution.extension) == nullptr) {
        warnings.push_back(solution.name + ": язык «." + solution.extension +
                           "» не знаком таблице языков, решение не проверяется");
        return;
    }
    std::string source;
    if (packages::ReadTextFile(solution.path, source)) ReadExpectations(source, solution);
    solutions.push_back(solution);
}

bool FindPolygon(const std::string& folder, const std::vector<languages::Language>& languages,
                 std::vector<Solution>& solutions, std::vector<std::string>& warnings,
                 std::string& error) {
    std::string text;
    pugi::xml_document document;
    if (!packages::ReadTextFile(folder + "/problem.xml", text))
        return error = "problem.xml не читается", false;
    if (!packages::ParseXmlText(text, document, error))
        return error = "problem.xml: " + error, false;
    pugi::xml_node list = document.child("problem").child("assets").child("solutions");
    for (pugi::xml_node node : list.children("solution")) {
        Solution solution;
        solution.tag = node.attribute("tag").value();
        solution.name = node.child("source").attribute("path").value();
        solution.path = packages::JoinPath(folder, solution.name);
        if (solution.name.empty()) continue;
        if (!KnownPolygonTag(solution.tag)) {
            warnings.push_back(solution.name + ": метка «" + solution.tag +
                               "» неизвестна, решение не проверяется");
            continue;
        }
        AddSolution(languages, solution, solutions, warnings);
    }
    return true;
}

// The submissions of a Kattis problem's folders.
class KattisFinder {
  public:
    KattisFinder(const std::string& folder, const std::vector<languages::Language>& languages,
                 std::vector<Solution>& solutions, std::vector<std::string>& warnings)
        : folder_(folder), languages_(languages), solutions_(solutions), warnings_(warnings) {}

    void FindAll() {
        std::vector<std::string> files, tags;
        packages::ListFolder(folder_ + "/submissions", files, tags);
        for (const std::string& tag : tags) {
            if (!KnownKattisFolder(tag)) {
                std::string warning = "submissions/" + tag;
                warning += ": папка неизвестна формату, её решения не проверяются";
                warnings_.push_back(warning);
                continue;
            }
            std::vector<std::string> sources, folders;
            packages::ListFolder(folder_ + "/submissions/" + tag, sources, folders);
            for (const std::string& name : folders) Add(tag, name, true);
            for (const std::string& name : sources) Add(tag, name, false);
        }
    }

  private:
    // A submission: a source file, or a folder that holds one source.
    void Add(const std::string& tag, const std::string& entry, bool isFolder) {
        Solution solution;
        solution.tag = tag;
        solution.name = "submissions/" + tag + "/" + entry;
        solution.path = packages::JoinPath(folder_, solution.name);
        if (isFolder && !TakeOneSource(solution)) return;
        AddSolution(languages_, solution, solutions_, warnings_);
    }

    bool TakeOneSource(Solution& solution) {
        std::vector<std::string> files, folders, sources;
        packages::ListFolder(solution.path, files, folders);
        for (const std::string& file : files)
            if (languages::FindLanguage(languages_, ExtensionOf(file)) != nullptr)
                sources.push_back(file);
        if (sources.size() != 1) {
            warnings_.push_back(solution.name + ": в папке " +
                                CountOf(static_cast<long long>(sources.size()), "исходный файл",
                                        "исходных файла", "исходных файлов") +
                                ", проверяется решение из одного файла");
            return false;
        }
        solution.name += "/" + sources.front();
        solution.path += "/" + sources.front();
        return true;
    }

    const std::string& folder_;
    const std::vector<languages::Language>& languages_;
    std::vector<Solution>& solutions_;
    std::vector<std::string>& warnings_;
};

}  // namespace

bool KnownPolygonTag(const std::string& tag) {
    for (const char* known :
         {"main", "accepted", "wrong-answer", "presentation-error", "time-limit-exceeded",
          "memory-limit-exceeded", "rejected", "failed", "time-limit-exceeded-or-accepted",
          "time-limit-exceeded-or-memory-limit-exceeded"})
        if (tag == known) return true;
    return false;
}

bool KnownKattisFolder(const std::string& folder) {
    for (const char* known : {"accepted", "wrong_answer", "time_limit_exceeded", "run_time_error",
                              "partially_accepted", "rejected", "brute_force"})
        if (folder == known) return true;
    return false;
}

void ReadExpectations(const std::string& source, Solution& solution) {
    for (const std::string& word : Words(Declared(source, "@EXPECTED_RESULTS@"))) {
        std::string verdict = VerdictWord(word);
        if (!verdict.empty()) solution.expected.push_back(verdict);
    }
    std::string score = Declared(source, "@EXPECTED_SCORE@");
    if (!score.empty()) ReadScore(score, solution);
}

bool FindSolutions(const std::string& folder, packages::Layout layout,
                   const std::vector<languages::Language>& languages,
                   std::vector<Solution>& solutions, std::vector<std::string>& warnings,
                   std::string& error) {
    if (layout == packages::Layout::Polygon)
        return FindPolygon(folder, languages, solutions, warnings, error);
    if (layout == packages::Layout::Kattis) {
        KattisFinder(folder, languages, solutions, warnings).FindAll();
        ApplySubmissionRules(folder, solutions, warnings);
    }
    return true;
}

}  // namespace verify
