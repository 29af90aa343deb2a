#include "ui/text_area.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "ui/fixed_font.h"
#include "ui/plain_scroll_bar.h"

namespace ui {

namespace {

// One line of the text as the area shows it: a line of a block's layout.
struct ShownLine {
    QTextBlock block;
    int line = 0;
};

// Where a shown line starts and ends, in document pixels.
int TopOf(QTextDocument& doc, const ShownLine& shown) {
    const qreal blockTop = doc.documentLayout()->blockBoundingRect(shown.block).top();
    const QTextLine line = shown.block.layout()->lineAt(shown.line);
    return qRound(blockTop + (line.isValid() ? line.y() : 0));
}

int BottomOf(QTextDocument& doc, const ShownLine& shown) {
    const QTextLine line = shown.block.layout()->lineAt(shown.line);
    return TopOf(doc, shown) + (line.isValid() ? qRound(line.height()) : 0);
}

// Moves to the next (step 1) or previous (step -1) shown line; false at an end.
bool Step(QTextDocument& doc, ShownLine& shown, int step) {
    const int lines = shown.block.layout()->lineCount();
    if (shown.line + step >= 0 && shown.line + step < lines) {
        shown.line += step;
        return true;
    }
    const QTextBlock next = step > 0 ? shown.block.next() : shown.block.previous();
    if (!next.isValid()) return false;
    doc.documentLayout()->blockBoundingRect(next);
    shown = {next, step > 0 ? 0 : std::max(0, next.layout()->lineCount() - 1)};
    return true;
}

// The first shown line that reaches below height y of the document: the one
// at the top of an area scrolled to y. A hit test finds it near enough (at a
// line's very top it gives the line above, in the margin any line); the
// steps after it make it exact.
ShownLine LineAt(QTextDocument& doc, int y) {
    ShownLine shown{doc.firstBlock(), 0};
    doc.documentLayout()->blockBoundingRect(shown.block);
    if (y > TopOf(doc, shown)) {
        const int position = doc.documentLayout()->hitTest(QPointF(0, y), Qt::FuzzyHit);
        const QTextBlock block = doc.findBlock(std::max(0, position));
        doc.documentLayout()->blockBoundingRect(block);  // lays it out
        const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
        shown = {block, line.isValid() ? line.lineNumber() : 0};
    }
    while (TopOf(doc, shown) > y && Step(doc, shown, -1)) {
    }
    while (BottomOf(doc, shown) <= y && Step(doc, shown, 1)) {
    }
    return shown;
}

// The top of the shown line at or above height y; 0 above the first line.
int FloorTop(QTextDocument& doc, int y) {
    const int top = TopOf(doc, LineAt(doc, y));
    return top <= y ? top : 0;
}

// The top of the shown line at or below height y; the last line's top past
// the end.
int CeilTop(QTextDocument& doc, int y) {
    ShownLine shown = LineAt(doc, y);
    if (TopOf(doc, shown) >= y) return TopOf(doc, shown);
    return Step(doc, shown, 1) ? TopOf(doc, shown) : FloorTop(doc, y);
}

bool IsWhole(QTextDocument& doc, int y) { return y <= 0 || FloorTop(doc, y) == y; }

// The height of one shown line, the first one's.
int LineHeight(QTextDocument& doc) {
    const ShownLine first{doc.firstBlock(), 0};
    doc.documentLayout()->blockBoundingRect(first.block);
    return std::max(1, BottomOf(doc, first) - TopOf(doc, first));
}

}  // namespace

TextArea::TextArea(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("textArea"));
    // Reports are columns of numbers: until a font is chosen, a fixed-pitch one.
    setFont(FixedPitchFont(QString(), 0));
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* plain = new PlainScrollBarStyle;
    plain->setParent(this);
    verticalScrollBar()->setStyle(plain);
    // The control has no menu of its own: copying and pasting are not offered.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!m_quiet && (removed > 0 || added > 0)) m_modified = true;
    });
    QScrollBar* bar = verticalScrollBar();
    connect(bar, &QScrollBar::actionTriggered, this, &TextArea::OnScrollAction);
    connect(bar, &QScrollBar::rangeChanged, this, &TextArea::OnScrollRange);
    connect(bar, &QScrollBar::valueChanged, this, &TextArea::OnScrollValue);
}

void TextArea::ApplyFont(const QFont& font) {
    m_quiet = true;
    setFont(font);
    m_quiet = false;
    repaint();
}

// A text that only adds to the end of the shown one, as a report does that
// grows by a test, gets its new part added: the lines shown already are not
// laid out or painted again. Either way the text ends as setPlainText leaves
// it: no undo step, the caret at the start, shown from the top.
void TextArea::ReplaceText(const QString& text) {
    QTextDocument* doc = document();
    QString before = doc->toRawText();
    before.replace(QChar::ParagraphSeparator, '\n');
    if (before.isEmpty() || !text.startsWith(before)) {
        m_topPending = false;
        m_followedTo = -1;
        setPlainText(text);
        return;
    }
    AppendText(text.mid(before.size()));
}

int TextArea::Revision() const { return document()->revision(); }

void TextArea::AppendText(const QString& tail) { Append(tail, true); }

void TextArea::AppendTextSizedLater(const QString& tail) { Append(tail, false); }

void TextArea::UpdateSize() {
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
}

