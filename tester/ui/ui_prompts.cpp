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
        case kMbIconStop:
            return QMessageBox::Critical;
        case kMbIconQuestion:
            return QMessageBox::Question;
        case kMbIconExclamation:
            return QMessageBox::Warning;
        default:
            return (type & 0x0Fu) == kMbYesNo ? QMessageBox::Question : QMessageBox::Warning;
    }
}

// A wildcard initial name becomes the listing's pattern. Programs on this
// platform carry no ".exe", so "*.exe" and "*.*" list every file.
void ApplyRequest(QFileDialog& dialog, const FileRequest& request) {
    QStringList filters;
    if (!request.filter.isEmpty()) filters << request.filter;
    const QString& name = request.initialName;
    if (name.contains('*')) {
        if (name != "*.exe" && name != "*.*") filters << name << "*";
    } else if (!name.isEmpty()) {
        dialog.selectFile(name);
    }
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
}

QString RunFileDialog(QWidget* parent, const FileRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    ApplyRequest(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

int QtPrompts::MessageBox(QWidget* parent, const QString& text, unsigned type) {
    const bool yesNo = (type & 0x0Fu) == kMbYesNo;
    QMessageBox box(IconOf(type), QString::fromLatin1(kAppName), text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    const int answer = box.exec();
    if (!yesNo) return kIdOk;
    return answer == QMessageBox::Yes ? kIdYes : kIdNo;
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
    if (dialog.exec() != QDialog::Accepted) return false;
    font = dialog.selectedFont();
    font.setUnderline(false);
    font.setStrikeOut(false);
    return true;
}

int QtPrompts::ExecDialog(QDialog& dialog) { return dialog.exec(); }

}  // namespace ui
