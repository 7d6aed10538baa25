// The input method on Qt: a field opens or closes the desktop's input method when it gets the
// focus. A closed field still takes input-method text, so that the user can open it with the
// usual key and type Japanese there too.
#pragma once

#include <QObject>
#include <map>

#include "platform/Services.h"

namespace zl {

class QtMainWindow;

class QtInputMethod : public QObject, public InputMethod {
public:
    explicit QtInputMethod(QtMainWindow* window);
    void SetOpen(int id, bool open) override;

protected:
    // Switches the input method again when the window becomes active with the focus in a field.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Switches the input method on or off as the field that has the focus of the active window
    // wants it; with `closeToo` false, only on.
    void SwitchForFocus(bool closeToo);

    QtMainWindow* window_;
    // Whether the input method is open in a field, by the widget that takes the field's focus;
    // these are the widgets this object filters.
    std::map<const QObject*, bool> fields_;
    bool firstActivation_ = true;  // the window has not been active yet
    bool typed_ = false;           // a key was typed into a field
};

}  // namespace zl
