// A direct, whole-file form of the judge's rules, to check the streaming one
// against: every line trimmed, empty lines refused or skipped, texts compared.
#pragma once

#include <string>
#include <string_view>

struct ReferenceRead {
    int outcome;  // 0 ok, 2 empty line before text, 3 no text line
    std::string text;
};

inline ReferenceRead ReferenceNormalise(const std::string& file, int mode) {
    std::string_view content(file);
    content = content.substr(0, content.find('\0'));
    std::string text;
    bool emptySeen = false;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t lf = content.find('\n', pos);
        std::string_view line = content.substr(pos, lf == std::string::npos ? lf : lf - pos);
        pos = lf == std::string::npos ? content.size() : lf + 1;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        size_t start = 0;
        while (start < line.size() &&
               (line[start] == ' ' || (line[start] >= 9 && line[start] <= 13)))
            ++start;
        line.remove_prefix(start);
        if (line.empty()) {
            emptySeen = true;
            continue;
        }
        if (emptySeen && mode > 0) return {2, text};
        text.append(line).push_back('\n');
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

// The verdict for two files read by ReferenceNormalise in mode.
inline int ReferenceVerdict(ReferenceRead jury, ReferenceRead contestant, int mode) {
    if (jury.outcome == 2) return 8;
    if (jury.outcome == 3) return 4;
    if (contestant.outcome == 2) return 8;
    if (contestant.outcome == 3) return 5;
    if (mode == 2) {
        jury.text = ReferenceCollapse(jury.text);
        contestant.text = ReferenceCollapse(contestant.text);
    }
    if (jury.text.size() != contestant.text.size()) return 6;
    return jury.text == contestant.text ? 0 : 1;
}

// The verdict for two file contents; missing files are not covered here.
inline int ReferenceJudge(const std::string& jury, const std::string& contestant, int mode) {
    return ReferenceVerdict(ReferenceNormalise(jury, mode), ReferenceNormalise(contestant, mode),
                            mode);
}
