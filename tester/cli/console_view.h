// The main view on a terminal: the text area is a string printed at the end,
// the progress strip a line on standard error, and message boxes print their
// text and take their answers from the command line. A driver and its judge
// (judge/tester.h) run on it.
#pragma once

#include <cstdio>
#include <string>

#include "cli/options.h"
#include "console/progress_line.h"
#include "judge/judge_view.h"

namespace engine {
class TaskDocument;
}
namespace judge {
struct SelectiveRun;
}

namespace cli {

class ConsoleView : public judge::JudgeView {
  public:
    // doc: the document whose protocol the view writes.
    ConsoleView(engine::TaskDocument& doc, const Options& options, std::FILE* messages);

    void SetText(const std::string& text) override;
    std::string GetText() override;
    void RepaintText() override {}
    void ScrollText(int) override {}
    bool IsTextModified() override { return modified_; }
    void ClearTextModified() override { modified_ = false; }
    void SetProgressRange(uint16_t low, uint16_t high) override;
    void SetProgressStep(int step) override { step_ = step; }
    void SetProgressPos(int pos) override;
    void StepProgress() override;
    engine::BoxAnswer MessageBox(engine::Prompt prompt, const std::string& text,
                                 engine::BoxKind type) override;
    std::string FileErrorMessage(platform::FileError error, const std::string& name) override;
    void OnWriteProtocol() override;
    void ResultsShown(int testsDone, const engine::RunRecord& last) override;

    // What tarnwell-run -t shows of the selective test: a number the task
    // does not have or a stop on standard error, else the side-by-side texts
    // (SideBySide).
    void ShowSelectiveRun(const judge::SelectiveRun& run);

    // The text as it was last set (line ends as given).
    const std::string& Report() const { return text_; }
    bool ProtocolFailed() const { return protocolFailed_; }
    // The number of tests of the last results report (0: none was made).
    int ReportedTests() const { return reportedTests_; }
    // The side-by-side texts of the last selective test.
    const std::string& SideBySide() const { return sideBySide_; }

  private:
    void ShowSideBySide(const std::string& contestant, bool contestantCut, const std::string& jury,
                        bool juryCut, const judge::SideBySideFacts& facts);
    void DrawProgress(const char* verdict);
    // A message on the messages stream, on a line of its own.
    void Say(const std::string& text);  // code page 1251
    void SayUtf8(const std::string& text);

    engine::TaskDocument& doc_;
    const Options& options_;
    std::FILE* messages_;
    console::ProgressLine progress_;
    std::string text_;
    bool modified_ = false;
    bool protocolFailed_ = false;
    int reportedTests_ = 0;
    int low_ = 0, high_ = 0, pos_ = 0, step_ = 1;
    std::string sideBySide_;
};

}  // namespace cli
