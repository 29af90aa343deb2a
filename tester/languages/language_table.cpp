/*
 * Turns the text of a languages file into a table of entries, looks entries up and fills in their
 * commands. The built-in table is text of the same format and goes through the same parser as a
 * jury's file. Lines are taken one by one, each adding to its extension's entry, and only the
 * finished table is checked for entries that can't run. Formatting writes entries back as lines
 * the parser accepts. Commands stay lists of words throughout, so a value put in for a placeholder
 * is never split at its blanks.
 */
#include "languages/language_table.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>

namespace languages {
namespace {

constexpr const char* kSource = "{source}";
constexpr const char* kBinary = "{binary}";

// The built-in table. Compilers and runtimes that need files outside the
// system's folders name them with read; the JVM gets the task's memory
// limit as its heap, javac a heap that fits the compiler's address space.
constexpr const char* kBuiltIn =
    "c compile /usr/bin/gcc -std=gnu17 -O2 -pipe -o {binary} {source} -lm\n"
    "c run {binary}\n"
    "c package c.\n"
    "cpp compile /usr/bin/g++ -std=gnu++20 -O2 -pipe -o {binary} {source}\n"
    "cpp run {binary}\n"
    "cpp package cpp.\n"
    "cc compile /usr/bin/g++ -std=gnu++20 -O2 -pipe -o {binary} {source}\n"
    "cc run {binary}\n"
    "cxx compile /usr/bin/g++ -std=gnu++20 -O2 -pipe -o {binary} {source}\n"
    "cxx run {binary}\n"
    "c++ compile /usr/bin/g++ -std=gnu++20 -O2 -pipe -o {binary} {source}\n"
    "c++ run {binary}\n"
    "pas compile /usr/bin/fpc -O2 -Mobjfpc -v0 -o{binary} {source}\n"
    "pas read /etc/fpc.cfg\n"
    "pas run {binary}\n"
    "pas package pas.\n"
    "dpr compile /usr/bin/fpc -O2 -Mdelphi -v0 -o{binary} {source}\n"
    "dpr read /etc/fpc.cfg\n"
    "dpr run {binary}\n"
    "dpr package pas.dpr delphi\n"
    "pp compile /usr/bin/fpc -O2 -Mdelphi -v0 -o{binary} {source}\n"
    "pp read /etc/fpc.cfg\n"
    "pp run {binary}\n"
    "py compile /usr/bin/python3 -m py_compile {source}\n"
    "py run /usr/bin/python3 {source}\n"
    "py package python.3 python.pypy3\n"
    "java compile /usr/bin/javac -J-Xmx256m -J-XX:CompressedClassSpaceSize=64m "
    "-J-XX:ReservedCodeCacheSize=64m -encoding UTF-8 -d . {source}\n"
    "java source class\n"
    "java read /etc/java-17-openjdk\n"
    "java run /usr/bin/java -Xmx{memory}m -Xss{stack}m -XX:+UseSerialGC -XX:-UsePerfData "
    "-cp {folder} {class}\n"
    "java time 60\n"
    "java package java\n"
    "java memory 4096\n"
    "kt compile /usr/bin/kotlinc -J-Xmx512m -J-XX:CompressedClassSpaceSize=64m "
    "-J-XX:ReservedCodeCacheSize=64m {source} -include-runtime -d {class}.jar\n"
    "kt read /etc/java-17-openjdk\n"
    "kt run /usr/bin/java -Xmx{memory}m -Xss{stack}m -XX:+UseSerialGC -XX:-UsePerfData "
    "-jar {folder}/{class}.jar\n"
    "kt time 120\n"
    "kt package kotlin\n"
    "kt memory 4096\n"
    "js read /etc/ssl/openssl.cnf\n"
    "js run /usr/bin/node {source}\n"
    "js package js\n"
    "rs compile /usr/bin/rustc -O --edition 2021 -o {binary} {source}\n"
    "rs run {binary}\n"
    "rs time 60\n"
    "rs package rust\n"
    "go compile /usr/bin/env GOCACHE={folder}/.go-cache GOPATH={folder}/.go GO111MODULE=off "
    "GOTOOLCHAIN=local /usr/bin/go build -o {binary} {source}\n"
    "go run {binary}\n"
    "go time 60\n"
    "go package go\n"
    "go memory 4096\n";

// Splits at any white space, '\r' included, so a file with Windows line ends reads the same. No
// word in the result is empty, which the front() and [0] accesses below rely on.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The whole word must be the mark: "-o{binary}" is no placeholder here, though UsesBinary finds
// the mark in it.
bool IsPlaceholder(const std::string& word) { return word == kSource || word == kBinary; }

// The run command's forms: the file itself, or a command named by its full path.
bool IsRunForm(const std::vector<std::string>& run) {
    // Needs at least one word in run; TakeSetting passes a value only after counting three words
    // in the line.
    if (run.size() == 1 && IsPlaceholder(run[0])) return true;
    return run[0].front() == '/';
}

// Takes a decimal number within low and high, both included. Text without digits, or with anything
// after them ("30s"), is refused, and a number too large for long comes back from strtol as its
// extreme and fails the range check. value is left alone on failure.
bool ParseCount(const std::string& text, int low, int high, int& value) {
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || parsed < low || parsed > high) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Finds the extension's entry or appends one with the default limits. The reference points into
// the vector, so it must not be kept over a later call, which may append and move the entries.
Language& Entry(std::vector<Language>& table, const std::string& extension) {
    for (Language& language : table)
        if (language.extension == extension) return language;
    table.push_back(Language{});
    table.back().extension = extension;
    return table.back();
}

// One "EXTENSION KEY VALUE..." line; an empty string or the problem.
std::string TakeSetting(const std::vector<std::string>& words, std::vector<Language>& table) {
    if (words.size() < 3) return "ожидалось: РАСШИРЕНИЕ КЛЮЧ ЗНАЧЕНИЕ";
    // ".cpp" and "cpp" name the same entry; a lone "." leaves nothing and is refused below.
    std::string extension = words[0][0] == '.' ? words[0].substr(1) : words[0];
    if (extension.empty() || extension.find('/') != std::string::npos)
        return "неправильное расширение";
    const std::string& key = words[1];
    std::vector<std::string> value(words.begin() + 2, words.end());
    Language& language = Entry(table, extension);
    if (key == "compile") {
        if (value[0].front() != '/') return "компилятор должен быть указан полным путём";
        // A repeated compile or run line replaces the earlier command, while read and package
        // lines add to what is there.
        language.compile = value;
    } else if (key == "run") {
        if (!IsRunForm(value))
            return "run: ожидалось {binary} или {source}, или команда с полным путём";
        language.run = value;
    } else if (key == "source") {
        if (value.size() != 1 || (value[0] != "class" && value[0] != "file"))
            return "source: ожидалось class (по имени открытого класса) или file";
        // "file" is the default, and also undoes an earlier "class" line.
        language.classNamed = value[0] == "class";
    } else if (key == "read") {
        for (const std::string& path : value)
            if (path.front() != '/') return "read: ожидались полные пути";
        // Appends, so paths can be spread over several read lines.
        language.readable.insert(language.readable.end(), value.begin(), value.end());
    } else if (key == "package") {
        language.packageWords.insert(language.packageWords.end(), value.begin(), value.end());
    } else if (key == "time") {
        if (value.size() != 1 || !ParseCount(value[0], 1, 3600, language.compileSeconds))
            return "time: ожидалось число секунд от 1 до 3600";
    } else if (key == "memory") {
        // The upper bound is 1 << 20, that is 1048576 MiB.
        if (value.size() != 1 || !ParseCount(value[0], 16, 1 << 20, language.compileMemoryMb))
            return "memory: ожидалось число мебибайт от 16";
    } else {
        return "неизвестный ключ «" + key +
               "» (бывают compile, run, read, source, time, memory, package)";
    }
    return {};
}

// A compiled language must say where its program is; every entry says how it runs.
std::string CheckEntries(const std::vector<Language>& table) {
    // Runs after the last line, because the settings of a language may come in any order: a run
    // line with {binary} may stand before its compile line.
    for (const Language& language : table) {
        if (language.run.empty()) return language.extension + ": нет команды запуска (run)";
        if (UsesBinary(language.run) && language.compile.empty())
            return language.extension + ": запускается {binary}, но его ничто не компилирует";
    }
    return {};
}

}  // namespace

const std::vector<Language>& BuiltInLanguages() {
    // Parsed at the first call and kept for the rest of the program, so pointers that FindLanguage
    // gives into this table stay valid.
    static const std::vector<Language> table = [] {
        std::vector<Language> built;
        std::string error;
        ParseLanguages(kBuiltIn, built, error);
        return built;
    }();
    return table;
}

// Starts from an empty table: a jury's file replaces the built-in languages and doesn't extend
// them. Reading stops at the first bad line, and the table then holds what was taken up to there,
// so it is of use only when the result is true.
bool ParseLanguages(const std::string& text, std::vector<Language>& table, std::string& error) {
    table.clear();
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the one an editor shows.
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line. A '#' within a word cuts
        // the line too, so no value can contain one.
        line = line.substr(0, line.find('#'));
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        std::string problem = TakeSetting(words, table);
        if (!problem.empty()) {
            error = "строка " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    // These messages name the extension instead of a line, as a missing setting has none. On
    // success error ends up empty.
    error = CheckEntries(table);
    return error.empty();
}

namespace {

// Puts a blank before each word, the first included, so the result can follow the key directly.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += " " + word;
    return text;
}

}  // namespace

// Writes the settings in a fixed order, whatever their order in the file, so equal settings give
// equal text. The limits are written even when they are the defaults; "source file" is left out
// because it is what the parser assumes.
std::string FormatCommands(const Language& l) {
    std::string text;
    if (!l.compile.empty()) text += l.extension + " compile" + Joined(l.compile) + "\n";
    if (!l.readable.empty()) text += l.extension + " read" + Joined(l.readable) + "\n";
    if (l.classNamed) text += l.extension + " source class\n";
    text += l.extension + " run" + Joined(l.run) + "\n";
    text += l.extension + " time " + std::to_string(l.compileSeconds) + "\n";
    text += l.extension + " memory " + std::to_string(l.compileMemoryMb) + "\n";
    return text;
}

std::string FormatLanguages(const std::vector<Language>& table) {
    std::string text;
    for (const Language& l : table) {
        text += FormatCommands(l);
        if (!l.packageWords.empty())
            text += l.extension + " package" + Joined(l.packageWords) + "\n";
    }
    return text;
}

// The pointer leads into the caller's table and is valid only while that table lives and isn't
// changed.
const Language* FindLanguage(const std::vector<Language>& table, const std::string& extension) {
    for (const Language& language : table)
        if (language.extension == extension) return &language;
    return nullptr;
}

const Language* FindPackageLanguage(const std::vector<Language>& table, const std::string& type) {
    const Language* found = nullptr;
    size_t longest = 0;
    // For "pas.dpr" the word "pas." (4 characters) matches first, then "pas.dpr" (7) replaces it,
    // whatever the order of the entries. Words of equal length leave the earlier entry in place.
    for (const Language& language : table)
        for (const std::string& word : language.packageWords)
            if (word.size() > longest && type.rfind(word, 0) == 0) {
                found = &language;
                longest = word.size();
            }
    return found;
}

std::vector<std::string> Expand(const std::vector<std::string>& command,
                                const Placeholders& values) {
    // The numbers are kept as named strings because marks holds pointers to them until the loop
    // ends.
    const std::string memory = std::to_string(values.memoryMb);
    const std::string stack = std::to_string(values.stackMb);
    const std::pair<const char*, const std::string*> marks[] = {
        {kSource, &values.source},      {kBinary, &values.binary}, {"{folder}", &values.folder},
        {"{class}", &values.className}, {"{memory}", &memory},     {"{stack}", &stack}};
    std::vector<std::string> out;
    for (const std::string& word : command) {
        std::string expanded;
        // One pass, so that a value holding a mark is not replaced again.
        for (size_t at = 0; at < word.size();) {
            bool replaced = false;
            for (auto [mark, value] : marks) {
                size_t length = std::char_traits<char>::length(mark);
                // compare stops at the end of the word, so a cut-off mark such as "{sour" simply
                // doesn't match, and its characters are copied one by one. "-Xmx{memory}m" with
                // 256 becomes "-Xmx256m".
                if (word.compare(at, length, mark) != 0) continue;
                expanded += *value;
                at += length;
                replaced = true;
                break;
            }
            if (!replaced) expanded += word[at++];
        }
        out.push_back(expanded);
        // Looks at the word before replacement: {source} on its own brings the further files as
        // words of their own, whereas a word that merely contains it doesn't.
        if (word == kSource)
            out.insert(out.end(), values.moreSources.begin(), values.moreSources.end());
    }
    return out;
}

// The other placeholders keep their defaults: {folder} and {class} become empty, {memory} and
// {stack} 256.
std::vector<std::string> Expand(const std::vector<std::string>& command, const std::string& source,
                                const std::string& binary) {
    Placeholders values;
    values.source = source;
    values.binary = binary;
    return Expand(command, values);
}

// Narrower than IsRunForm: "/usr/bin/python3 {source}" is plain, but a command with options, like
// the one for java, is not, and neither is a single full path.
bool IsPlainRun(const Language& language) {
    const std::vector<std::string>& run = language.run;
    if (run.size() == 1) return IsPlaceholder(run[0]);
    return run.size() == 2 && run[0].front() == '/' && IsPlaceholder(run[1]);
}

bool UsesBinary(const std::vector<std::string>& command) {
    // Searches inside the words, since fpc takes its output as "-o{binary}".
    for (const std::string& word : command)
        if (word.find(kBinary) != std::string::npos) return true;
    return false;
}

}  // namespace languages
