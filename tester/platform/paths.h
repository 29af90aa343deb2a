// Paths typed on a command line (UTF-8, as the terminal gives them) made into
// what a file dialog would give: full paths.
#pragma once

#include <string>

namespace platform {

// path made absolute against the current directory, "." and ".." folded.
std::string FullPath(const std::string& path);

// A program named without a folder is looked up in PATH; empty when not found.
std::string FindInPath(const std::string& name);

// True when the descriptor is a terminal.
bool IsTerminal(int fd);

}  // namespace platform
