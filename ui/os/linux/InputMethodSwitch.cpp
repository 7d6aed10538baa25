// Fcitx 5 takes the request on the session bus: its controller activates or deactivates the
// input method of the focused input context, which the user switches back with the trigger key.
// The call never starts Fcitx 5 where another input method (IBus) is in use, and no answer is
// awaited: without Fcitx 5 it simply fails.
#include "ui/os/InputMethodSwitch.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace zl {

void SwitchDesktopInputMethod(bool on) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
        QStringLiteral("org.fcitx.Fcitx.Controller1"),
        on ? QStringLiteral("Activate") : QStringLiteral("Deactivate"));
    call.setAutoStartService(false);
    bus.send(call);
}

}  // namespace zl
