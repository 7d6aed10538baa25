// The desktop's own opener: which program opens a file, and handing a target to it. One
// implementation per system (ui/os/linux/, and its twin for Windows), one interface.
#pragma once

#include <QString>
#include <QUrl>

#include "platform/Services.h"

namespace zl {

// Whether the desktop names a default program for the type of a local file; true when the
// desktop cannot tell, so that the opener itself decides.
bool HasDefaultProgram(const QString& file);

// Hands a web address, mail text or file URL to the desktop's opener and reports whether it
// took it: a program started, or the opener found none or failed.
OpenResult OpenWithDesktop(const QUrl& url);

}  // namespace zl
