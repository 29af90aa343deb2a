// The frame's menu bar. When the window is too narrow for its menus in one
// row, it wraps them into further rows, as a Windows menu bar does, and
// every menu stays in sight; Qt's own bar would fold the last ones behind a
// "»" button. The bar keeps all the menus as its actions; each row shown is
// a bar of its own over it, holding the menus of that row.
#pragma once

#include <QList>
#include <QMenuBar>

namespace ui {

class WrappingMenuBar : public QMenuBar {
    Q_OBJECT
  public:
    explicit WrappingMenuBar(QWidget* parent = nullptr);

    int heightForWidth(int width) const override;
    // The rows shown, top to bottom; none while the menus fit in one.
    const QList<QMenuBar*>& Rows() const { return m_shownRows; }
    // Opens the first menu, in whichever row it is.
    void OpenFirstMenu();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    // An open menu goes on across the rows, as in one bar: Left and Right
    // past a row's end open the next row's menu, and the mouse moved onto a
    // title of another row opens that one.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The menus of each row at that width, in order.
    QList<QList<QAction*>> RowsFor(int width) const;
    int ItemWidth(QAction* action) const;
    int RowHeight() const;
    void LayOutRows();
    // The row whose menu is open, and that menu's place in the order of all.
    QMenuBar* OpenRow(qsizetype& place) const;
    void OpenMenuOf(QAction* menu);

    QList<QMenuBar*> m_rowBars;    // made as needed, kept
    QList<QMenuBar*> m_shownRows;  // those in use
};

}  // namespace ui
