// Everything the window asks the user in a modal way goes through UiPrompts:
// message boxes, file and font dialogs, and the program's own modal dialogs.
// The window uses QtPrompts; the tests answer through a scripted fake.
#pragma once

#include <QString>

#include "engine/message_box.h"

class QDialog;
class QFileDialog;
class QFont;
class QWidget;

namespace ui {

// What a file dialog is opened with. An initialName with a wildcard ("*.res")
// lists the files it matches; filter is a Qt filter text or empty. An open
// dialog with mustExist false also takes the name of a file that does not
// exist (a save dialog always does).
struct FileRequest {
    QString title;
    QString initialName;
    QString filter;
    bool mustExist = true;
};

class UiPrompts {
  public:
    virtual ~UiPrompts() = default;
    // A message box with the caption "Zelmar", its buttons and icon as type
    // says; the button that closed it. prompt says what the box is about.
    virtual engine::BoxAnswer MessageBox(QWidget* parent, engine::Prompt prompt,
                                         const QString& text, engine::BoxKind type) = 0;
    // The full path of the chosen file, or an empty string when cancelled.
    virtual QString OpenFile(QWidget* parent, const FileRequest& request) = 0;
    virtual QString SaveFile(QWidget* parent, const FileRequest& request) = 0;
    // The font dialog starting at font; false when cancelled. A choice left
    // as the dialog started leaves font as it was.
    virtual bool ChooseFont(QWidget* parent, QFont& font) = 0;
    // Shows one of the program's dialogs modally; QDialog's result.
    virtual int ExecDialog(QDialog& dialog) = 0;
};

// Sets a file dialog up for a request, after its accept mode. "All Files
// (*.*)" shows as a Russian system shows it, "Все файлы (*.*)", and lists
// every file, names without a dot too, as "*.*" means where it comes from.
void ConfigureFileDialog(QFileDialog& dialog, const FileRequest& request);

// The real dialogs of Qt. When one closes, the window it was opened over gets
// the keyboard again, also where no window manager gives it back.
class QtPrompts : public UiPrompts {
  public:
    engine::BoxAnswer MessageBox(QWidget* parent, engine::Prompt prompt, const QString& text,
                                 engine::BoxKind type) override;
    QString OpenFile(QWidget* parent, const FileRequest& request) override;
    QString SaveFile(QWidget* parent, const FileRequest& request) override;
    bool ChooseFont(QWidget* parent, QFont& font) override;
    int ExecDialog(QDialog& dialog) override;
};

// The caption of every message box.
inline const char* kAppName = "Zelmar";

}  // namespace ui
