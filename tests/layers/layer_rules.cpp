#include "layer_rules.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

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
    {"console", {"platform"}, false},
    {"cli", {"platform", "engine", "judge", "console"}, false},
    {"ui", {"platform", "engine", "judge"}, true},
    {"languages", {"platform", "engine"}, false},
    {"packages", {"platform", "engine", "console", "languages"}, false},
    {"contest", {"platform", "engine", "judge", "console", "languages"}, false},
    {"verify",
     {"platform", "engine", "judge", "console", "languages", "contest", "packages"},
     false},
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

// Headers that reach the operating system itself; only the platform layer
// includes them. <getopt.h> is among them: getopt reads the environment
// (POSIXLY_CORRECT) and keeps its state in globals. The C and C++ libraries
// (<cstdio>, <cstdlib>...) stay open to every layer.
const char* const kSystemHeaders[] = {
    "filesystem",  "fcntl.h",  "unistd.h", "dirent.h", "spawn.h",   "signal.h", "csignal",
    "poll.h",      "sched.h",  "grp.h",    "pwd.h",    "termios.h", "dlfcn.h",  "pthread.h",
    "semaphore.h", "glob.h",   "ftw.h",    "pty.h",    "utime.h",   "iconv.h",  "seccomp.h",
    "wait.h",      "syslog.h", "netdb.h",  "mqueue.h", "getopt.h",
};
const char* const kSystemFolders[] = {"sys/", "linux/", "asm/", "X11/", "arpa/", "netinet/"};
// Names that read the environment or walk the file system outside the
// platform's functions, wherever they appear in code.
const char* const kSystemNames[] = {"getenv", "secure_getenv", "std::filesystem"};
// System calls and C library calls that reach the system, flagged where they
// are called (a member of that name, x.read(...), is no such call). Some
// arrive through a platform header (unique_fd.h includes <unistd.h>).
const char* const kSystemCalls[] = {
    "system",   "popen",   "open",     "openat",    "close",     "read",  "write",   "pread",
    "pwrite",   "unlink",  "unlinkat", "rename",    "renameat",  "mkdir", "rmdir",   "chdir",
    "getcwd",   "isatty",  "fsync",    "fdatasync", "ftruncate", "chmod", "fchmod",  "symlink",
    "readlink", "mkdtemp", "mkstemp",  "mkostemp",  "fork",      "vfork", "execv",   "execve",
    "execvp",   "kill",    "waitpid",  "pipe",      "pipe2",     "dup",   "dup2",    "setenv",
    "unsetenv", "putenv",  "opendir",  "readdir",   "lstat",     "fstat", "sysconf", "getpid",
};

bool IsSystemHeader(const std::string& header) {
    for (const char* name : kSystemHeaders)
        if (header == name) return true;
    for (const char* folder : kSystemFolders)
        if (header.rfind(folder, 0) == 0) return true;
    return false;
}

bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Whether name appears at in code as a whole name, not part of a longer one.
bool WholeNameAt(const std::string& code, size_t at, size_t size) {
    size_t end = at + size;
    return (at == 0 || !IsNamePart(code[at - 1])) && (end == code.size() || !IsNamePart(code[end]));
}

// Whether the name at..at+size is called as a free function: followed by
// '(' and not reached through an object (".", "->").
bool CalledAt(const std::string& code, size_t at, size_t size) {
    size_t next = code.find_first_not_of(" \t", at + size);
    if (next == std::string::npos || code[next] != '(') return false;
    return (at == 0 || code[at - 1] != '.') && (at < 2 || code.compare(at - 2, 2, "->") != 0);
}

// The first system name or call in code, or "". qualifiedCallsOnly: only
// calls written with "::" (std::system, ::close) count.
std::string SystemNameIn(const std::string& code, bool qualifiedCallsOnly) {
    for (const char* name : kSystemNames) {
        const size_t size = std::strlen(name);
        for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1))
            if (WholeNameAt(code, at, size)) return name;
    }
    for (const char* name : kSystemCalls) {
        const size_t size = std::strlen(name);
        for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1))
            if (WholeNameAt(code, at, size) && CalledAt(code, at, size) &&
                (!qualifiedCallsOnly || (at >= 2 && code.compare(at - 2, 2, "::") == 0)))
                return name;
    }
    return {};
}

// The line without its // comment and with its string and character
// literals emptied; a line that starts a comment or goes on with one
// (" * ...") holds no code.
std::string CodeOf(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line.compare(i, 2, "/*") == 0 || line[i] == '*') return {};
    std::string code;
    char quote = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0) {
            if (c == '\\') {
                ++i;
            } else if (c == quote) {
                code += quote;
                quote = 0;
            }
            continue;
        }
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
        if (c == '"' || c == '\'') quote = c;
        code += c;
    }
    return code;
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

