/*
 * Turns a key event into the combination that accelerators are compared with. A Latin letter, or
 * an event on a platform whose scan codes are not X keycodes, keeps its own key. Otherwise the
 * scan code is looked up in a table of letter rows, and a miss falls back to the event's key.
 */
#include "ui/physical_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <iterator>

namespace ui {

namespace {

// The rows of letter keys from their first keycode on.
struct KeyRow {
    quint32 first;
    const char* letters;
};

constexpr KeyRow kRows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

// X keycodes reach the window on the X11 and Wayland platforms.
bool ScanCodesAreKeycodes() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

bool IsLatinLetter(int key) { return key >= Qt::Key_A && key <= Qt::Key_Z; }

}  // namespace

Qt::Key LatinLetterOfKey(quint32 nativeScanCode) {
    for (const KeyRow& row : kRows) {
        // Keycode 40 falls in the row from 38 at offset 2, which is D; keycode 47, one past L,
        // matches no row.
        const quint32 count = static_cast<quint32>(std::char_traits<char>::length(row.letters));
        if (nativeScanCode >= row.first && nativeScanCode < row.first + count)
            return static_cast<Qt::Key>(Qt::Key_A +
                                        (row.letters[nativeScanCode - row.first] - 'A'));
    }
    return Qt::Key_unknown;
}

QKeyCombination AcceleratorKeys(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const Qt::Key own = static_cast<Qt::Key>(event.key());
    if (IsLatinLetter(own) || !ScanCodesAreKeycodes()) return QKeyCombination(modifiers, own);
    const Qt::Key letter = LatinLetterOfKey(event.nativeScanCode());
    return QKeyCombination(modifiers, letter != Qt::Key_unknown ? letter : own);
}

}  // namespace ui
