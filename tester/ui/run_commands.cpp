// The window's commands of the selective test and the reports: the window
// asks and shows; the judge runs the test and builds the texts.
#include "engine/message_box.h"
#include "engine/task_document.h"
#include "engine/texts.h"
#include "judge/reports.h"
#include "ui/report_view.h"

namespace ui {

void ReportView::OnSelectiveTest() {
    int n = m_document.lastTest;
    if (!AskTestNumber(n)) return;
    const judge::SelectiveRun shown = m_run.judge.RunSelectiveTest(n);
    m_frames.Flush();  // the run's last report painted before any box
    switch (shown.outcome) {
        case judge::SelectiveOutcome::BadNumber:
            MessageBox(engine::Prompt::BadTestNumber, judge::BadTestNumberMessage(),
                       engine::kBoxOk);
            return;
        case judge::SelectiveOutcome::Stopped:
            MessageBox(engine::Prompt::TestStopped, judge::TestStoppedMessage(n), engine::kBoxOk);
            return;
        default:
            ShowSideBySide(shown.contestant, shown.contestantCut, shown.jury, shown.juryCut,
                           shown.facts);
    }
}

void ReportView::OnShowSettings() {
    if (IsTextModified()) {
        if (MessageBox(engine::Prompt::SaveProtocol, engine::Text("Сохранить протокол?"),
                       engine::kBoxYesNo) == engine::BoxAnswer::Yes)
            OnWriteProtocol();
        ClearTextModified();
    }
    SetText(judge::BuildSettingsReport(m_document));
}

bool ReportView::OnUpdateShowSettings() const { return m_document.canShowSettings; }

bool ReportView::OnUpdateSelectiveTest() const { return m_document.canSelectTest; }

}  // namespace ui
