// What the driver needs of the screen: the text area, the progress strip,
// message boxes, the protocol write and the poll for a stop. The window, the
// console front end and the tests' fake view implement it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/file_error_report.h"
#include "engine/message_box.h"

namespace engine {

class RunView {
  public:
    RunView() = default;
    RunView(const RunView&) = delete;
    RunView& operator=(const RunView&) = delete;
    virtual ~RunView() = default;

    // Text area.
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;  // line ends as CR LF
    virtual void RepaintText() = 0;
    virtual void ScrollText(int lines) = 0;
    // After a run's report grew by a test, before RepaintText: its newest
    // line comes into view, unless the user scrolled away from it by hand
    // during the run.
    virtual void ShowNewestLine() {}
    virtual bool IsTextModified() = 0;
    virtual void ClearTextModified() = 0;
    // Progress strip.
    virtual void SetProgressRange(uint16_t low, uint16_t high) = 0;
    virtual void SetProgressStep(int step) = 0;
    virtual void SetProgressPos(int pos) = 0;
    virtual void StepProgress() = 0;
    // A message box with the caption "Zelmar"; returns BoxAnswer::Ok, BoxAnswer::Yes or
    // BoxAnswer::No.
    virtual engine::BoxAnswer MessageBox(Prompt prompt, const std::string& text,
                                         engine::BoxKind type) = 0;
    // "Запись протокола": saves the text area as a protocol file.
    virtual void OnWriteProtocol() = 0;
    // Asked between the slices of every wait for a program: true when the
    // user wants the run stopped. A view that hears the user answers here.
    virtual bool RunStopRequested() { return false; }
    // The text of the file-error report for a file of the run (code page
    // 1251): the window's, unless the view speaks otherwise.
    virtual std::string FileErrorMessage(platform::FileError error, const std::string& name) {
        return FileErrorText(error, name);
    }
};

}  // namespace engine
