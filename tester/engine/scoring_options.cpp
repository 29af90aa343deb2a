#include "engine/scoring_options.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/texts.h"

namespace engine {

namespace {

template <typename Enum, size_t N>
std::string ParseChoice(std::string_view value, const char* const (&names)[N], Enum& result,
                        const char* expected) {
    for (size_t i = 0; i < N; ++i) {
        if (value == names[i]) {
            result = static_cast<Enum>(i);
            return {};
        }
    }
    return Text(expected);
}

constexpr const char* kPolicies[] = {"classic", "complete", "min"};
constexpr const char* kPointsModes[] = {"share", "absolute", "percent"};
constexpr const char* kCompares[] = {"lines", "tokens", "tokens-nocase"};

// A group number 1 to kNeedsGroups - 1 in decimal digits, no leading zero; -1 otherwise.
int GroupNumber(std::string_view text) {
    if (text.empty() || text.size() > 2 || text[0] < '1' || text[0] > '9') return -1;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number < kNeedsGroups ? number : -1;
}

const char* kNeedsForm =
    "группы от 1 до 9 в виде G:H+H,G:H — группа G засчитывается, только если каждая "
    "группа H пройдена полностью";

// Reads one "G:H+H" entry into needs; "" or the reason.
std::string ParseNeedsEntry(std::string_view entry, GroupSet needs[]) {
    size_t colon = entry.find(':');
    int g = GroupNumber(entry.substr(0, colon));
    if (colon == std::string_view::npos || g < 0) return Text(kNeedsForm);
    if (needs[g] != 0)
        return Text("группа ") + std::to_string(g) + Text(" названа перед двоеточием дважды");
    std::string_view rest = entry.substr(colon + 1);
    for (;;) {
        size_t plus = rest.find('+');
        int h = GroupNumber(rest.substr(0, plus));
        if (h < 0) return Text(kNeedsForm);
        if (h == g) return Text("группа ") + std::to_string(g) + Text(" не может зависеть от себя");
        needs[g] |= GroupBit(h);
        if (plus == std::string_view::npos) return {};
        rest = rest.substr(plus + 1);
    }
}

}  // namespace

std::string ParseGroupPolicy(std::string_view value, GroupPolicy& policy) {
    return ParseChoice(value, kPolicies, policy, "classic, complete или min");
}

std::string ParseNeeds(std::string_view value, GroupSet needs[]) {
    GroupSet read[kNeedsGroups] = {};
    for (;;) {
        size_t comma = value.find(',');
        if (std::string problem = ParseNeedsEntry(value.substr(0, comma), read); !problem.empty())
            return problem;
        if (comma == std::string_view::npos) break;
        value = value.substr(comma + 1);
    }
    for (int g = 1; g < kNeedsGroups; ++g) {
        if (NeedsGroup(read, g, g))
            return Text("группы зависят друг от друга по кругу, в том числе группа ") +
                   std::to_string(g);
    }
    for (int g = 0; g < kNeedsGroups; ++g) needs[g] = read[g];
    return {};
}

std::string ParsePointsMode(std::string_view value, PointsMode& mode) {
    return ParseChoice(value, kPointsModes, mode, "share, absolute или percent");
}

std::string ParseTokenCompare(std::string_view value, TokenCompare& compare) {
    return ParseChoice(value, kCompares, compare, "lines, tokens или tokens-nocase");
}

std::string ParseTolerance(std::string_view value, double& tolerance) {
    double number = -1;
    auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || stop != value.data() + value.size() || !std::isfinite(number) ||
        number < 0)
        return Text("неотрицательное число, например 1e-6 или 0.001");
    tolerance = number;
    return {};
}

std::string ParseGraderArgs(std::string_view value, std::vector<std::string>& args) {
    std::vector<std::string> read;
    for (;;) {
        size_t plus = value.find('+');
        std::string_view word = value.substr(0, plus);
        if (word.empty()) return Text("слова через +, например first_error+ignore_sample");
        read.emplace_back(word);
        if (plus == std::string_view::npos) break;
        value = value.substr(plus + 1);
    }
    args = std::move(read);
    return {};
}

std::string GraderArgsText(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& word : args) text += (text.empty() ? "" : "+") + word;
    return text;
}

const char* GroupPolicyText(GroupPolicy policy) { return kPolicies[static_cast<int>(policy)]; }
const char* PointsModeText(PointsMode mode) { return kPointsModes[static_cast<int>(mode)]; }
const char* TokenCompareText(TokenCompare compare) { return kCompares[static_cast<int>(compare)]; }

std::string NeedsText(const GroupSet needs[]) {
    std::string text;
    for (int g = 1; g < kNeedsGroups; ++g) {
        if (needs[g] == 0) continue;
        text += (text.empty() ? "" : ",") + std::to_string(g) + ":";
        const char* join = "";
        for (int h = 1; h < kNeedsGroups; ++h) {
            if ((needs[g] & GroupBit(h)) == 0) continue;
            text += join + std::to_string(h);
            join = "+";
        }
    }
    return text;
}

bool NeedsGroup(const GroupSet needs[], int g, int h) {
    if (g < 0 || g >= kNeedsGroups || h < 0 || h >= kNeedsGroups) return false;
    GroupSet reached = 0, frontier = needs[g];
    while ((frontier & ~reached) != 0) {
        reached |= frontier;
        GroupSet next = 0;
        for (int k = 0; k < kNeedsGroups; ++k)
            if ((frontier & GroupBit(k)) != 0) next |= needs[k];
        frontier = next;
    }
    return (reached & GroupBit(h)) != 0;
}

}  // namespace engine
