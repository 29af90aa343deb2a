#include "packages/yaml_map.h"

#include <utility>
#include <vector>

namespace packages {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The line without a comment: '#' at its start or after a blank, outside quotes.
std::string_view WithoutComment(std::string_view line) {
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string Unquoted(std::string_view value) {
    value = Trim(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return std::string(value.substr(1, value.size() - 2));
    return std::string(value);
}

// "key: value" split at the first ": " (or a ':' that ends the line).
bool SplitKey(std::string_view line, std::string& key, std::string_view& value) {
    size_t colon = line.find(':');
    while (colon != std::string_view::npos && colon + 1 < line.size() && line[colon + 1] != ' ' &&
           line[colon + 1] != '\t')
        colon = line.find(':', colon + 1);
    if (colon == std::string_view::npos || colon == 0) return false;
    key = Unquoted(line.substr(0, colon));
    value = Trim(line.substr(colon + 1));
    return !key.empty();
}

// "{a: 1, b: 2}" under prefix.
void FlowMapping(std::string_view body, const std::string& prefix, YamlMap& map) {
    size_t start = 0;
    while (start <= body.size()) {
        size_t comma = body.find(',', start);
        std::string_view item = body.substr(start, comma - start);
        std::string key;
        std::string_view value;
        if (SplitKey(Trim(item), key, value)) map[prefix + key] = Unquoted(value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

class YamlReader {
  public:
    explicit YamlReader(YamlMap& map) : map_(map) {}

    void Line(std::string_view raw) {
        std::string_view line = WithoutComment(raw);
        size_t indent = line.find_first_not_of(" \t");
        if (indent == std::string_view::npos) return;
        if (blockIndent_ >= 0 && static_cast<long>(indent) > blockIndent_) return;
        blockIndent_ = -1;
        std::string_view content = Trim(line.substr(indent));
        if (content == "---" || content == "..." || content.front() == '-') return;
        while (!parents_.empty() && parents_.back().first >= indent) parents_.pop_back();
        std::string key;
        std::string_view value;
        if (!SplitKey(content, key, value)) return;
        Take(indent, key, value);
    }

  private:
    std::string Prefix() const {
        std::string prefix;
        for (const auto& parent : parents_) prefix += parent.second + ".";
        return prefix;
    }

    void Take(size_t indent, const std::string& key, std::string_view value) {
        if (value.empty()) {
            parents_.emplace_back(indent, key);
        } else if (value.front() == '{' && value.back() == '}') {
            FlowMapping(value.substr(1, value.size() - 2), Prefix() + key + ".", map_);
        } else if (value.front() == '|' || value.front() == '>') {
            blockIndent_ = static_cast<long>(indent);
        } else {
            map_[Prefix() + key] = Unquoted(value);
        }
    }

    YamlMap& map_;
    std::vector<std::pair<size_t, std::string>> parents_;  // indent and key of each open mapping
    long blockIndent_ = -1;  // a block scalar's key indent while its lines are skipped
};

}  // namespace

YamlMap ReadYamlMap(std::string_view text) {
    YamlMap map;
    YamlReader reader(map);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        reader.Line(text.substr(start, end - start));
        start = end + 1;
    }
    return map;
}

}  // namespace packages
