/*
 * Each override first records the question in events, then takes the front of its queue, so the
 * order of prompts can be checked even across kinds. An empty queue raises unanswered and gives
 * the cancelling answer, which lets the code under test go on instead of blocking.
 */
#include "fake_prompts.h"

#include <QDialog>

#include "engine/message_box.h"

using engine::BoxAnswer;
using engine::kBoxYesNo;

engine::BoxAnswer FakePrompts::MessageBox(QWidget*, engine::Prompt prompt, const QString& text,
                                          engine::BoxKind type) {
    messages << ShownMessage{prompt, text, type};
    events << QStringLiteral("message:") + text;
    // A box without a Yes/No choice has one outcome here, so it uses no queue and never counts as
    // unanswered.
    if (type.buttons != engine::BoxButtons::YesNo) return BoxAnswer::Ok;
    std::deque<engine::BoxAnswer>& answers = yesNoAnswers[prompt];
    if (answers.empty()) {
        ++unanswered;
        return BoxAnswer::No;
    }
    const engine::BoxAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

// Shared by OpenFile and SaveFile, which therefore draw from one queue in the order they are
// called. An empty name means cancel.
static QString NextFile(FakePrompts& self, const ui::FileRequest& request, const char* kind) {
    self.fileRequests << request;
    self.events << QString::fromLatin1(kind) + request.initialName;
    if (self.fileAnswers.empty()) {
        ++self.unanswered;
        return {};
    }
    const QString answer = self.fileAnswers.front();
    self.fileAnswers.pop_front();
    return answer;
}

QString FakePrompts::OpenFile(QWidget*, const ui::FileRequest& request) {
    return NextFile(*this, request, "open:");
}

QString FakePrompts::SaveFile(QWidget*, const ui::FileRequest& request) {
    return NextFile(*this, request, "save:");
}

bool FakePrompts::ChooseFont(QWidget*, QFont& font) {
    events << QStringLiteral("font");
    if (fontAnswers.empty()) {
        ++unanswered;
        return false;
    }
    const std::optional<QFont> answer = fontAnswers.front();
    fontAnswers.pop_front();
    // A queued nullopt is a planned cancel: font stays untouched and unanswered does not grow.
    if (!answer) return false;
    font = *answer;
    return true;
}

int FakePrompts::ExecDialog(QDialog& dialog) {
    events << QStringLiteral("dialog:") + dialog.windowTitle();
    // A dialog used a second time would otherwise still carry the result of its last run.
    dialog.setResult(QDialog::Rejected);
    if (dialogScripts.empty()) {
        ++unanswered;
        return QDialog::Rejected;
    }
    const auto script = dialogScripts.front();
    // Removed before it runs, so a dialog opened from inside the script takes the next script and
    // not this one again.
    dialogScripts.pop_front();
    dialog.show();
    script(dialog);
    // A script that accepts or rejects hides the dialog and its result stands; only one still open
    // is rejected here.
    if (dialog.isVisible()) dialog.reject();
    return dialog.result();
}

QStringList FakePrompts::MessageTexts() const {
    QStringList texts;
    for (const ShownMessage& shown : messages) texts << shown.text;
    return texts;
}
