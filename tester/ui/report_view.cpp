#include "ui/report_view.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "engine/file_error_report.h"
#include "engine/message_box.h"
#include "engine/task_document.h"
#include "judge/reports.h"
#include "platform/x11_foreground.h"
#include "ui/font_record.h"
#include "ui/params_dialog.h"
#include "ui/progress_strip.h"
#include "ui/qt_text.h"
#include "ui/side_by_side_dialog.h"
#include "ui/test_number_dialog.h"
#include "ui/text_area.h"
#include "ui/ui_prompts.h"

namespace ui {

namespace {

// Every line end of a text set into the area (LF, CR or CR LF) becomes one
// LF; the control ends the text at a zero byte.
QString DisplayText(const std::string& cp1251) {
    const std::string_view text(cp1251.data(), std::min(cp1251.size(), cp1251.find('\0')));
    QString shown = FromCp1251(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace('\r', '\n');
    return shown;
}

// Waits with the wait cursor for as long as the object lives.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

ReportView::ReportView(engine::TaskDocument& doc, UiPrompts& prompts, QWidget* parent)
    : QWidget(parent),
      m_document(doc),
      m_prompts(prompts),
      m_textArea(new TextArea(this)),
      m_progress(new ProgressStrip(this)),
      m_paramsDlg(new ParamsDialog(prompts, this)),
      m_frames([this] { PaintFrame(); }),
      m_run(doc, *this) {
    setObjectName(QStringLiteral("view"));
    m_runWatch.SetScrolledByHand(m_textArea);
    ClearTextModified();
    m_progress->setObjectName(QStringLiteral("progress"));
    SetProgressStep(1);
    ShowProgress();
    LoadFontFile();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_windowSystem = std::make_unique<platform::X11Foreground>();
        m_run.driver.SetForeground(m_windowSystem.get());
    }
}

ReportView::~ReportView() = default;

// "font.ini" of the current directory, when there is one that makes a font.
void ReportView::LoadFontFile() {
    QFont font;
    LogFontRecord record;
    if (!ReadFontFile(font, record)) return;
    m_textArea->ApplyFont(font);
    m_fontRecord = record;
}

void ReportView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_textArea->setGeometry(0, 0, w, std::max(0, h - kProgressHeight));
    m_progress->setGeometry(0, h - kProgressHeight, w, kProgressHeight);
    m_textArea->show();
    m_progress->show();
}

void ReportView::SetText(const std::string& text) {
    const size_t shown = m_shownText.size();
    const bool grows = shown > 0 && m_textArea->Revision() == m_shownRevision &&
                       m_shownText.back() != '\r' && m_shownText.find('\0') == std::string::npos &&
                       text.size() > shown && text.compare(0, shown, m_shownText) == 0;
    if (grows) {
        m_textArea->AppendTextSizedLater(DisplayText(text.substr(shown)));
        m_sizePending = true;
        m_frames.Keep();
    } else
        m_textArea->ReplaceText(DisplayText(text));
    m_shownText = text;
    m_shownRevision = m_textArea->Revision();
    m_textArea->SetModified(true);
}

bool ReportView::TextAs1251(std::string& text) const {
    QString shown = m_textArea->document()->toRawText();
    shown.replace(QChar::ParagraphSeparator, '\n');
    shown.replace(QChar::LineSeparator, '\n');
    shown.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return ToCp1251(shown, text);
}

// A character that code page 1251 cannot hold becomes '?' here; the protocol
// write refuses such a text before it calls this.
std::string ReportView::GetText() {
    std::string text;
    if (TextAs1251(text)) return text;
    QString shown = m_textArea->document()->toRawText();
    text.clear();
    for (const QChar c : shown) {
        std::string one;
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == '\n')
            text += "\r\n";
        else
            text += ToCp1251(QString(c), one) ? one : std::string("?");
    }
    return text;
}

// A run ends with what it showed last painted, whatever the frame.
void ReportView::OnTestAll() {
    m_run.driver.OnTestAll();
    m_frames.Flush();
}

// Each report's text is in the area at once (SetText); the screen shows it
// with the next frame, so a run of fast tests lays out and paints once a
// frame, not once a test.
void ReportView::RepaintText() { m_frames.Request(); }

void ReportView::PaintFrame() {
    if (std::exchange(m_sizePending, false)) m_textArea->UpdateSize();
    if (std::exchange(m_followPending, false)) m_textArea->FollowEnd();
    PaintNow();
}

// What changed in the window since it was last painted is painted now, not
// when the message loop would: a report that grew by a line paints that line.
void ReportView::PaintNow() {
    QEvent paintNow(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window(), &paintNow);
}

void ReportView::ScrollText(int lines) { m_textArea->ScrollLines(lines); }

// The scroll waits for the frame that paints the report; till then the text
// keeps its place.
void ReportView::ShowNewestLine() {
    m_textArea->KeepPlace();
    m_followPending = true;
}

bool ReportView::RunStopRequested() { return m_runWatch.StopRequested(); }

bool ReportView::IsTextModified() { return m_textArea->IsModified(); }

void ReportView::ClearTextModified() { m_textArea->SetModified(false); }

// The view keeps the range, step and position; the strip shows the part of
// the range that is done. The view paints it, at most once a frame, since no
// message loop runs while a run goes on.
void ReportView::ShowProgress() {
    m_progress->SetDone(m_progressPos - m_progressLow, m_progressHigh - m_progressLow);
    m_frames.Request();
}

void ReportView::SetProgressRange(uint16_t low, uint16_t high) {
    m_progressLow = low;
    m_progressHigh = high;
    m_progressPos =
        std::clamp(m_progressPos, m_progressLow, std::max(m_progressLow, m_progressHigh));
    ShowProgress();
}

