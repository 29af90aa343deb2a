#include "layer_rules.h"

#include <algorithm>
#include <fstream>

namespace {

struct Layer {
    const char* name;
    std::vector<std::string> uses;  // besides itself
    bool qt;
};

const Layer kLayers[] = {
    {"platform", {}, false},
    {"engine", {"platform"}, false},
    {"judge", {"platform", "engine"}, false},
    {"cli", {"platform", "engine", "judge"}, false},
    {"ui", {"platform", "engine", "judge"}, true},
    {"packages", {"platform", "engine", "judge", "cli"}, false},
    {"contest", {"platform", "engine", "judge", "cli"}, false},
};

const Layer* FindLayer(const std::string& name) {
    for (const Layer& layer : kLayers)
        if (name == layer.name) return &layer;
    return nullptr;
}

std::string FirstPart(const std::string& path) { return path.substr(0, path.find('/')); }

bool IsQtHeader(const std::string& header) {
    return header.size() > 1 && header[0] == 'Q' &&
           (header[1] == 't' || (header[1] >= 'A' && header[1] <= 'Z'));
}

// The header an include line names, or "" for any other line.
std::string IncludedHeader(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '<' && line[i] != '"')) return {};
    size_t end = line.find(line[i] == '<' ? '>' : '"', i + 1);
    return end == std::string::npos ? std::string() : line.substr(i + 1, end - i - 1);
}

bool IsSource(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

}  // namespace

std::string IncludeProblem(const std::string& file, const std::string& line) {
    const std::string header = IncludedHeader(line);
    if (header.empty()) return {};
    const Layer* own = FindLayer(FirstPart(file));
    if (own == nullptr) return "the file is in no layer's folder";
    if (IsQtHeader(header)) return own->qt ? std::string() : "a Qt header below the window";
    const std::string target = FirstPart(header);
    if (target == header || FindLayer(target) == nullptr || target == own->name) return {};
    if (std::find(own->uses.begin(), own->uses.end(), target) != own->uses.end()) return {};
    return std::string(own->name) + " may not include " + target;
}

std::vector<std::string> FindLayerViolations(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> found;
    for (const std::filesystem::path& path : files) {
        const std::string file = path.lexically_relative(root).generic_string();
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string problem = IncludeProblem(file, line);
            if (!problem.empty())
                found.push_back(file + ":" + std::to_string(number) + ": " + line + ": " + problem);
        }
    }
    return found;
}
