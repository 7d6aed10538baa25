// Switching the input method on under Linux: Fcitx 5's controller over the session bus.
#include <QDBusConnection>
#include <QDBusMessage>

#include "ui/QtInputMethod.h"

namespace zl {

// Asks a running Fcitx 5 to switch its input method on for the focused window, without
// starting Fcitx 5 where another input method (IBus) is in use. Does nothing without a session
// bus.
void SwitchInputMethodOn(QWidget*) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
        QStringLiteral("org.fcitx.Fcitx.Controller1"), QStringLiteral("Activate"));
    call.setAutoStartService(false);
    bus.send(call);  // no answer awaited: without Fcitx 5 the call simply fails
}

}  // namespace zl
