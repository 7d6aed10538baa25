// The input method on Qt: closing it makes a field refuse input-method input, which every input
// method honours; opening it lets the field take input-method input again and switches the
// input method on (Fcitx 5 on Linux, IMM32 on Windows).
#pragma once

#include <QObject>
#include <map>

#include "platform/Services.h"

class QWidget;

namespace zl {

class QtMainWindow;

class QtInputMethod : public QObject, public InputMethod {
public:
    explicit QtInputMethod(QtMainWindow* window);
    void SetOpen(int id, bool open) override;

protected:
    // Answers "input method enabled" with false for a closed field; switches the input method
    // on again when the window becomes active with the focus in an open field.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Switches the input method on if the focus is still in an open field of the active window.
    void ActivateIfOpen();

    QtMainWindow* window_;
    // Whether the input method is open in a field, by the widget that takes the field's focus;
    // these are the widgets this object filters.
    std::map<const QObject*, bool> fields_;
    bool firstActivation_ = true;  // the window has not been active yet
    bool typed_ = false;           // a key was typed into a field
};

// Switches the system's input method on for the window's focused field: ui/os/linux/ asks a
// running Fcitx 5 over D-Bus, ui/os/windows/ opens the window's IMM32 context.
void SwitchInputMethodOn(QWidget* window);

}  // namespace zl