void TextArea::Append(const QString& tail, bool sizeNow) {
    QTextDocument* doc = document();
    doc->setUndoRedoEnabled(false);
    AppendQuietly(tail, sizeNow);
    doc->setUndoRedoEnabled(true);
    if (textCursor().position() != 0 || textCursor().hasSelection())
        setTextCursor(QTextCursor(doc));
    // A report may be scrolled right after it is set, counting from its top.
    // So that the area is not painted at the top and then scrolled back, the
    // move to the top waits for the window's next events, and ScrollLines
    // counts from the top meanwhile.
    if (verticalScrollBar()->value() == 0) return;
    m_topPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_topPending) verticalScrollBar()->setValue(0);
        m_topPending = false;
    });
}

// The layout tells the area that everything from the changed line down is to
// be painted, the empty rest of the area too; the area is told instead of
// the new text alone (each new line as far as its text reaches), and of the
// new size of the text.
void TextArea::AppendQuietly(const QString& tail, bool sizeNow) {
    QTextDocument* doc = document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    QTextBlock block = doc->lastBlock();
    {
        const QSignalBlocker quiet(layout);
        QTextCursor end(doc);
        end.movePosition(QTextCursor::End);
        end.insertText(tail);
    }
    if (sizeNow) UpdateSize();
    const int caret = cursorWidth() + 1;
    for (; block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const qreal width = block.layout()->maximumWidth() + caret;
        emit layout->update(
            QRectF(box.left(), box.top(), width + doc->documentMargin(), box.height()));
    }
}

// The line at the top moves lines lines, and the new top line shows whole;
// near the end, the last line whose top the scroll bar can reach is the top.
void TextArea::ScrollLines(int lines) {
    QTextDocument& doc = *document();
    QScrollBar* bar = verticalScrollBar();
    ShownLine top = LineAt(doc, m_topPending ? 0 : bar->value());
    m_topPending = false;
    for (int k = 0; k < std::abs(lines) && Step(doc, top, lines > 0 ? 1 : -1); ++k) {
    }
    // The steps lay out lines that the lazy layout had not reached yet: the
    // scroll bar's range is made to hold them before it bounds the top line.
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
    while (TopOf(doc, top) > bar->maximum() && Step(doc, top, -1)) {
    }
    bar->setValue(TopOf(doc, top));
}

void TextArea::FollowEnd() {
    QScrollBar* bar = verticalScrollBar();
    m_topPending = false;
    if (m_followedTo >= 0 && bar->value() < m_followedTo) return;  // scrolled up by hand
    // The range takes in the lines just added; the scroll bar's own move to
    // its end goes by whole lines, as every move of it does.
    UpdateSize();
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    m_followedTo = bar->value();
}

// The scroll bar's own moves go by whole lines: a click on an arrow one
// line, a click beside the handle (and Page Up, Page Down) as many whole
// lines as the area shows, the wheel and the dragged handle to the nearest
// line. The position is changed before the scroll bar takes it.
void TextArea::OnScrollAction(int action) {
    QTextDocument& doc = *document();
    QScrollBar* bar = verticalScrollBar();
    const int from = bar->value();
    int to = bar->sliderPosition();
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            to = CeilTop(doc, from + 1);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            to = FloorTop(doc, std::max(0, from - 1));
            break;
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderPageStepSub: {
            const int lines = std::max(1, viewport()->height() / LineHeight(doc));
            const int step = action == QAbstractSlider::SliderPageStepAdd ? 1 : -1;
            ShownLine top = LineAt(doc, FloorTop(doc, from));
            for (int k = 0; k < lines && Step(doc, top, step); ++k) {
            }
            to = step < 0 && TopOf(doc, top) > from ? 0 : TopOf(doc, top);
            break;
        }
        case QAbstractSlider::SliderMove: {
            const int below = CeilTop(doc, to);
            const int above = FloorTop(doc, to);
            to = below - to < to - above ? below : above;
            break;
        }
        default:
            return;
    }
    bar->setSliderPosition(std::clamp(to, bar->minimum(), bar->maximum()));
}

// The scroll bar reaches as far as the top of the line that shows the end
// of the text, and steps by one line; a new layout or size keeps the top
// line whole.
void TextArea::OnScrollRange(int minimum, int maximum) {
    if (m_snapping) return;
    QTextDocument& doc = *document();
    QScrollBar* bar = verticalScrollBar();
    m_snapping = true;
    bar->setSingleStep(LineHeight(doc));
    if (!IsWhole(doc, maximum)) bar->setRange(minimum, CeilTop(doc, maximum));
    m_snapping = false;
    KeepWholeLines();
}

void TextArea::OnScrollValue(int) {
    if (!m_snapping) KeepWholeLines();
}

// A top line cut by a scroll (the caret kept in sight, a new size...) moves
// to the nearer whole line, or to the other one when the caret would leave
// the area that way and not the other.
void TextArea::KeepWholeLines() {
    QTextDocument& doc = *document();
    QScrollBar* bar = verticalScrollBar();
    const int value = bar->value();
    if (IsWhole(doc, value)) return;
    const int above = FloorTop(doc, value);
    const int below = std::min(CeilTop(doc, value), bar->maximum());
    const QRect caret = cursorRect();
    const int height = viewport()->height();
    const auto caretShows = [&](int top) {
        return caret.top() - (top - value) >= 0 && caret.bottom() - (top - value) < height;
    };
    int to = below - value < value - above ? below : above;
    const int other = to == below ? above : below;
    if (caretShows(value) && !caretShows(to) && caretShows(other)) to = other;
    m_snapping = true;
    bar->setValue(to);
    m_snapping = false;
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