void ReportView::SetProgressStep(int step) { m_progressStep = step; }

void ReportView::SetProgressPos(int pos) {
    m_progressPos = std::clamp(pos, m_progressLow, std::max(m_progressLow, m_progressHigh));
    ShowProgress();
}

// Past the upper end the strip starts over from the lower end.
void ReportView::StepProgress() {
    m_progressPos += m_progressStep;
    if (m_progressPos > m_progressHigh) m_progressPos = m_progressLow;
    if (m_progressPos < m_progressLow) m_progressPos = m_progressLow;
    ShowProgress();
}

// A box or a dialog shows over what the run showed last.
engine::BoxAnswer ReportView::MessageBox(engine::Prompt prompt, const std::string& text,
                                         engine::BoxKind type) {
    m_frames.Flush();
    return m_prompts.MessageBox(window(), prompt, FromCp1251(text), type);
}

void ReportView::ReportFileError(platform::FileError error, const std::string& name) {
    MessageBox(engine::Prompt::FileProblem, engine::FileErrorText(error, name), engine::kBoxError);
}

void ReportView::OnParameters() {
    engine::TaskDocument& doc = m_document;
    m_paramsDlg->LoadFromDocument(doc, findProgramAtOnce);
    if (m_paramsDlg->DoModal() != QDialog::Accepted) return;
    m_paramsDlg->StoreIntoDocument(doc);
}

void ReportView::OnParametersFindProgram() {
    findProgramAtOnce = true;
    OnParameters();
    findProgramAtOnce = false;
}

// A choice left as the dialog started keeps the shown font and its record,
// so that font.ini is written again byte for byte as it was.
void ReportView::OnFont() {
    const QFont shown = m_textArea->font();
    QFont font = shown;
    if (!m_prompts.ChooseFont(window(), font)) return;
    const bool unchanged = font == shown;
    LogFontRecord record;
    QFont made = shown;
    if (unchanged && m_fontRecord) {
        record = *m_fontRecord;
    } else if (!RecordFromFont(font, record) || (!unchanged && !FontFromRecord(record, made))) {
        m_prompts.MessageBox(
            window(), engine::Prompt::NotCp1251,
            U("Имя шрифта нельзя записать в кодовой странице 1251: ") + font.family(),
            engine::kBoxOk);
        return;
    }
    const WaitCursor wait;
    // The area shows the font as the file will give it at the next start.
    m_textArea->ApplyFont(made);
    m_fontRecord = record;
    const platform::FileError error = WriteFontFile(record);
    if (error != platform::FileError::None) ReportFileError(error, kFontFileName);
}

// A path from a file dialog in code page 1251; one it cannot hold is refused
// with a message.
bool ReportView::ChosenPath(const QString& chosen, std::string& path) {
    if (ToCp1251(chosen, path)) return true;
    m_prompts.MessageBox(window(), engine::Prompt::NotCp1251,
                         U("Путь нельзя записать в кодовой странице 1251:\n") + chosen,
                         engine::kBoxOk);
    return false;
}

void ReportView::OnWriteProtocol() {
    engine::TaskDocument& doc = m_document;
    std::string text;
    if (!TextAs1251(text)) {
        m_prompts.MessageBox(window(), engine::Prompt::NotCp1251,
                             U("Текст окна содержит знаки, которых нет в кодовой странице 1251.\n"
                               "Протокол не записан."),
                             engine::kBoxOk);
        return;
    }
    doc.protocolText = text;
    const QString chosen = m_prompts.SaveFile(
        window(), {QStringLiteral("Save As"), FromCp1251(doc.programName + ".res"), QString()});
    if (chosen.isEmpty()) return;
    std::string path;
    if (!ChosenPath(chosen, path)) return;
    const platform::FileError error = doc.Store(path);
    if (error != platform::FileError::None) ReportFileError(error, path);
}

void ReportView::OnReadProtocol() {
    engine::TaskDocument& doc = m_document;
    const QString chosen =
        m_prompts.OpenFile(window(), {QStringLiteral("Open"), QStringLiteral("*.res"), QString()});
    if (chosen.isEmpty()) return;
    std::string path;
    if (!ChosenPath(chosen, path)) return;
    const platform::FileError error = doc.Load(path);
    if (error != platform::FileError::None) {
        ReportFileError(
            error, error == platform::FileError::EndOfFile || error == platform::FileError::Generic
                       ? std::string()
                       : path);
        return;
    }
    SetText(doc.protocolText);
}

void ReportView::OnCloseView() {
    if (IsTextModified()) AskSaveWindowText();
}

bool ReportView::AskTestNumber(int& number) {
    m_frames.Flush();
    TestNumberDialog dialog(m_prompts, window());
    dialog.SetNumber(number);
    if (m_prompts.ExecDialog(dialog) != QDialog::Accepted) return false;
    number = dialog.Number();
    return true;
}

void ReportView::ShowSideBySide(const std::string& contestant, bool contestantCut,
                                const std::string& jury, bool juryCut,
                                const judge::SideBySideFacts& facts) {
    m_frames.Flush();
    SideBySideDialog dialog(window());
    dialog.SetJuryTitle(FromCp1251(judge::JuryPaneTitle(facts.interactive)));
    dialog.SetTexts({FromCp1251(contestant), FromCp1251(jury), contestantCut, juryCut,
                     m_run.judge.SideBySideLimit()});
    const std::string summary = judge::SideBySideSummary(facts);
    if (!summary.empty()) dialog.SetSummary(FromCp1251(summary));
    m_prompts.ExecDialog(dialog);
}

}  // namespace ui
