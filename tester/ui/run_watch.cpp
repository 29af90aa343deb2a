#include "ui/run_watch.h"

#include <QCoreApplication>
#include <QKeyEvent>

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

// A stop key is seen as the shortcut check offers it or as it is pressed;
// whatever the user did is dropped.
bool RunWatch::eventFilter(QObject*, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (key && IsStopKey(*static_cast<QKeyEvent*>(event))) m_stop = true;
    return IsUserInput(*event);
}

}  // namespace ui
