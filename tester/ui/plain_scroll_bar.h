// How the text area's scroll bar is drawn: its groove and handle with plain
// fills, its two arrow buttons as the window's style draws them. In a long
// run the bar's range changes after every test, and the style's shaded bar,
// a column as high as the area, cost more to paint than the report itself.
#pragma once

#include <QProxyStyle>

namespace ui {

class PlainScrollBarStyle : public QProxyStyle {
  public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

}  // namespace ui
