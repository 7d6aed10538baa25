// Switching the input method on under Windows: the window's IMM32 context is opened. A closed
// field needs nothing here: Qt takes the context from a widget that refuses input-method input.
#include <windows.h>
// after windows.h, whose types it uses
#include <imm.h>

#include <QWidget>

#include "ui/QtInputMethod.h"

namespace zl {

void SwitchInputMethodOn(QWidget* window) {
    if (!window) return;
    const HWND hwnd = reinterpret_cast<HWND>(window->window()->winId());
    if (const HIMC context = ::ImmGetContext(hwnd)) {
        ::ImmSetOpenStatus(context, TRUE);
        ::ImmReleaseContext(hwnd, context);
    }
}

}  // namespace zl
