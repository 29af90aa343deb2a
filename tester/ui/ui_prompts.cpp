#include "ui/ui_prompts.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>

#include "engine/message_box.h"
#include "ui/file_dialog_look.h"
#include "ui/russian_texts.h"

namespace ui {

namespace {

// The icon a box shows: its own when the type names one, else exclamation for
// a box with only OK and question for a Yes/No box.
QMessageBox::Icon IconOf(engine::BoxKind type) {
    switch (type.icon) {
        case engine::BoxIcon::Stop:
            return QMessageBox::Critical;
        case engine::BoxIcon::Question:
            return QMessageBox::Question;
        case engine::BoxIcon::Exclamation:
            return QMessageBox::Warning;
        case engine::BoxIcon::None:
            break;
    }
    return type.buttons == engine::BoxButtons::YesNo ? QMessageBox::Question : QMessageBox::Warning;
}

const char* const kAllFilesDotted = "All Files (*.*)";
const char* const kAllFilesRussian = "Все файлы (*.*)";

// Activates the window that a closed prompt was opened over. Without a window
// manager the X server hands the keyboard to the root window when the prompt
// goes, and the accelerators would reach nobody.
void ReturnKeyboard(QWidget* parent) {
    if (parent == nullptr) return;
    QWidget* window = parent->window();
    if (window->isVisible()) window->activateWindow();
}

// The font as the font dialog lists it: the family and style that the font
// matched and its size in whole points. The dialog looks a font's style up by
// name, so a font without one (an alias such as "monospace", or a weight and
// slant alone) would start at the first style listed, often an oblique one.
QFont AsListed(const QFont& font) {
    const QFontInfo matched(font);
    QFont listed(matched.family());
    listed.setStyleName(matched.styleName());
    listed.setWeight(static_cast<QFont::Weight>(matched.weight()));
    listed.setItalic(matched.italic());
    listed.setPointSize(std::max(1, matched.pointSize()));
    return listed;
}

// Whether the dialog ends on the entries it started at.
bool SameEntries(const QFont& selected, const QFont& start) {
    return selected.family() == start.family() && selected.styleName() == start.styleName() &&
           selected.pointSize() == start.pointSize() && !selected.underline() &&
           !selected.strikeOut();
}

// No effects: the group with the underline and strike-out boxes is hidden.
// The sample group shared its rows, so its line gets a height of its own,
// or the sample text would be squeezed to nothing.
void WithoutEffects(QFontDialog& dialog) {
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (!group->findChildren<QCheckBox*>().isEmpty()) {
            group->hide();
            continue;
        }
        for (QLineEdit* sample : group->findChildren<QLineEdit*>())
            sample->setMinimumHeight(4 * group->fontMetrics().height());
    }
}

QString RunFileDialog(QWidget* parent, const FileRequest& request, QFileDialog::AcceptMode mode) {
    InstallRussianTexts();
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
    dialog.setOption(QFileDialog::ReadOnly, false);
    MakeRussianAndWhole(dialog);
    ConfigureFileDialog(dialog, request);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    ReturnKeyboard(parent);
    return chosen ? dialog.selectedFiles().first() : QString();
}

}  // namespace

// A wildcard initial name becomes the listing's pattern. Programs on this
// platform carry no ".exe", so "*.exe" and "*.*" list every file.
void ConfigureFileDialog(QFileDialog& dialog, const FileRequest& request) {
    const bool anyName = dialog.acceptMode() == QFileDialog::AcceptSave || !request.mustExist;
    dialog.setFileMode(anyName ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    if (request.filter == QLatin1String(kAllFilesDotted)) {
        // The dialog shows the text before the last parentheses, in Russian,
        // and lists what they hold.
        filters << QString::fromUtf8(kAllFilesRussian) + QStringLiteral(" (*)");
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
engine::BoxAnswer QtPrompts::MessageBox(QWidget* parent, engine::Prompt, const QString& text,
                                        engine::BoxKind type) {
    const bool yesNo = type.buttons == engine::BoxButtons::YesNo;
    QMessageBox box(IconOf(type), QString::fromLatin1(kAppName), text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    const int answer = box.exec();
    ReturnKeyboard(parent);
    if (!yesNo) return engine::BoxAnswer::Ok;
    return answer == QMessageBox::Yes ? engine::BoxAnswer::Yes : engine::BoxAnswer::No;
}

QString QtPrompts::OpenFile(QWidget* parent, const FileRequest& request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptOpen);
}

QString QtPrompts::SaveFile(QWidget* parent, const FileRequest& request) {
    return RunFileDialog(parent, request, QFileDialog::AcceptSave);
}

bool QtPrompts::ChooseFont(QWidget* parent, QFont& font) {
    const QFont start = AsListed(font);
    QFontDialog dialog(start, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    WithoutEffects(dialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    ReturnKeyboard(parent);
    if (!chosen) return false;
    const QFont selected = dialog.selectedFont();
    if (SameEntries(selected, start)) return true;
    font = selected;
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
