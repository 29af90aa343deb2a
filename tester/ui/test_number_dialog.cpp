/*
 * Asks for one whole number and lets OK close the dialog only when the number is in range. The
 * caller sets a proposal before the dialog is shown and reads the number back after it is
 * accepted. The stored number changes only when an entry passes both checks, so a cancelled or
 * refused entry leaves it as it was.
 */
#include "ui/test_number_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/limits.h"
#include "engine/message_box.h"
#include "ui/dialog_int.h"
#include "ui/dialog_units.h"
#include "ui/qt_text.h"
#include "ui/ui_prompts.h"

namespace ui {

namespace {

constexpr int kLowest = 0;
constexpr int kHighest = engine::MAX_TESTS;

}  // namespace

TestNumberDialog::TestNumberDialog(UiPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_numberBox(new QLineEdit(this)) {
    setWindowTitle(U("Выборочный тест"));
    SetDialogFont(*this, 8);
    const DialogUnits du(*this);
    setFixedSize(du.X(150), du.Y(50));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(du.Rect(80, 28, 55, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setGeometry(du.Rect(16, 28, 55, 14));
    m_numberBox->setObjectName(QStringLiteral("box1001"));
    m_numberBox->setGeometry(du.Rect(96, 8, 36, 12));
    auto* label = new QLabel(U("Введите номер теста"), this);
    label->setGeometry(du.Rect(13, 10, 78, 11));

    setTabOrder(ok, cancel);
    setTabOrder(cancel, m_numberBox);
    connect(ok, &QPushButton::clicked, this, &TestNumberDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &TestNumberDialog::reject);
}

// Refilled at each show, so text left over from a cancelled entry does not come back.
void TestNumberDialog::showEvent(QShowEvent* event) {
    m_numberBox->setText(QString::number(m_testNumber));
    QDialog::showEvent(event);
}

// An empty message means success. The range includes both ends: with a limit of 100, 100 passes
// and 101 is refused.
bool TestNumberDialog::TakeNumber() {
    int number = 0;
    QString message;
    if (!ParseDialogInt(m_numberBox->text(), number))
        message = QString::fromLatin1(kEnterInteger);
    else if (number < kLowest || number > kHighest)
        message = EnterIntegerBetween(kLowest, kHighest);
    if (message.isEmpty()) {
        m_testNumber = number;
        return true;
    }
    m_prompts.MessageBox(this, engine::Prompt::BadInteger, message, engine::kBoxWarning);
    // The refused entry stays selected, so typing replaces it.
    m_numberBox->setFocus();
    m_numberBox->selectAll();
    return false;
}

// Without the call to the base class the dialog stays open for another try.
void TestNumberDialog::accept() {
    if (TakeNumber()) QDialog::accept();
}

}  // namespace ui
