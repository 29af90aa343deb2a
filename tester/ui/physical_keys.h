// Accelerators go by the key, whatever the keyboard layout, as a Windows
// accelerator table's virtual keys do: the key that carries D on a Latin
// layout is Ctrl+D also when the layout in use (a Russian one, alone) gives
// it the letter В. The letter keys are known by their X keycodes, which are
// the same in the evdev and the older XFree86 keycode sets.
#pragma once

#include <QKeyCombination>

class QKeyEvent;

namespace ui {

// The Latin letter of the key with that native scan code (an X keycode),
// Qt::Key_unknown for a key that carries no letter.
Qt::Key LatinLetterOfKey(quint32 nativeScanCode);

// What a key event is as an accelerator: its own key and modifiers; for a
// letter key that the layout gives a letter other than a Latin one, the
// key's Latin letter with those modifiers.
QKeyCombination AcceleratorKeys(const QKeyEvent& event);

}  // namespace ui
