/*
 * Fills the groove and handle of a scroll bar itself and passes the arrow buttons, and every other
 * complex control, to the base style. The handle's rectangle still comes from the style, so its
 * drawing follows the style's layout.
 */
#include "ui/plain_scroll_bar.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace ui {

void PlainScrollBarStyle::drawComplexControl(ComplexControl control,
                                             const QStyleOptionComplex* option, QPainter* painter,
                                             const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || bar == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QPalette& palette = option->palette;
    painter->fillRect(option->rect, palette.color(QPalette::Window).darker(106));
    const QRect handle = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    // A disabled bar shows its groove alone.
    if (handle.isValid() && (option->state & State_Enabled)) {
        const bool active = (bar->activeSubControls & SC_ScrollBarSlider) &&
                            (option->state & (State_Sunken | State_MouseOver));
        painter->fillRect(handle, palette.color(QPalette::Mid));
        // The inset of one pixel leaves the fill before it visible as a border.
        painter->fillRect(handle.adjusted(1, 1, -1, -1),
                          palette.color(active ? QPalette::Midlight : QPalette::Button));
    }
    QStyleOptionSlider arrows = *bar;
    // Masked on a copy, so the base style is not asked for a groove and handle over these fills.
    arrows.subControls = bar->subControls & (SC_ScrollBarAddLine | SC_ScrollBarSubLine);
    QProxyStyle::drawComplexControl(control, &arrows, painter, widget);
}

}  // namespace ui
