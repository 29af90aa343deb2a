// The menu bar of a narrow window wraps into further rows, as a Windows menu
// bar does: every menu stays in sight and opens with a click, none is folded
// behind Qt's "»" button, and the report starts below the last row.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>
#include <QtTest>

#include "ui/report_view.h"
#include "ui/text_area.h"
#include "ui/wrapping_menu_bar.h"
#include "ui_fixture.h"

class MenuBarTest : public QObject {
    Q_OBJECT
  private slots:
    void everyMenuShowsAtAnyWidth_data();
    void everyMenuShowsAtAnyWidth();
    void aMenuOfTheSecondRowOpensWithAClick();
    void f10OpensTheFirstMenuOfAWrappedBar();
    void anOpenMenuGoesOnAcrossTheRows();
};

namespace {

// The bars that show the menus: the rows, or the bar itself when they fit.
QList<QMenuBar*> ShownBars(ui::MainWindow& frame) {
    auto* bar = qobject_cast<ui::WrappingMenuBar*>(frame.menuBar());
    if (bar == nullptr) return {frame.menuBar()};
    return bar->Rows().isEmpty() ? QList<QMenuBar*>{bar} : bar->Rows();
}

// The frame at a width, out of its maximized state, laid out.
std::unique_ptr<ui::MainWindow> FrameOfWidth(UiFixture& fx, int width) {
    auto frame = fx.MakeFrame();
    frame->setWindowState(Qt::WindowNoState);
    frame->resize(width, 300);
    QTest::qWait(20);
    return frame;
}

}  // namespace

void MenuBarTest::everyMenuShowsAtAnyWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("rows");
    QTest::newRow("wide: one row") << 600 << 1;
    QTest::newRow("narrow: two rows") << 230 << 2;
    QTest::newRow("narrower than two titles: a row each") << 110 << 4;
}

void MenuBarTest::everyMenuShowsAtAnyWidth() {
    QFETCH(int, width);
    QFETCH(int, rows);
    UiFixture fx;
    auto frame = FrameOfWidth(fx, width);
    QCOMPARE(frame->width(), width);
    const QList<QMenuBar*> bars = ShownBars(*frame);
    QCOMPARE(bars.size(), rows);
    QStringList shown;
    for (QMenuBar* bar : bars) {
        QVERIFY(bar->isVisible());
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            QVERIFY2(!button->isVisible(), "a menu folded behind the extension button");
        for (QAction* menu : bar->actions()) {
            const QRect item = bar->actionGeometry(menu);
            if (!item.isEmpty() && bar->rect().contains(item)) shown << menu->text();
        }
    }
    QCOMPARE(shown, (QStringList{"Файл", "Настройка", "Тестирование", "Помощь"}));
    const QRect last = bars.last()->geometry().translated(bars.last()->parentWidget()->pos());
    QVERIFY(frame->View()->geometry().top() >= last.bottom());
}

void MenuBarTest::aMenuOfTheSecondRowOpensWithAClick() {
    UiFixture fx;
    auto frame = FrameOfWidth(fx, 230);
    const QList<QMenuBar*> bars = ShownBars(*frame);
    QCOMPARE(bars.size(), 2);
    QAction* help = bars[1]->actions().last();
    QCOMPARE(help->text(), QStringLiteral("Помощь"));
    QTest::mouseClick(bars[1], Qt::LeftButton, {}, bars[1]->actionGeometry(help).center());
    QTRY_VERIFY(help->menu()->isVisible());
    help->menu()->close();
}

void MenuBarTest::f10OpensTheFirstMenuOfAWrappedBar() {
    UiFixture fx;
    auto frame = FrameOfWidth(fx, 230);
    ui::TextArea* area = frame->View()->TextControl();
    area->setFocus();
    QTest::keyClick(area, Qt::Key_F10);
    QMenu* file = frame->menuBar()->actions().first()->menu();
    QTRY_VERIFY(file->isVisible());
    file->close();
}

// Right past the end of a row opens the first menu of the next, Left comes
// back, and the mouse moved onto a title of the other row opens that menu.
void MenuBarTest::anOpenMenuGoesOnAcrossTheRows() {
    UiFixture fx;
    auto frame = FrameOfWidth(fx, 230);
    const QList<QMenuBar*> bars = ShownBars(*frame);
    QCOMPARE(bars.size(), 2);
    QCOMPARE(bars[0]->actions().last()->text(), QStringLiteral("Настройка"));
    QMenu* settings = bars[0]->actions().last()->menu();
    QMenu* testing = bars[1]->actions().first()->menu();
    QAction* help = bars[1]->actions().last();
    bars[0]->setActiveAction(bars[0]->actions().last());
    QTRY_VERIFY(settings->isVisible());
    QTest::keyClick(settings, Qt::Key_Right);
    QTRY_VERIFY(testing->isVisible());
    QVERIFY(!settings->isVisible());
    QTest::keyClick(testing, Qt::Key_Left);
    QTRY_VERIFY(settings->isVisible());
    QVERIFY(!testing->isVisible());
    const QPoint onHelp = bars[1]->mapToGlobal(bars[1]->actionGeometry(help).center());
    QMouseEvent move(QEvent::MouseMove, settings->mapFromGlobal(onHelp), onHelp, Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(settings, &move);
    QTRY_VERIFY(help->menu()->isVisible());
    QVERIFY(!settings->isVisible());
    help->menu()->close();
}

QTEST_MAIN(MenuBarTest)
#include "menu_bar_test.moc"
