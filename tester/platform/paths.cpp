#include "platform/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/environment.h"

namespace platform {

std::string FullPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

std::string FindInPath(const std::string& name) {
    if (name.find('/') != std::string::npos) return FullPath(name);
    std::string search = EnvironmentValue("PATH");
    std::istringstream folders(search.empty() ? "/usr/bin:/bin" : search);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return FullPath(candidate);
    }
    return {};
}

bool IsTerminal(int fd) { return isatty(fd) == 1; }

}  // namespace platform
