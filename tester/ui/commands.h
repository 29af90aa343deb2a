// The window's commands: what a menu item or a key starts.
#pragma once

namespace ui {

enum class Command {
    OpenSource,
    WriteProtocol,
    ReadProtocol,
    Exit,
    Parameters,
    ShowSettings,
    ShowResults,
    Font,
    TestAll,
    SelectiveTest,
    About,
    Help,
    ParametersFindProgram,
    FileNew,
    FileOpen,
    FileSave,
    CtrlL,
    EditCopy,
    EditCut,
    EditPaste,
    EditUndo,
    NextPane,
    PrevPane,
};

}  // namespace ui
