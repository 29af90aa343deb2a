// The dialog "Выборочный тест": asks for the number of the test to run alone.
#pragma once

#include <QDialog>

class QLineEdit;

namespace ui {

class UiPrompts;

class TestNumberDialog : public QDialog {
    Q_OBJECT
  public:
    TestNumberDialog(UiPrompts& prompts, QWidget* parent = nullptr);

    // The number the box proposes when shown, and the one OK took.
    int Number() const { return m_testNumber; }
    void SetNumber(int number) { m_testNumber = number; }
    QLineEdit* NumberBox() const { return m_numberBox; }

    // OK: takes the number box; an integer from 0 to 100 closes the dialog.
    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool TakeNumber();

    UiPrompts& m_prompts;
    int m_testNumber = 0;
    QLineEdit* m_numberBox;
};

}  // namespace ui
