// The main view: the text area over the progress strip. It owns the driver
// and its judge (judge::Tester), gives them the real controls as their
// view, and carries the commands of the window side; the run's commands it
// hands to them.
#pragma once

#include <QFont>
#include <QWidget>
#include <memory>
#include <optional>

#include "judge/judge_view.h"
#include "judge/tester.h"
#include "platform/files.h"
#include "ui/font_record.h"
#include "ui/frame_pacer.h"
#include "ui/run_watch.h"

namespace platform {
class Foreground;
}

namespace ui {

class ParamsDialog;
class ProgressStrip;
class TextArea;
class UiPrompts;

inline constexpr int kProgressHeight = 15;

class ReportView : public QWidget, public judge::JudgeView {
    Q_OBJECT
  public:
    ReportView(engine::TaskDocument& doc, UiPrompts& prompts, QWidget* parent = nullptr);
    ~ReportView() override;

    // Commands of the run, the reports and the selective test
    // (ui/run_commands.cpp): the window asks and shows, the driver and the
    // judge run and judge.
    void OnTestAll();
    // "Выборочно...": asks for a test number, runs that test alone and shows
    // both texts side by side.
    void OnSelectiveTest();
    // "Показать настройки": the settings report, after an offer to save the text.
    void OnShowSettings();
    // "Показать результаты": the save prompt only.
    void OnShowResults() { m_run.driver.AskSaveWindowText(); }
    bool OnUpdateShowSettings() const;
    bool OnUpdateSelectiveTest() const;
    void AskSaveWindowText() { m_run.driver.AskSaveWindowText(); }

    // Commands of the window side.
    void OnParameters();
    void OnParametersFindProgram();
    void OnFont();
    void OnWriteProtocol() override;
    void OnReadProtocol();
    // The close prompt: offers to save a modified text before the window goes.
    void OnCloseView();

    // Text area.
    void SetText(const std::string& text) override;
    std::string GetText() override;
    void RepaintText() override;
    void ScrollText(int lines) override;
    void ShowNewestLine() override;
    bool IsTextModified() override;
    void ClearTextModified() override;
    // Progress strip.
    void SetProgressRange(uint16_t low, uint16_t high) override;
    void SetProgressStep(int step) override;
    void SetProgressPos(int pos) override;
    void StepProgress() override;
    engine::BoxAnswer MessageBox(engine::Prompt prompt, const std::string& text,
                                 engine::BoxKind type) override;

    // The shown text in code page 1251 with CR LF line ends; false when it
    // holds a character that code page 1251 cannot hold.
    bool TextAs1251(std::string& text) const;
    // A failed file operation: the stop-icon report naming the file.
    void ReportFileError(platform::FileError error, const std::string& name);

    TextArea* TextControl() const { return m_textArea; }
    ProgressStrip* ProgressControl() const { return m_progress; }
    int ProgressPosition() const { return m_progressPos; }
    ParamsDialog& Parameters() const { return *m_paramsDlg; }
    UiPrompts& Prompts() const { return m_prompts; }
    const engine::RunDriver& Driver() const { return m_run.driver; }

    // The test number dialog, starting at number; false when cancelled.
    bool AskTestNumber(int& number);
    // The side-by-side dialog until closed; a cut flag says that the text was
    // cut at the judge's side-by-side limit.
    void ShowSideBySide(const std::string& contestant, bool contestantCut, const std::string& jury,
                        bool juryCut, const judge::SideBySideFacts& facts);
    // Between the slices of a wait: paints what must be shown and hears Esc.
    bool RunStopRequested() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ShowProgress();
    // The run's paints, at most once a frame (m_frames): the newest line
    // brought into view when a report asked for it, then the window.
    void PaintFrame();
    void PaintNow();
    void LoadFontFile();
    bool ChosenPath(const QString& chosen, std::string& path);

    engine::TaskDocument& m_document;
    UiPrompts& m_prompts;
    TextArea* m_textArea;
    // What SetText showed last, and the text area's revision after it: a
    // report that only grows has just its new lines converted and added.
    std::string m_shownText;
    int m_shownRevision = -1;
    ProgressStrip* m_progress;
    ParamsDialog* m_paramsDlg;
    // The record that the shown font was made from: font.ini's or the last
    // one chosen; none while the area shows its default font.
    std::optional<LogFontRecord> m_fontRecord;
    std::unique_ptr<platform::Foreground> m_windowSystem;
    RunWatch m_runWatch;
    FramePacer m_frames;
    bool m_sizePending = false;    // the next frame gives the scroll bar the text's size
    bool m_followPending = false;  // the next frame brings the newest line into view
    bool findProgramAtOnce = false;
    judge::Tester m_run;
    int m_progressLow = 0;
    int m_progressHigh = 100;
    int m_progressStep = 1;
    int m_progressPos = 0;
};

}  // namespace ui
