/*
 * Splits the bar's visible actions into rows by width and, when they need more than one, covers
 * the bar with child menu bars that share the same QAction objects. A resize lays the rows out at
 * once, a change of actions does so from the event loop, and the reported height follows the same
 * split. Each menu added is watched by an event filter, so that keys and mouse moves reaching an
 * open popup can open a menu in another row.
 */
#include "ui/wrapping_menu_bar.h"

#include <QActionEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace ui {

WrappingMenuBar::WrappingMenuBar(QWidget* parent) : QMenuBar(parent) {
    // A native bar would be drawn by the platform outside this widget, where no row could cover
    // it.
    setNativeMenuBar(false);
    QSizePolicy policy = sizePolicy();
    // Tells layouts that the height depends on the width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// An item as wide as Qt lays it out in this bar, which holds every menu.
int WrappingMenuBar::ItemWidth(QAction* action) const { return actionGeometry(action).width(); }

// A row holds the menus that Qt's bar would show whole in it: from the
// margin of the first item, each item and the spacing after it, up to the
// same margin at the right.
QList<QList<QAction*>> WrappingMenuBar::RowsFor(int width) const {
    const int spacing = style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);
    // Starting with one empty row keeps last() valid, and a bar without visible actions still
    // counts as one row.
    QList<QList<QAction*>> rows(1);
    int margin = -1;
    int x = 0;
    for (QAction* action : actions()) {
        if (!action->isVisible()) continue;
        if (margin < 0) x = margin = std::max(0, actionGeometry(action).x());
        const int item = ItemWidth(action);
        // With width 200, margin 4, spacing 0 and items of 80, the first two end at 84 and 164,
        // within 196; the third would end at 244 and starts a new row. An item wider than the bar
        // still gets a row, because an empty row takes whatever comes.
        if (!rows.last().isEmpty() && x + item > width - margin) {
            rows.append(QList<QAction*>());
            x = margin;
        }
        rows.last().append(action);
        x += item + spacing;
    }
    return rows;
}

// At the greatest widget width nothing wraps, so Qt's answer is the height of a single row.
int WrappingMenuBar::RowHeight() const { return QMenuBar::heightForWidth(QWIDGETSIZE_MAX); }

int WrappingMenuBar::heightForWidth(int width) const {
    const qsizetype rows = RowsFor(width).size();
    if (rows <= 1) return QMenuBar::heightForWidth(width);
    return static_cast<int>(rows) * RowHeight();
}

void WrappingMenuBar::resizeEvent(QResizeEvent* event) {
    QMenuBar::resizeEvent(event);
    LayOutRows();
}

// A menu added or taken away changes the rows, and perhaps their number.
void WrappingMenuBar::actionEvent(QActionEvent* event) {
    QMenuBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded && event->action()->menu() != nullptr)
        event->action()->menu()->installEventFilter(this);
    updateGeometry();
    // Waits for the event loop, so menus added in one go are all present when the rows are made.
    QTimer::singleShot(0, this, &WrappingMenuBar::LayOutRows);
}

void WrappingMenuBar::LayOutRows() {
    const QList<QList<QAction*>> rows = RowsFor(width());
    // All rows are hidden first, so a wider window leaves no stale row over the bar.
    for (QMenuBar* row : m_shownRows) row->hide();
    m_shownRows.clear();
    if (rows.size() <= 1) return;
    const int height = RowHeight();
    for (qsizetype k = 0; k < rows.size(); ++k) {
        if (k == m_rowBars.size()) {
            auto* row = new QMenuBar(this);
            row->setNativeMenuBar(false);
            row->setObjectName(QStringLiteral("menuRow%1").arg(k + 1));
            m_rowBars.append(row);
        }
        QMenuBar* row = m_rowBars[k];
        // An unchanged row is not refilled, which keeps its state through a resize.
        if (row->actions() != rows[k]) {
            row->clear();
            row->addActions(rows[k]);
        }
        row->setGeometry(0, static_cast<int>(k) * height, width(), height);
        row->show();
        row->raise();
        m_shownRows.append(row);
    }
}

// Sets place only when a row is returned; it indexes actions(), not the row.
QMenuBar* WrappingMenuBar::OpenRow(qsizetype& place) const {
    for (QMenuBar* row : m_shownRows) {
        QAction* open = row->activeAction();
        if (open != nullptr && open->menu() != nullptr && open->menu()->isVisible()) {
            place = actions().indexOf(open);
            return row;
        }
    }
    return nullptr;
}

void WrappingMenuBar::OpenMenuOf(QAction* menu) {
    for (QMenuBar* row : m_shownRows) {
        if (!row->actions().contains(menu)) continue;
        // The row bars know nothing of each other, so the menu open in another row is closed here
        // before the new one opens.
        for (QMenuBar* other : m_shownRows)
            if (other != row && other->activeAction() != nullptr) {
                if (QMenu* open = other->activeAction()->menu()) open->hide();
                other->setActiveAction(nullptr);
            }
        row->setActiveAction(menu);
        return;
    }
}

bool WrappingMenuBar::eventFilter(QObject* watched, QEvent* event) {
    qsizetype place = -1;
    QMenuBar* row = m_shownRows.isEmpty() ? nullptr : OpenRow(place);
    if (row == nullptr || place < 0) return QMenuBar::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QList<QAction*>& inRow = row->actions();
        QAction* open = actions().at(place);
        const bool pastEnd = key == Qt::Key_Right && open == inRow.last();
        const bool pastStart = key == Qt::Key_Left && open == inRow.first();
        if (pastEnd || pastStart) {
            const qsizetype count = actions().size();
            // The modulo joins both ends: with 8 menus, Left at place 0 gives (0 + 7) % 8 = 7, and
            // Right at place 7 gives 0.
            OpenMenuOf(actions().at((place + (pastEnd ? 1 : count - 1)) % count));
            return true;
        }
    } else if (event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        for (QMenuBar* other : m_shownRows) {
            // Moves over the row with the open menu are left to Qt. Over another row the event is
            // consumed even between titles, and the open menu stays.
            if (other == row || !other->rect().contains(other->mapFromGlobal(at))) continue;
            QAction* title = other->actionAt(other->mapFromGlobal(at));
            if (title != nullptr) OpenMenuOf(title);
            return true;
        }
    }
    return QMenuBar::eventFilter(watched, event);
}

void WrappingMenuBar::OpenFirstMenu() {
    QMenuBar* bar = m_shownRows.isEmpty() ? this : m_shownRows.first();
    const QList<QAction*> menus = bar->actions();
    if (!menus.isEmpty()) bar->setActiveAction(menus.first());
}

}  // namespace ui
