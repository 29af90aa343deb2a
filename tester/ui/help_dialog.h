// The dialog "О файле настройки": what the settings file holds. No buttons;
// Enter, Esc and the close box close it.
#pragma once

#include <QDialog>

namespace ui {

class HelpDialog : public QDialog {
    Q_OBJECT
  public:
    explicit HelpDialog(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ui
