// UiPrompts answered by the test: every question is recorded, and answered
// from queues the test fills beforehand. A question with no answer queued is
// answered "cancel" / "No" and counted, so a test sees prompts it did not expect.
#pragma once

#include <QDialog>
#include <QFont>
#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "ui/ui_prompts.h"

class QDialog;

struct ShownMessage {
    engine::Prompt prompt;
    QString text;
    engine::BoxKind type;
};

class FakePrompts : public ui::UiPrompts {
  public:
    engine::BoxAnswer MessageBox(QWidget* parent, engine::Prompt prompt, const QString& text,
                                 engine::BoxKind type) override;
    QString OpenFile(QWidget* parent, const ui::FileRequest& request) override;
    QString SaveFile(QWidget* parent, const ui::FileRequest& request) override;
    bool ChooseFont(QWidget* parent, QFont& font) override;
    // Shows the dialog without a loop of its own, runs the next script on it
    // and takes its result; a dialog the script leaves open is closed as by
    // its close box.
    int ExecDialog(QDialog& dialog) override;

    // Answers, taken in order.
    std::map<engine::Prompt, std::deque<engine::BoxAnswer>>
        yesNoAnswers;                              // per prompt: BoxAnswer::Yes or BoxAnswer::No
    std::deque<QString> fileAnswers;               // empty: cancel
    std::deque<std::optional<QFont>> fontAnswers;  // nullopt: cancel
    std::deque<std::function<void(QDialog&)>> dialogScripts;

    // What was asked, in order.
    QList<ShownMessage> messages;
    QList<ui::FileRequest> fileRequests;
    QStringList events;  // "message:TEXT", "open:NAME", "save:NAME", "dialog:TITLE", "font"
    int unanswered = 0;

    QStringList MessageTexts() const;
};
