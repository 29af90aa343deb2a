#include "packages/package_files.h"

#include <cstdint>
#include <fstream>
#include <string_view>

#include "platform/fd_io.h"
#include "platform/files.h"
#include "platform/followed_files.h"
#include "platform/utf8_files.h"

namespace packages {

namespace {

// Package descriptions are small; a bigger file is none.
constexpr uint64_t kMaxTextFile = 16 << 20;

}  // namespace

bool IsFolder(const std::string& path) { return platform::followed::IsFolder(path); }

bool IsFile(const std::string& path) { return platform::followed::IsFile(path); }

bool Exists(const std::string& path) { return platform::followed::Exists(path); }

bool ListFolder(const std::string& folder, std::vector<std::string>& files,
                std::vector<std::string>& folders) {
    return platform::followed::ListFolder(folder, files, folders);
}

bool ReadTextFile(const std::string& path, std::string& text) {
    uint64_t size = 0;
    if (!platform::followed::FileSize(path, size) || size > kMaxTextFile) return false;
    platform::UniqueFd fd = platform::OpenForReading(path);
    text.clear();
    return fd.Valid() && platform::ReadUpTo(fd.Get(), size + 1, text) && text.size() == size;
}

bool IsRunnable(const std::string& path) {
    if (!platform::followed::IsExecutableFile(path)) return false;
    platform::UniqueFd fd = platform::OpenForReading(path);
    std::string head;
    return fd.Valid() && platform::ReadUpTo(fd.Get(), 4, head) && platform::StartsAsProgram(head);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).append(1, '/').append(name);
    return path;
}

std::string FolderBaseName(const std::string& path) {
    return platform::followed::FolderBaseName(path);
}

bool SameFile(const std::string& a, const std::string& b) {
    return platform::followed::SameFile(a, b);
}

bool MakeFolder(const std::string& folder, std::string& error) {
    return platform::followed::MakeFolder(folder, error);
}

bool RemovePath(const std::string& path, std::string& error) {
    return platform::followed::RemovePath(path, error);
}

bool LinkOrCopy(const std::string& from, const std::string& to, bool& linked, std::string& error) {
    return platform::followed::LinkOrCopy(from, to, linked, error);
}

bool CopyNewFile(const std::string& from, const std::string& to, std::string& error) {
    std::string failure;
    if (platform::followed::CopyFile(from, to, false, failure)) return true;
    error = "не удалось скопировать " + from + " в " + to + ": " + failure;
    return false;
}

namespace {

// Folders nested deeper than this (a loop of links, say) are not copied.
constexpr int kMaxCopyDepth = 8;

bool CopyTreeAt(const std::string& from, const std::string& to, int depth, std::string& error) {
    if (!MakeFolder(to, error)) return false;
    std::vector<std::string> files, folders;
    ListFolder(from, files, folders);
    std::string failure;
    for (const std::string& name : files) {
        if (platform::followed::CopyFile(JoinPath(from, name), JoinPath(to, name), true, failure))
            continue;
        error = "не удалось скопировать " + JoinPath(from, name) + ": " + failure;
        return false;
    }
    if (depth >= kMaxCopyDepth) return true;
    for (const std::string& name : folders)
        if (!CopyTreeAt(JoinPath(from, name), JoinPath(to, name), depth + 1, error)) return false;
    return true;
}

}  // namespace

bool CopyTree(const std::string& from, const std::string& to, std::string& error) {
    return CopyTreeAt(from, to, 0, error);
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
    if (platform::WriteFileAtomically(path, text)) return true;
    error = "не удалось записать " + path;
    return false;
}

platform::UniqueFd OpenForWriting(const std::string& path) {
    return platform::CreateForWriting(path);
}

platform::UniqueFd OpenForReading(const std::string& path) {
    return platform::OpenForReading(path);
}

std::string MessagesHead(const std::string& path, size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    text.resize(static_cast<size_t>(in.gcount()));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace packages
