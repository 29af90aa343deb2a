/*
 * Shows two texts in equal panes and marks the first line where they part. SetTexts only stores
 * the texts; OnActivate puts them into the panes, and it runs when the dialog is shown and at
 * every activation change. The comparison reads the stored texts and not the panes, so neither a
 * cut notice nor an edit affects the marked line.
 */
#include "ui/side_by_side_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>

#include "ui/dialog_units.h"
#include "ui/fixed_font.h"
#include "ui/qt_text.h"

namespace ui {

namespace {

// In pixels, while the captions above the panes are placed in dialog units.
constexpr int kPaneTop = 25;
const QColor kMarkColour(255, 224, 160);

QTextEdit* MakePane(QWidget* parent, const char* name) {
    auto* pane = new QTextEdit(parent);
    pane->setObjectName(QString::fromLatin1(name));
    pane->setAcceptRichText(false);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return pane;
}

}  // namespace

// The split keeps empty pieces, so a final line end matters: "a\nb" gives 2 lines and "a\nb\n"
// gives 3, the common two match, and the result is 2.
int FirstDifferentLine(const QString& a, const QString& b) {
    const QStringList left = a.split('\n');
    const QStringList right = b.split('\n');
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i)
        if (left[i] != right[i]) return static_cast<int>(i);
    return left.size() == right.size() ? -1 : static_cast<int>(common);
}

SideBySideDialog::SideBySideDialog(QWidget* parent)
    : QDialog(parent),
      m_contestantPane(MakePane(this, "pane1024")),
      m_juryPane(MakePane(this, "pane1025")) {
    setWindowTitle(U("Итоги выборочного тестирования"));
    setFont(FixedPitchFont(QStringLiteral("Courier New"), 10));
    const DialogUnits du(*this);
    QSize size(du.X(514), du.Y(330));
    // A small screen shrinks the dialog; the panes follow because OnActivate divides the real
    // width and height.
    if (parent != nullptr && parent->screen() != nullptr)
        size = size.boundedTo(parent->screen()->availableSize());
    setFixedSize(size);

    auto* left = new QLabel(U("Решение участника"), this);
    left->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    left->setGeometry(du.Rect(76, 5, 111, 8));
    m_juryTitle = new QLabel(U("Правильное решение"), this);
    m_juryTitle->setObjectName(QStringLiteral("juryTitle"));
    m_juryTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_juryTitle->setGeometry(du.Rect(319, 5, 127, 9));
}

// This event comes on losing activation as well as on gaining it, so the panes are refilled both
// ways.
void SideBySideDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) OnActivate();
}

// The caption is a single line, so line ends in the summary become "; ".
void SideBySideDialog::SetSummary(const QString& summary) {
    QString line = summary;
    setWindowTitle(U("Итоги выборочного тестирования") + QStringLiteral(" — ") +
                   line.replace(QLatin1Char('\n'), QStringLiteral("; ")));
}

void SideBySideDialog::SetJuryTitle(const QString& title) { m_juryTitle->setText(title); }

void SideBySideDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    OnActivate();
}

QString SideBySideDialog::PaneText(const QString& text, bool cut) const {
    if (!cut) return text;
    return text + U("[... текст обрезан: показаны первые %1 байт ...]\n").arg(m_texts.cutLimit);
}

void SideBySideDialog::OnActivate() {
    const int w = width();
    const int h = height();
    m_contestantPane->setGeometry(0, kPaneTop, w / 2, h - kPaneTop);
    m_juryPane->setGeometry(w / 2, kPaneTop, w / 2, h - kPaneTop);
    for (QTextEdit* pane : {m_contestantPane, m_juryPane}) {
        pane->show();
        pane->lower();  // behind the two captions
    }
    m_contestantPane->setPlainText(PaneText(m_texts.contestant, m_texts.contestantCut));
    m_juryPane->setPlainText(PaneText(m_texts.jury, m_texts.juryCut));
    m_markedLine = FirstDifferentLine(m_texts.contestant, m_texts.jury);
    MarkLine(m_contestantPane, m_markedLine);
    MarkLine(m_juryPane, m_markedLine);
}

// A background over the whole line, which leaves the text itself unchanged,
// and the line scrolled into view.
void SideBySideDialog::MarkLine(QTextEdit* pane, int line) {
    QList<QTextEdit::ExtraSelection> marks;
    // A block is one line of the text, however many rows it wraps to, so the number from
    // FirstDifferentLine fits. A pane whose document ends before that line has no such block and
    // gets no mark.
    const QTextBlock block = pane->document()->findBlockByNumber(line);
    if (line >= 0 && block.isValid()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.format.setBackground(kMarkColour);
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << mark;
        pane->setTextCursor(QTextCursor(block));
        pane->ensureCursorVisible();
    }
    // Reached with an empty list too, which removes the mark of an earlier fill.
    pane->setExtraSelections(marks);
}

}  // namespace ui
