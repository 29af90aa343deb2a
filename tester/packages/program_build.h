// The package's programs compiled in the sandbox, all at once: C++ (g++, the
// standard the package's type names, else C++17) and C (gcc). The sources
// and the headers of their include folders (testlib.h) are copied into a
// build folder of their own, where the compiler writes its program.
#pragma once

#include <string>
#include <vector>

#include "packages/package_task.h"

namespace packages {

// Scripts: a program its own build and run scripts make (the Kattis
// format's), built by build in a copy of its folder and run as run.
enum class SourceLanguage { None, Cpp, C, Scripts };

// The type of a program that its own build and run scripts build and run.
inline constexpr const char* kScriptBuilt = "build/run";

SourceLanguage LanguageOf(const PackageProgram& program);

// "C++17", "C", or the package's type of a language that is not built here.
std::string LanguageName(const PackageProgram& program);

struct BuildRequest {
    const PackageProgram* program = nullptr;
    std::string what;  // "the checker check", for messages
};

// Builds every request under root (UTF-8, a folder of the import's); binaries
// gets each one's program (for Scripts, the run script in its built folder,
// which holds what run needs). False with the compiler's messages of the first
// that failed, naming it.
bool BuildPrograms(const std::vector<BuildRequest>& requests, const std::string& root,
                   std::vector<std::string>& binaries, std::string& error);

}  // namespace packages
