#include "ui/ui_prompts.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QMessageBox>

#include "engine/message_box.h"

namespace ui {

namespace {

// The icon a box shows: its own when the type names one, else exclamation for
// a box with only OK and question for a Yes/No box.
QMessageBox::Icon IconOf(unsigned type) {
    switch (type & 0xF0u) {
        case engine::kMbIconStop:
            return QMessageBox::Critical;
        case engine::kMbIconQuestion:
            return QMessageBox::Question;
        case engine::kMbIconExclamation:
            return QMessageBox::Warning;
        default:
            return (type & 0x0Fu) == engine::kMbYesNo ? QMessageBox::Question
                                                      : QMessageBox::Warning;
    }
}

const char* const kAllFilesDotted = "All Files (*.*)";

// Activates the window that a closed prompt was opened over. Without a window
// manager the X server hands the keyboard to the root window when the prompt
// goes, and the accelerators would reach nobody.
void ReturnKeyboard(QWidget* parent) {
    if (parent == nullptr) return;
    QWidget* window = parent->window();
    if (window->isVisible()) window->activateWindow();
}

QString RunFileDialog(QWidget* parent, const FileRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    ConfigureFileDialog(dialog, request);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    ReturnKeyboard(parent);
    return chosen ? dialog.selectedFiles().first() : QString();
}

}  // namespace

// A wildcard initial name becomes the listing's pattern. Programs on this
// platform carry no ".exe", so "*.exe" and "*.*" list every file.
void ConfigureFileDialog(QFileDialog& dialog, const FileRequest& request) {
    QStringList filters;
    if (request.filter == QLatin1String(kAllFilesDotted)) {
        // The dialog shows the text before the last parentheses and lists
        // what they hold.
        filters << request.filter + QStringLiteral(" (*)");
        dialog.setOption(QFileDialog::HideNameFilterDetails);
    } else if (!request.filter.isEmpty()) {
        filters << request.filter;
    }
    const QString& name = request.initialName;
    if (name.contains('*')) {
        if (name != "*.exe" && name != "*.*") filters << name << "*";
    } else if (!name.isEmpty()) {
        dialog.selectFile(name);
    }
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
}

// The user answers: the prompt changes nothing in how the box is shown.
int QtPrompts::MessageBox(QWidget* parent, engine::Prompt, const QString& text, unsigned type) {
    const bool yesNo = (type & 0x0Fu) == engine::kMbYesNo;
    QMessageBox box(IconOf(type), QString::fromLatin1(kAppName), text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    const int answer = box.exec();
    ReturnKeyboard(parent);
    if (!yesNo) return engine::kIdOk;
    return answer == QMessageBox::Yes ? engine::kIdYes : engine::kIdNo;
}

QString QtPrompts::OpenFile(QWidget* parent, const FileRequest& request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString QtPrompts::SaveFile(QWidget* parent, const FileRequest& request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

bool QtPrompts::ChooseFont(QWidget* parent, QFont& font) {
    QFontDialog dialog(font, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // No effects: the group with the underline and strike-out boxes is hidden.
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
        if (!group->findChildren<QCheckBox*>().isEmpty()) group->hide();
    const bool chosen = dialog.exec() == QDialog::Accepted;
    ReturnKeyboard(parent);
    if (!chosen) return false;
    font = dialog.selectedFont();
    font.setUnderline(false);
    font.setStrikeOut(false);
    return true;
}

int QtPrompts::ExecDialog(QDialog& dialog) {
    const int result = dialog.exec();
    ReturnKeyboard(dialog.parentWidget());
    return result;
}

}  // namespace ui
