// Windows takes the request through IMM32: the open status of the focused window's input
// context, which the user switches back with the usual key.
#include "ui/os/InputMethodSwitch.h"

#include <windows.h>
// after windows.h, whose types it uses
#include <imm.h>

#include <QGuiApplication>
#include <QWindow>

namespace zl {

void SwitchDesktopInputMethod(bool on) {
    QWindow* window = QGuiApplication::focusWindow();
    if (!window) return;
    const HWND hwnd = reinterpret_cast<HWND>(window->winId());
    if (const HIMC context = ::ImmGetContext(hwnd)) {
        ::ImmSetOpenStatus(context, on ? TRUE : FALSE);
        ::ImmReleaseContext(hwnd, context);
    }
}

}  // namespace zl
