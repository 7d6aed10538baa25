// The modes of files made for the user (exports, PDFs, workbooks): what the user's umask allows
// of 0666, as any program of the desktop gives a new file, so that a colleague on the same PC or
// share can open them.
#pragma once

#include <sys/types.h>

namespace zl {

// 0666 less the process's file creation mask.
mode_t UserFileMode();

// Gives an open file the user's file modes (a temporary file is made 0600); false on failure.
bool GiveUserFileModes(int fd);

}  // namespace zl
