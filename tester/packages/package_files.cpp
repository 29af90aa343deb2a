#include "packages/package_files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/files.h"

namespace packages {

namespace fs = std::filesystem;

namespace {

// Package descriptions are small; a bigger file is none.
constexpr std::uintmax_t kMaxTextFile = 16 << 20;

std::string Described(const std::string& what, const std::string& path, const std::error_code& ec) {
    return what + " " + path + ": " + ec.message();
}

}  // namespace

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

bool ListFolder(const std::string& folder, std::vector<std::string>& files,
                std::vector<std::string>& folders) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (it->is_directory(ec)) {
            folders.push_back(name);
        } else if (it->is_regular_file(ec)) {
            files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    return !ec;
}

bool ReadTextFile(const std::string& path, std::string& text) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxTextFile) return false;
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad() && text.size() == size;
}

bool IsRunnable(const std::string& path) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    constexpr fs::perms kExecute =
        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    if ((status.permissions() & kExecute) == fs::perms::none) return false;
    char head[4] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    std::string_view start(head, static_cast<size_t>(in.gcount()));
    return platform::StartsAsProgram(start);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).append(1, '/').append(name);
    return path;
}

std::string FolderBaseName(const std::string& path) {
    std::error_code ec;
    fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (full.has_filename()) return full.filename().string();
    return full.parent_path().filename().string();
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

bool MakeFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (!ec) return true;
    error = Described("cannot make the folder", folder, ec);
    return false;
}

bool RemovePath(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (!ec) return true;
    error = Described("cannot remove", path, ec);
    return false;
}

bool LinkOrCopy(const std::string& from, const std::string& to, bool& linked, std::string& error) {
    std::error_code ec;
    // A test that is a link is taken by what it names: a link moved to
    // another folder could name nothing there.
    fs::path source = fs::canonical(from, ec);
    if (ec) {
        error = Described("cannot read", from, ec);
        return false;
    }
    fs::create_hard_link(source, to, ec);
    linked = !ec;
    if (linked) return true;
    fs::copy_file(source, to, ec);
    if (!ec) return true;
    error = Described("cannot copy " + from + " to", to, ec);
    return false;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
    std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            error = "cannot write " + temporary;
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (!ec) return true;
    fs::remove(temporary, ec);
    error = "cannot write " + path;
    return false;
}

}  // namespace packages
