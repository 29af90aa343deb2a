#include "ui/run_watch.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace ui {

namespace {

// The X keysym of Break, which Ctrl gives the Pause key.
constexpr quint32 kBreakKeysym = 0xFF6B;

}  // namespace

bool RunWatch::StopRequested() {
    if (m_sinceLook.isValid() && m_sinceLook.elapsed() < kLookMs) return false;
    m_stop = false;
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(this);
    m_sinceLook.start();
    return m_stop;
}

bool RunWatch::IsStopKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Escape) return true;
    if (!(key.modifiers() & Qt::ControlModifier)) return false;
    return key.key() == Qt::Key_Pause || key.key() == Qt::Key_Cancel ||
           key.nativeVirtualKey() == kBreakKeysym;
}

bool RunWatch::IsUserInput(const QEvent& event) {
    if (event.isInputEvent()) return true;  // keys, mouse, wheel, touch, context menu
    switch (event.type()) {
        case QEvent::Shortcut:
        case QEvent::Close:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// The wheel over the area (without Ctrl, which would zoom), as the viewport
// gets it and hands it to the scroll bar, and the mouse on the scroll bar:
// they move the report and nothing else.
bool RunWatch::IsHandScroll(const QObject* watched, const QEvent& event) const {
    if (m_area == nullptr) return false;
    const QObject* bar = m_area->verticalScrollBar();
    switch (event.type()) {
        case QEvent::Wheel:
            return (watched == m_area->viewport() || watched == bar) &&
                   !(static_cast<const QWheelEvent&>(event).modifiers() & Qt::ControlModifier);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
            return watched == bar;
        default:
            return false;
    }
}

// A stop key is seen as the shortcut check offers it or as it is pressed;
// but for a scroll of the report, whatever the user did is dropped.
bool RunWatch::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (key && IsStopKey(*static_cast<QKeyEvent*>(event))) m_stop = true;
    return IsUserInput(*event) && !IsHandScroll(watched, *event);
}

}  // namespace ui