std::string SystemAccessProblem(const std::string& file, const std::string& line) {
    if (FirstPart(file) == "platform") return {};
    const std::string header = IncludedHeader(line);
    if (!header.empty())
        return IsSystemHeader(header) ? "a system header outside the platform" : std::string();
    // The window's Qt classes have members called close(), open() and the
    // like, called without an object; there only calls written with "::" are.
    const std::string name = SystemNameIn(CodeOf(line), FirstPart(file) == "ui");
    return name.empty() ? std::string() : name + " outside the platform";
}

std::string JsonWriterProblem(const std::string& file, const std::string& line) {
    if (file == "console/json_text.cpp") return {};
    const std::string code = CodeOf(line);
    for (size_t at = code.find("dump"); at != std::string::npos; at = code.find("dump", at + 1))
        if (WholeNameAt(code, at, 4) && at > 0 && (code[at - 1] == '.' || code[at - 1] == '>') &&
            code.find_first_not_of(" \t", at + 4) != std::string::npos &&
            code[code.find_first_not_of(" \t", at + 4)] == '(')
            return "JSON written past the one writer (console/json_text.h)";
    return {};
}

std::string LineProblem(const std::string& file, const std::string& line) {
    std::string problem = IncludeProblem(file, line);
    if (problem.empty()) problem = SystemAccessProblem(file, line);
    return problem.empty() ? JsonWriterProblem(file, line) : problem;
}

std::string LayerCircle() {
    // Depth first over the uses: a layer met again while its own uses are
    // still being walked closes a circle.
    std::vector<std::string> path;
    std::function<std::string(const Layer&)> walk = [&](const Layer& layer) -> std::string {
        auto on = std::find(path.begin(), path.end(), layer.name);
        if (on != path.end()) {
            std::string circle;
            for (; on != path.end(); ++on) circle += *on + " -> ";
            return circle + layer.name;
        }
        path.push_back(layer.name);
        for (const std::string& used : layer.uses) {
            const Layer* next = FindLayer(used);
            std::string circle = next != nullptr ? walk(*next) : "unknown layer " + used;
            if (!circle.empty()) return circle;
        }
        path.pop_back();
        return {};
    };
    for (const Layer& layer : kLayers) {
        std::string circle = walk(layer);
        if (!circle.empty()) return circle;
    }
    return {};
}

std::string LinkProblem(const std::string& layer, const std::string& library,
                        const std::map<std::string, std::string>& libraries) {
    const Layer* own = FindLayer(layer);
    if (own == nullptr) return "the file is in no layer's folder";
    auto found = libraries.find(library);
    if (found == libraries.end() || found->second == layer) return {};
    if (std::find(own->uses.begin(), own->uses.end(), found->second) != own->uses.end()) return {};
    return layer + " may not link " + library + " (" + found->second + ")";
}

namespace {

// The words of a CMake file after its command's name, up to the ')' that
// closes it, comments left out; with the line each word is on.
struct Word {
    std::string text;
    int line;
};

std::vector<Word> CommandWords(const std::string& file, const std::string& command) {
    std::vector<Word> words;
    std::istringstream in(file);
    std::string line;
    bool inside = false;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        size_t at = 0;
        if (!inside) {
            at = line.find(command + "(");
            if (at == std::string::npos) continue;
            inside = true;
            at += command.size() + 1;
        }
        std::istringstream rest(line.substr(at));
        for (std::string word; rest >> word;) {
            const size_t close = word.find(')');
            if (close != 0) words.push_back({word.substr(0, close), number});
            if (close != std::string::npos) {
                inside = false;
                words.push_back({")", number});
                break;
            }
        }
    }
    return words;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> LayerCMakeFiles(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (std::filesystem::is_regular_file(entry.path() / "CMakeLists.txt"))
            files.push_back(entry.path() / "CMakeLists.txt");
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::map<std::string, std::string> LayerLibraries(const std::filesystem::path& root) {
    std::map<std::string, std::string> libraries;
    for (const std::filesystem::path& file : LayerCMakeFiles(root)) {
        const std::string layer = file.parent_path().filename().string();
        bool first = true;
        for (const Word& word : CommandWords(ReadText(file), "add_library")) {
            if (first) libraries[word.text] = layer;
            first = word.text == ")";
        }
    }
    return libraries;
}

std::vector<std::string> FindLinkViolations(const std::filesystem::path& root) {
    const std::map<std::string, std::string> libraries = LayerLibraries(root);
    std::vector<std::string> found;
    for (const std::filesystem::path& file : LayerCMakeFiles(root)) {
        const std::string layer = file.parent_path().filename().string();
        bool target = true;  // the first word of each call names the target linked
        for (const Word& word : CommandWords(ReadText(file), "target_link_libraries")) {
            const std::string problem =
                target ? std::string() : LinkProblem(layer, word.text, libraries);
            target = word.text == ")";
            if (!problem.empty())
                found.push_back(layer + "/CMakeLists.txt:" + std::to_string(word.line) + ": " +
                                word.text + ": " + problem);
        }
    }
    return found;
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
            const std::string problem = LineProblem(file, line);
            if (!problem.empty())
                found.push_back(file + ":" + std::to_string(number) + ": " + line + ": " + problem);
        }
    }
    return found;
}
