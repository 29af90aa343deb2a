// A submission compiled in the sandbox: the compiler reads the system's
// folders, the files its language names and the build folder, writes only
// there, has no network, is stopped at its language's time limit, and each
// of its processes has its language's address space (a compiler past it
// fails as without memory). Its messages (standard output and error) go to
// one file.
#pragma once

#include <string>

#include "contest/languages.h"

namespace contest {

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
};

// Compiles; note says in a line what went wrong, for the messages file.
CompileOutcome Compile(const CompileRequest& request, std::string& note);

}  // namespace contest
