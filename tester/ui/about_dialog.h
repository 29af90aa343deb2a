// Dialog 100 "О программе": the application icon, the version and OK.
#pragma once

#include <QDialog>

namespace ui {

class CAboutDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace ui
