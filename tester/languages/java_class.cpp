/*
 * Finds a class name by a light scan rather than a parse. The source is first reduced to words and
 * braces, with comments and literals dropped, and a walk over that list then follows the brace
 * depth and looks at words of depth 0 alone. The walk therefore relies on the scan having removed
 * braces and keywords that stand inside text.
 */
#include "languages/java_class.h"

#include <vector>

namespace languages {
namespace {

bool IsWordByte(char c) {
    // The byte test lets UTF-8 letters belong to a word, so a class named in Cyrillic stays one
    // word.
    auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || u >= 0x80;
}

// Skips a comment, string, text block or character literal at i; false when
// there is none there.
bool SkipNonCode(const std::string& s, size_t& i) {
    if (s.compare(i, 2, "//") == 0) {
        size_t end = s.find('\n', i);
        i = end == std::string::npos ? s.size() : end;
        return true;
    }
    if (s.compare(i, 2, "/*") == 0) {
        size_t end = s.find("*/", i + 2);
        i = end == std::string::npos ? s.size() : end + 2;
        return true;
    }
    // Tested before the plain quote: otherwise the three quotes would read as an empty string and
    // the start of another.
    if (s.compare(i, 3, "\"\"\"") == 0) {
        size_t end = s.find("\"\"\"", i + 3);
        i = end == std::string::npos ? s.size() : end + 3;
        return true;
    }
    if (s[i] != '"' && s[i] != '\'') return false;
    // A backslash takes the next character with it, so an escaped quote doesn't end the literal.
    // An unclosed literal ends at the line's end. i may land past the end of s, which the caller's
    // loop condition handles.
    char quote = s[i++];
    while (i < s.size() && s[i] != quote && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
    ++i;
    return true;
}

// The words of the code, with '{' and '}' as words of their own (to tell
// top-level types from nested ones).
std::vector<std::string> CodeWords(const std::string& s) {
    std::vector<std::string> words;
    for (size_t i = 0; i < s.size();) {
        if (SkipNonCode(s, i)) continue;
        if (IsWordByte(s[i])) {
            size_t start = i;
            while (i < s.size() && IsWordByte(s[i])) ++i;
            words.push_back(s.substr(start, i - start));
            continue;
        }
        if (s[i] == '{' || s[i] == '}') words.emplace_back(1, s[i]);
        ++i;
    }
    return words;
}

bool IsTypeWord(const std::string& w) {
    return w == "class" || w == "interface" || w == "enum" || w == "record";
}

bool IsModifier(const std::string& w) {
    return w == "final" || w == "abstract" || w == "strictfp" || w == "sealed" || w == "static" ||
           w == "non";  // "non-sealed" splits at '-'
}

}  // namespace

std::string JavaClassName(const std::string& source) {
    std::vector<std::string> words = CodeWords(source);
    std::string firstClass;
    int depth = 0;
    // Stopping one word early keeps words[k + 1] valid.
    for (size_t k = 0; k + 1 < words.size(); ++k) {
        const std::string& w = words[k];
        if (w == "{") ++depth;
        if (w == "}") --depth;
        if (depth != 0) continue;
        if (w == "class" && firstClass.empty() && words[k + 1] != "{") firstClass = words[k + 1];
        if (w != "public") continue;
        // In `public non-sealed class X` the words after public are non, sealed, class, X: m stops
        // at class and X is returned.
        size_t m = k + 1;
        while (m < words.size() && IsModifier(words[m])) ++m;
        if (m + 1 < words.size() && IsTypeWord(words[m]) && words[m + 1] != "{")
            return words[m + 1];
    }
    return firstClass;
}

}  // namespace languages
