#include "contest/languages.h"

#include <cstdlib>
#include <sstream>

namespace contest {
namespace {

constexpr const char* kSource = "{source}";
constexpr const char* kBinary = "{binary}";

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool IsPlaceholder(const std::string& word) { return word == kSource || word == kBinary; }

// The run command's forms: the file itself, or an interpreter and the file.
bool IsRunForm(const std::vector<std::string>& run) {
    if (run.size() == 1) return IsPlaceholder(run[0]);
    return run.size() == 2 && run[0].front() == '/' && IsPlaceholder(run[1]);
}

bool ParseCount(const std::string& text, int low, int high, int& value) {
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || parsed < low || parsed > high) return false;
    value = static_cast<int>(parsed);
    return true;
}

Language& Entry(std::vector<Language>& table, const std::string& extension) {
    for (Language& language : table)
        if (language.extension == extension) return language;
    table.push_back(Language{});
    table.back().extension = extension;
    return table.back();
}

// One "EXTENSION KEY VALUE..." line; an empty string or the problem.
std::string TakeSetting(const std::vector<std::string>& words, std::vector<Language>& table) {
    if (words.size() < 3) return "expected EXTENSION KEY VALUE";
    std::string extension = words[0][0] == '.' ? words[0].substr(1) : words[0];
    if (extension.empty() || extension.find('/') != std::string::npos) return "bad extension";
    const std::string& key = words[1];
    std::vector<std::string> value(words.begin() + 2, words.end());
    Language& language = Entry(table, extension);
    if (key == "compile") {
        if (value[0].front() != '/') return "the compiler must be named by its full path";
        language.compile = value;
    } else if (key == "run") {
        if (!IsRunForm(value))
            return "run takes {binary} or {source}, or a full path and one of them";
        language.run = value;
    } else if (key == "read") {
        for (const std::string& path : value)
            if (path.front() != '/') return "read takes full paths";
        language.readable.insert(language.readable.end(), value.begin(), value.end());
    } else if (key == "time") {
        if (value.size() != 1 || !ParseCount(value[0], 1, 3600, language.compileSeconds))
            return "time takes seconds from 1 to 3600";
    } else if (key == "memory") {
        if (value.size() != 1 || !ParseCount(value[0], 16, 1 << 20, language.compileMemoryMb))
            return "memory takes MiB from 16 up";
    } else {
        return "unknown key '" + key + "' (compile, run, read, time, memory)";
    }
    return {};
}

// A compiled language must say where its program is; every entry says how it runs.
std::string CheckEntries(const std::vector<Language>& table) {
    for (const Language& language : table) {
        if (language.run.empty()) return language.extension + ": no run command";
        bool usesBinary = language.run.back() == kBinary;
        if (usesBinary && language.compile.empty())
            return language.extension + ": {binary} is run, but nothing compiles it";
    }
    return {};
}

}  // namespace

const std::vector<Language>& BuiltInLanguages() {
    static const std::vector<Language> table = [] {
        std::vector<Language> built;
        std::string error;
        ParseLanguages(
            "c compile /usr/bin/gcc -std=gnu17 -O2 -pipe -o {binary} {source} -lm\n"
            "c run {binary}\n"
            "cpp compile /usr/bin/g++ -std=gnu++20 -O2 -pipe -o {binary} {source}\n"
            "cpp run {binary}\n"
            "pas compile /usr/bin/fpc -O2 -Mobjfpc -v0 -o{binary} {source}\n"
            "pas read /etc/fpc.cfg\n"
            "pas run {binary}\n"
            "py compile /usr/bin/python3 -m py_compile {source}\n"
            "py run /usr/bin/python3 {source}\n",
            built, error);
        return built;
    }();
    return table;
}

bool ParseLanguages(const std::string& text, std::vector<Language>& table, std::string& error) {
    table.clear();
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        std::string problem = TakeSetting(words, table);
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    error = CheckEntries(table);
    return error.empty();
}

std::string FormatLanguages(const std::vector<Language>& table) {
    auto joined = [](const std::vector<std::string>& words) {
        std::string text;
        for (const std::string& word : words) text += " " + word;
        return text;
    };
    std::string text;
    for (const Language& l : table) {
        if (!l.compile.empty()) text += l.extension + " compile" + joined(l.compile) + "\n";
        if (!l.readable.empty()) text += l.extension + " read" + joined(l.readable) + "\n";
        text += l.extension + " run" + joined(l.run) + "\n";
        text += l.extension + " time " + std::to_string(l.compileSeconds) + "\n";
        text += l.extension + " memory " + std::to_string(l.compileMemoryMb) + "\n";
    }
    return text;
}

const Language* FindLanguage(const std::vector<Language>& table, const std::string& extension) {
    for (const Language& language : table)
        if (language.extension == extension) return &language;
    return nullptr;
}

std::vector<std::string> Expand(const std::vector<std::string>& command, const std::string& source,
                                const std::string& binary) {
    std::vector<std::string> out;
    for (const std::string& word : command) {
        std::string expanded = word;
        for (auto [mark, value] : {std::pair{kSource, &source}, std::pair{kBinary, &binary}}) {
            for (size_t at; (at = expanded.find(mark)) != std::string::npos;)
                expanded.replace(at, std::string(mark).size(), *value);
        }
        out.push_back(expanded);
    }
    return out;
}

}  // namespace contest
