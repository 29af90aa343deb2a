// The report's area for the scrolling tests: two hundred numbered lines in an
// area that shows ten and a half of them, and what its top line is.
#pragma once

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>
#include <memory>

#include "ui/text_area.h"

struct TopLine {
    QString text;  // the text of the line at the top
    int top = 0;   // its top, in the area's pixels: 0 or more when it shows whole
};

inline TopLine TopLineOf(ui::TextArea& area) {
    // At a line's very top the point belongs to the end of the line above.
    QTextCursor top = area.cursorForPosition(QPoint(0, 1));
    top.movePosition(QTextCursor::StartOfLine);
    return {top.block().text(), area.cursorRect(top).top()};
}

inline int ShownLineHeight(ui::TextArea& area) {
    QTextCursor first(area.document());
    QTextCursor second = first;
    second.movePosition(QTextCursor::NextBlock);
    return area.cursorRect(second).top() - area.cursorRect(first).top();
}

// Lines "line 0" to "line 199"; the area shows ten whole lines and half of
// the eleventh.
inline std::unique_ptr<ui::TextArea> NumberedArea() {
    auto area = std::make_unique<ui::TextArea>();
    QString text;
    for (int k = 0; k < 200; ++k) text += QStringLiteral("line %1\n").arg(k);
    area->ReplaceText(text);
    area->resize(300, 200);
    area->show();
    const int chrome = area->height() - area->viewport()->height();
    area->resize(300, chrome + ShownLineHeight(*area) * 21 / 2);
    return area;
}
