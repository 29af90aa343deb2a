#include "folder_snapshot.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

std::string Describe(const std::string& path, const struct stat& info) {
    std::string mode = " mode " + std::to_string(info.st_mode & 07777) + " ";
    if (S_ISLNK(info.st_mode)) {
        char target[4096];
        ssize_t n = readlink(path.c_str(), target, sizeof target);
        return "link" + mode + std::string(target, n > 0 ? n : 0);
    }
    if (S_ISDIR(info.st_mode)) return "folder" + mode;
    if (!S_ISREG(info.st_mode)) return "special" + mode;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return "file" + mode + bytes.str();
}

void Walk(const std::string& folder, const std::string& relative, const std::set<std::string>& skip,
          FolderSnapshot& snapshot) {
    DIR* listing = opendir((folder + relative).c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        if (name == "." || name == ".." || (relative.empty() && skip.count(name) != 0)) continue;
        std::string path = relative + name;
        struct stat info;
        if (lstat((folder + path).c_str(), &info) != 0) continue;
        snapshot[path] = Describe(folder + path, info);
        if (S_ISDIR(info.st_mode)) Walk(folder, path + "/", {}, snapshot);
    }
    closedir(listing);
}

}  // namespace

FolderSnapshot TakeSnapshot(const std::string& folder, const std::set<std::string>& skip) {
    FolderSnapshot snapshot;
    Walk(folder.back() == '/' ? folder : folder + "/", "", skip, snapshot);
    return snapshot;
}

std::string Changes(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::string changes;
    for (const auto& [path, what] : before) {
        auto now = after.find(path);
        if (now == after.end())
            changes += "removed: " + path + "\n";
        else if (now->second != what)
            changes += "changed: " + path + "\n";
    }
    for (const auto& [path, what] : after)
        if (before.count(path) == 0) changes += "added: " + path + "\n";
    return changes;
}
