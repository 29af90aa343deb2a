/*
 * Shows a fixed block of help lines, one label to a line, in a dialog of fixed size. The
 * constructor places the labels and widens the dialog to the longest one; the key handler adds
 * closing by Enter.
 */
#include "ui/help_dialog.h"

#include <QKeyEvent>
#include <QLabel>

#include "ui/dialog_units.h"
#include "ui/qt_text.h"

namespace ui {

namespace {

const char* const kHelpLines[] = {
    "Перед началом тестирования закройте все фоновые программы:",
    "антивирусники, резидентные переводчики и т.д. - они могут мешать",
    "процессу тестирования.",
    "Тестировщик, файл настройки и файлы с тестами должны находиться",
    "в одной папке. Тестируемая программа может быть расположена в",
    "другой папке.  Расширение у файла настройки - *.prm",
    "Файл настройки является текстовым и имеет следующую структуру:",
    "<N - кол. тестов> <Время тестирования, сек.>",
    "<Имя входного файла данных по условию задания >",
    "<Имя выходного файла данных по условию задания >",
    "<Имя вх. тестового файла 1> <Имя файла с решением 1> <Баллов за тест 1>",
    "<Имя вх. тестового файла 2> <Имя файла с решением 2> <Баллов за тест 2>",
    ". . . . . . . . . . . . . . . . .",
    "<Имя вх. тестового файла N> <Имя файла с решением N> <Баллов за тест N>",
};

constexpr int kLineCount = sizeof(kHelpLines) / sizeof(kHelpLines[0]);

}  // namespace

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(U("О файле настройки"));
    SetDialogFont(*this, 10);
    // Made after SetDialogFont, so it sees the dialog with its final font.
    const DialogUnits du(*this);
    // The lines keep their width: the dialog grows rather than wrap one.
    int width = du.X(270);
    for (int i = 0; i < kLineCount; ++i) {
        auto* line = new QLabel(U(kHelpLines[i]), this);
        line->setObjectName(QStringLiteral("line%1").arg(i + 1));
        line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Rows are 12 units apart: the 14th line (i = 13) starts at 7 + 13 * 12 = 163, which
        // leaves 13 units of the height of 176. A longer text needs a greater height below.
        line->move(du.X(7), du.Y(7 + i * 12));
        // The label must have its final size before its width is read on the next line.
        line->adjustSize();
        width = std::max(width, line->x() + line->width() + du.X(7));
    }
    setFixedSize(width, du.Y(176));
}

void HelpDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace ui
