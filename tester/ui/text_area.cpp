#include "ui/text_area.h"

#include <QKeyEvent>

#include "ui/fixed_font.h"

namespace ui {

TextArea::TextArea(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("textArea"));
    // Reports are columns of numbers: until a font is chosen, a fixed-pitch one.
    setFont(FixedPitchFont(QString(), 0));
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The control has no menu of its own: copying and pasting are not offered.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!m_quiet && (removed > 0 || added > 0)) m_modified = true;
    });
}

void TextArea::ApplyFont(const QFont& font) {
    m_quiet = true;
    setFont(font);
    m_quiet = false;
    repaint();
}

bool TextArea::IsAcceleratorKey(const QKeyEvent& event) const {
    const QKeyCombination combination(event.modifiers() & ~Qt::KeypadModifier,
                                      static_cast<Qt::Key>(event.key()));
    return m_acceleratorKeys.contains(QKeySequence(combination));
}

// The control claims the standard editing keys (copy, paste, undo...) before
// shortcuts are looked at; for an accelerator key it declines, so the frame's
// accelerator runs instead.
bool TextArea::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        IsAcceleratorKey(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return false;
    }
    return QTextEdit::event(event);
}

void TextArea::keyPressEvent(QKeyEvent* event) {
    if (IsAcceleratorKey(*event)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

}  // namespace ui
