// How the program under test is started. The values are those of the
// parameters dialog's radio buttons, in their order.
#pragma once

namespace engine {

enum class ProgramKind : int {
    Executable = 0,  // the program itself
    Script = 1,      // the program as a script for the interpreter
};

}  // namespace engine
