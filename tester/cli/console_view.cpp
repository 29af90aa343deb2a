/*
 * Gathers the run's texts in strings that main.cpp prints at the end through Report and
 * SideBySide, while messages and the progress line go out at once on one shared stream. Because
 * they share it, SayUtf8 clears the progress line before it writes. Texts from the engine and the
 * judge are in code page 1251 and become UTF-8 on their way to the terminal. A protocol that could
 * not be saved leaves a flag, which main.cpp turns into the exit status.
 */
#include "cli/console_view.h"

#include "cli/program_hint.h"
#include "engine/file_error_report.h"
#include "engine/message_box.h"
#include "engine/protocol_format.h"
#include "engine/run_driver.h"
#include "engine/task_document.h"
#include "engine/texts.h"
#include "engine/verdicts.h"
#include "judge/judge.h"
#include "judge/reports.h"
#include "platform/charset.h"
#include "platform/paths.h"
#include "platform/terminal_text.h"

namespace cli {

// doc and options are kept by reference, so both must outlive the view.
ConsoleView::ConsoleView(engine::TaskDocument& doc, const Options& options, std::FILE* messages)
    : doc_(doc), options_(options), messages_(messages), progress_(messages) {}

void ConsoleView::SetText(const std::string& text) {
    // Keeps what precedes the first NUL; without one, find gives npos and substr takes the whole
    // text.
    text_ = text.substr(0, text.find('\0'));
    modified_ = true;
}

std::string ConsoleView::GetText() { return engine::WithCrLf(text_); }

void ConsoleView::SetProgressRange(uint16_t low, uint16_t high) {
    low_ = low;
    high_ = high;
}

void ConsoleView::SetProgressPos(int pos) {
    pos_ = pos;
    // Back at the low end there is no finished test to show, so the line is wiped, not drawn.
    if (pos == low_) progress_.Clear();
}

void ConsoleView::StepProgress() {
    pos_ += step_;
    DrawProgress(nullptr);
}

void ConsoleView::ResultsShown(int testsDone, const engine::RunRecord& last) {
    // main.cpp compares this count with the task's number of tests to decide whether the JSON
    // report gets a sum.
    reportedTests_ = testsDone;
    DrawProgress(last.verdict >= 0 ? engine::VerdictMessage(last.verdict) : nullptr);
}

void ConsoleView::DrawProgress(const char* verdict) {
    if (!progress_.OnTerminal()) return;
    // The count is relative to the range: low 0, high 20 and position 3 give 3 of 20.
    std::string line =
        "тест " + std::to_string(pos_ - low_) + " из " + std::to_string(high_ - low_);
    // The cut comes before the conversion: in code page 1251 a byte is a character, while in UTF-8
    // byte 40 could fall inside a letter.
    if (verdict) line += ": " + platform::ToUtf8(std::string(verdict).substr(0, 40));
    // A line break inside a verdict would spread the progress over two lines.
    for (char& c : line) c = c == '\n' ? ' ' : c;
    progress_.Show(line);
}

// The options answer the questions. The offer to save is answered without a
// word; a missing test is still told, since the run goes on without it.
engine::BoxAnswer ConsoleView::MessageBox(engine::Prompt prompt, const std::string& text,
                                          engine::BoxKind type) {
    using engine::Prompt;
    if (prompt == Prompt::SaveWindowText || prompt == Prompt::SaveProtocol)
        return options_.protocol.empty() ? engine::BoxAnswer::No : engine::BoxAnswer::Yes;
    if (prompt == Prompt::NotExecutable) {
        SayUtf8(NotExecutableText(doc_.programPath));
    } else {
        Say(text);
    }
    if (prompt == Prompt::MissingTest)
        return options_.stopAtMissing ? engine::BoxAnswer::No : engine::BoxAnswer::Yes;
    // Any other yes-or-no question gets No.
    return type.buttons == engine::BoxButtons::YesNo ? engine::BoxAnswer::No
                                                     : engine::BoxAnswer::Ok;
}

std::string ConsoleView::FileErrorMessage(platform::FileError error, const std::string& name) {
    // The result goes back to code page 1251, the encoding Say expects of a message; the name
    // takes the round trip through UTF-8.
    return platform::Utf8ToCp1251Lossy(engine::FileErrorTextRussian(error, platform::ToUtf8(name)));
}

void ConsoleView::Say(const std::string& text) { SayUtf8(platform::ToUtf8(text)); }

void ConsoleView::SayUtf8(const std::string& text) {
    progress_.Clear();
    std::fprintf(messages_, "%s\n", platform::ForStream(messages_, text).c_str());
}

void ConsoleView::OnWriteProtocol() {
    engine::TaskDocument& doc = doc_;
    // The document gets the text before Store is called, with the line ends GetText gives it.
    doc.protocolText = GetText();
    std::string path;
    if (!platform::Utf8ToCp1251(options_.protocol, path)) {
        std::fprintf(messages_,
                     "tarnwell-run: в имени файла протокола есть знак, которого нет в кодовой "
                     "странице 1251\n");
        // Nothing resets this flag, so one failed save marks the whole run.
        protocolFailed_ = true;
        return;
    }
    platform::FileError error = doc.Store(path);
    if (error != platform::FileError::None) {
        std::fprintf(messages_, "tarnwell-run: %s\n",
                     engine::FileErrorTextRussian(error, options_.protocol).c_str());
        protocolFailed_ = true;
    }
}

void ConsoleView::ShowSelectiveRun(const judge::SelectiveRun& run) {
    switch (run.outcome) {
        case judge::SelectiveOutcome::BadNumber:
            SayUtf8(BadTestNumberText(options_.test, doc_.task.testCount));
            return;
        case judge::SelectiveOutcome::Stopped:
            Say(judge::TestStoppedMessage(options_.test));
            return;
        default:
            ShowSideBySide(run.contestant, run.contestantCut, run.jury, run.juryCut, run.facts);
    }
}

void ConsoleView::ShowSideBySide(const std::string& contestant, bool contestantCut,
                                 const std::string& jury, bool juryCut,
                                 const judge::SideBySideFacts& facts) {
    auto pane = [](const char* title, const std::string& text, bool cut) {
        std::string out = std::string(title) + "\n" + text;
        if (cut) out += engine::Text("[текст обрезан]\n");
        return out;
    };
    sideBySide_ = pane(judge::ContestantPaneTitle(), contestant, contestantCut) +
                  pane(judge::JuryPaneTitle(facts.interactive), jury, juryCut);
    // The verdict goes to standard error with the test's line, not here.
    const engine::RunRecord* record = facts.record;
    if (record == nullptr) return;
    sideBySide_ += judge::RunSummary(*record) + "\n";
    // Also keeps back() below from being called on an empty string.
    if (record->stderrText.empty()) return;
    sideBySide_ += engine::Text("Поток ошибок программы:\n") + record->stderrText;
    if (record->stderrText.back() != '\n') sideBySide_ += "\n";
}

}  // namespace cli
