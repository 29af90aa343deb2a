// A direct, whole-file form of the judge's rules, to check the streaming one
// against: every line trimmed, empty lines refused or skipped, texts compared.
#pragma once

#include <string>

struct ReferenceRead {
    int outcome;  // 0 ok, 2 empty line before text, 3 no text line
    std::string text;
};

inline ReferenceRead ReferenceNormalise(const std::string& file, int mode) {
    std::string content = file.substr(0, file.find('\0'));
    std::string text;
    bool emptySeen = false;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t lf = content.find('\n', pos);
        std::string line = content.substr(pos, lf == std::string::npos ? lf : lf - pos);
        pos = lf == std::string::npos ? content.size() : lf + 1;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        size_t start = 0;
        while (start < line.size() &&
               (line[start] == ' ' || (line[start] >= 9 && line[start] <= 13)))
            ++start;
        line = line.substr(start);
        if (line.empty()) {
            emptySeen = true;
            continue;
        }
        if (emptySeen && mode > 0) return {2, text};
        text += line + "\n";
    }
    if (text.empty()) return {3, ""};
    text.pop_back();
    return {0, text};
}

inline std::string ReferenceCollapse(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out.push_back(c);
    return out;
}

// The verdict for two file contents; missing files are not covered here.
inline int ReferenceJudge(const std::string& jury, const std::string& contestant, int mode) {
    ReferenceRead a = ReferenceNormalise(jury, mode);
    if (a.outcome == 2) return 8;
    if (a.outcome == 3) return 4;
    ReferenceRead b = ReferenceNormalise(contestant, mode);
    if (b.outcome == 2) return 8;
    if (b.outcome == 3) return 5;
    if (mode == 2) a.text = ReferenceCollapse(a.text), b.text = ReferenceCollapse(b.text);
    if (a.text.size() != b.text.size()) return 6;
    return a.text == b.text ? 0 : 1;
}
