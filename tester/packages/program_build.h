// The package's programs built in the sandbox, all at once, each by its row
// of the language table (languages/language_table.h): C++ (the standard the
// package's type names, else C++17), C, Pascal, Java, Kotlin, Python... The
// sources and the headers of their include folders (testlib.h) are copied
// into a build folder of their own, where the compiler writes its program.
#pragma once

#include <string>
#include <vector>

#include "languages/language_table.h"
#include "packages/package_task.h"

namespace packages {

using LanguageTable = std::vector<languages::Language>;

// The type of a program that its own build and run scripts build and run
// (the Kattis format's): build runs in a copy of its folder, run is the
// program, which finds what build left beside it.
inline constexpr const char* kScriptBuilt = "build/run";

// The row of table that builds program: by the package's word for its
// language (Polygon's type: "cpp.g++17", "java21", "python.3"), else by the
// extension of its sources; nullptr when the table has none. A program of
// build and run scripts has a row of its own, whatever the table.
const languages::Language* LanguageOf(const PackageProgram& program, const LanguageTable& table);

// "C++17", "C", or the package's type, else the sources' extension: the
// language as messages name it.
std::string LanguageName(const PackageProgram& program);

struct BuildRequest {
    const PackageProgram* program = nullptr;
    std::string what;  // "the checker check", for messages
};

// A built program as it runs in the box: its command (UTF-8, full paths; the
// arguments of a run follow), the files and folders it reads there, and,
// for a native program that needs nothing else, its file.
struct BuiltProgram {
    std::vector<std::string> command;
    std::vector<std::string> readable;
    std::string binary;  // empty: a script or a program of a runtime (Python, the JVM)
};

// Builds every request under root (UTF-8, a folder of the import's), each
// in the language LanguageOf gives (the caller checks there is one); built
// gets each one's program. memoryMb: what a runtime's heap may take
// ({memory} of the run command: the task's memory limit). False with the
// compiler's messages of the first that failed, naming it.
bool BuildPrograms(const std::vector<BuildRequest>& requests, const std::string& root,
                   const LanguageTable& table, int memoryMb, std::vector<BuiltProgram>& built,
                   std::string& error);

}  // namespace packages
