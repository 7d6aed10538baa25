#include "ui/QtInputMethod.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QTimer>
#include <QWidget>

#include "ui/MainWindow.h"
#include "ui/os/InputMethodSwitch.h"

namespace zl {

namespace {

// Offscreen and minimal platforms have no input method to switch on.
bool HasInputMethod() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

QtInputMethod::QtInputMethod(QtMainWindow* window) : window_(window) {
    if (window_) window_->installEventFilter(this);
}

void QtInputMethod::SetOpen(int id, bool open) {
    QWidget* w = window_ ? window_->Widget(id) : nullptr;
    if (!w) return;
    // The query goes to the widget that really holds the focus: an edit inside a date picker.
    while (QWidget* proxy = w->focusProxy()) w = proxy;
    if (fields_.insert_or_assign(w, open).second) {
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, [this](QObject* o) { fields_.erase(o); });
    }

    // The call is made once the focus change has reached the input method, so that it applies
    // to this field; in an inactive window (a message box open over it) it waits for the window
    // to become active again.
    if (HasInputMethod())
        QMetaObject::invokeMethod(
            this, [this] { SwitchForFocus(true); }, Qt::QueuedConnection);
}

void QtInputMethod::SwitchForFocus(bool closeToo) {
    if (!window_ || !window_->isActiveWindow()) return;
    const auto it = fields_.find(QGuiApplication::focusObject());
    if (it != fields_.end() && (it->second || closeToo)) SwitchDesktopInputMethod(it->second);
}

bool QtInputMethod::eventFilter(QObject* o, QEvent* e) {
    if (o == window_ && e->type() == QEvent::WindowActivate && HasInputMethod()) {
        // The field had the focus before the window was shown, or got it while another window
        // (a message box) was active: the input method is switched now; back from a message
        // box, a closed field keeps what the user chose there. At the first
        // activation the window's input-method connection is still being made, and a call
        // made before it exists would reach the window that was active before; so the call
        // waits a moment, and is repeated as long as nothing has been typed.
        if (std::exchange(firstActivation_, false)) {
            for (int ms : {400, 1200, 3000})
                QTimer::singleShot(ms, this, [this] {
                    if (!typed_) SwitchForFocus(true);
                });
        } else {
            QMetaObject::invokeMethod(
                this, [this] { SwitchForFocus(false); }, Qt::QueuedConnection);
        }
        return false;
    }
    if (e->type() == QEvent::KeyPress && fields_.count(o)) typed_ = true;
    return false;
}

}  // namespace zl
