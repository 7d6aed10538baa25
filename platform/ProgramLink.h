// Links that would start a program: a roster passed from hand to hand must never run one on the
// PC of whoever clicks its links. The test looks at the name alone (the extensions the Windows
// and Linux desktops run or install) and, for a file on this PC, at its execute bits.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zl {

// Web addresses ("http://", "https://") and mail texts ("mailto:") are opened by the browser and
// the mailer; every other target is a file (a "file:" URL or a path).
bool IsWebOrMailTarget(std::u16string_view target);

// The file a file target names: a "file:" URL with its "%XX" escapes decoded, or the path as it
// is. Nothing for web and mail targets. A "#" or "?" and what follows are not part of the file.
std::optional<std::filesystem::path> TargetFile(std::u16string_view target);

// Whether a file name ends in an extension of programs, scripts, installers or shortcuts (any
// case; trailing dots and spaces, which Windows ignores, and a stream after ":" do not hide it).
bool IsProgramName(std::u16string_view fileName);

// A regular file (links followed) with an execute bit; on Windows, where the name alone makes a
// program, never (posix/ProgramLink.cpp, windows/ProgramLink.cpp).
bool IsExecutableFile(const std::filesystem::path& path);

// The name of the program a target would start, for the message that refuses it: the file's
// name when a file target names a program or is an executable file; nothing otherwise.
std::optional<std::u16string> ProgramOfTarget(std::u16string_view target);

}  // namespace zl
