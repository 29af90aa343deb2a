// Command-line paths made into what the file dialog would give: full paths.
#pragma once

#include <string>

// path made absolute against the current directory, "." and ".." folded.
std::string FullPath(const std::string& path);

// An interpreter named without a folder is looked up in PATH; empty when not found.
std::string FindInterpreter(const std::string& name);
