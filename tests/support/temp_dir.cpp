/*
 * Creates the folder once, in the constructor, and keeps its path; the other methods resolve names
 * against that path, and the destructor deletes the tree.
 */
#include "support/temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "support/files.h"

TempDir::TempDir(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / stem).string() + "-XXXXXX";
    // mkdtemp replaces the six X in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // An exception leaving a destructor would end the program, so a failed removal is dropped.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    std::string path = Path(name);
    WriteFile(path, bytes);
    return path;
}

std::string TempDir::Read(const std::string& name) const {
    return ReadFile(Path(name)).value_or("");
}

bool TempDir::Exists(const std::string& name) const {
    std::error_code ignored;
    return std::filesystem::exists(Path(name), ignored);
}
