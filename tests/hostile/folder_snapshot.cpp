#include "folder_snapshot.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// The extended attributes of path itself, names and values.
std::string Xattrs(const std::string& path) {
    char names[4096];
    ssize_t size = llistxattr(path.c_str(), names, sizeof names);
    std::string all;
    for (ssize_t at = 0; size > 0 && at < size;
         at += static_cast<ssize_t>(strlen(names + at)) + 1) {
        char value[256];
        ssize_t n = lgetxattr(path.c_str(), names + at, value, sizeof value);
        all += std::string(names + at) + "=" + std::string(value, n > 0 ? n : 0) + ";";
    }
    return all;
}

std::string Describe(const std::string& path, const struct stat& info) {
    std::string mode = " mode " + std::to_string(info.st_mode & 07777) + " mtime " +
                       std::to_string(info.st_mtim.tv_sec) + "." +
                       std::to_string(info.st_mtim.tv_nsec) + " xattrs " + Xattrs(path) + " ";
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
