// Dialog units, the measure the dialog layouts are given in: a quarter of the
// average character width across, an eighth of the character height down, in
// the dialog's font.
#pragma once

#include <QRect>

class QWidget;

namespace ui {

// Gives a dialog the font of its resource: the application's face at the
// resource's point size. The dialog's units follow from it.
void SetDialogFont(QWidget& dialog, int points);

class DialogUnits {
  public:
    explicit DialogUnits(const QWidget& dialog);
    int X(int units) const { return units * baseX_ / 4; }
    int Y(int units) const { return units * baseY_ / 8; }
    QRect Rect(int x, int y, int width, int height) const {
        return QRect(X(x), Y(y), X(width), Y(height));
    }

  private:
    int baseX_;
    int baseY_;
};

}  // namespace ui
