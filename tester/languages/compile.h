// A program compiled in the sandbox by its language's row: the compiler reads the system's
// folders, the files its language names and the build folder, writes only
// there, has no network, is stopped at its language's time limit, and each
// of its processes has its language's address space (a compiler past it
// fails as without memory). Its messages (standard output and error) go to
// one file.
#pragma once

#include <string>

#include "engine/box_run.h"
#include "languages/language_table.h"

namespace languages {

enum class CompileOutcome {
    Compiled,
    Failed,      // the compiler refused the source, or made no program
    TimedOut,    // past the time limit
    NotStarted,  // the sandbox or the compiler could not be started: the jury's problem
    Stopped,     // a stop was asked for (Ctrl+C)
};

struct CompileRequest {
    const Language* language = nullptr;
    std::string buildFolder;  // UTF-8, without a trailing '/'; holds the source
    std::string source;       // file names in it
    std::string binary;
    std::string className;  // {class}: the source's name without its extension
    int messagesFd = -1;    // where the compiler's messages go
    bool sandbox = true;
    // More sources of the same program in the build folder, compiled with
    // the first ({source} in the compile command stands for them all).
    std::vector<std::string> moreSources;
    // The C++ standard the program is written for ("17"); empty: the row's.
    std::string cppStandard;
};

// The compile command of the request, its placeholders replaced.
std::vector<std::string> CompileCommand(const CompileRequest& request);

// Compiles; note says in a line what went wrong, for the messages file.
// ended (when given) gets the compiler's own end, once it was started.
CompileOutcome Compile(const CompileRequest& request, std::string& note,
                       engine::BoxRunEnd* ended = nullptr);

}  // namespace languages
