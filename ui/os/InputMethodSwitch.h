// Switching the desktop's input method on (Japanese input) or off (direct input) for the field
// that has the focus. The field keeps taking input-method text either way: the user may switch
// it with the usual key. One implementation per system (ui/os/linux/, and its twin for Windows,
// where the input context's open status is set).
#pragma once

namespace zl {

// Asks the input method of the focused window to switch on or off. Does nothing where no input
// method that takes such a request runs.
void SwitchDesktopInputMethod(bool on);

}  // namespace zl
