// Command numbers of the menu and the accelerator table.
#pragma once

namespace ui {

enum Command : int {
    kCmdOpenSource = 32821,
    kCmdWriteProtocol = 32784,
    kCmdReadProtocol = 32786,
    kCmdExit = 57665,
    kCmdParameters = 32774,
    kCmdShowSettings = 32785,
    kCmdShowResults = 32789,
    kCmdFont = 32796,
    kCmdTestAll = 32791,
    kCmdSelectiveTest = 32788,
    kCmdAbout = 57664,
    kCmdHelp = 32799,
    kCmdParametersFindProgram = 32824,
    kCmdFileNew = 57600,
    kCmdFileOpen = 57601,
    kCmdFileSave = 57603,
    kCmdCtrlL = 32795,
    kCmdEditCopy = 57634,
    kCmdEditCut = 57635,
    kCmdEditPaste = 57637,
    kCmdEditUndo = 57643,
    kCmdNextPane = 57680,
    kCmdPrevPane = 57681,
};

}  // namespace ui
