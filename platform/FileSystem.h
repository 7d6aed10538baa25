// File access for the whole program: paths from and to program text, whole-file reads, and
// atomic replacement of a file. The system's part is in posix/FileSystem.cpp and
// windows/FileSystem.cpp.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"

namespace zl {

std::filesystem::path PathFromText(std::u16string_view text);
std::u16string PathText(const std::filesystem::path& path);

// The path as the C runtime's narrow functions (open, fopen) take it: its bytes on POSIX, the
// ANSI code page on Windows; empty when a character has no place in that code page.
std::string CRuntimePath(const std::filesystem::path& path);

// The whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// The file a path stands for: symbolic links followed to their last target, which need not
// exist yet.
std::filesystem::path LinkTarget(const std::filesystem::path& path);

// Writes bytes into a temporary file in the same folder, flushes it to disk and renames it over
// `path`. A symbolic link is followed: its target is replaced and the link stays. The new file
// keeps the old one's permissions and group; a new one gets NewFileMode. When
// `keepOldAs` is given, the old file is first kept under that name (a hard link, or a copy;
// a folder standing in its place is moved there), once the new one is complete. On any failure the
// old file stays as it was and false is returned; a failure to flush the folder after the rename
// also returns false. `beforeRename`, when given, is asked right before the rename; false stops
// the replacement as a failure would.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const std::filesystem::path& keepOldAs = {},
                           const std::function<bool()>& beforeRename = {});

// The permissions of a file this program creates: 0666 less the umask, so that a shared folder
// whose users' umask lets them share files keeps them usable by all of them. (On Windows a new
// file takes its folder's permissions; this is 0666 there.)
unsigned NewFileMode();

// Creates an empty temporary file for `target` in its folder, named as IsTempFileName expects,
// with the permissions of NewFileMode; false when it cannot.
bool CreateTempFile(const std::filesystem::path& target, std::filesystem::path& temp);
// The temporary file name for `target` with "XXXXXX" in place of the six letters or digits.
std::filesystem::path TempFilePattern(const std::filesystem::path& target);
// Moves a complete file over `target`, replacing it, through to the disk; false when it cannot.
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& target);
// Moves a complete file to a name that must not exist yet, through to the disk: Taken when a
// file has that name, which stays as it is.
enum class MoveResult { Moved, Taken, Failed };
MoveResult MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to);
// Flush a file's content, or a folder's entries after a rename or link, to disk.
bool SyncFile(const std::filesystem::path& path);
bool SyncFolder(const std::filesystem::path& folder);

// The temporary files of ReplaceFileAtomically and CreateTempFile: "." + the file's name +
// ".zorvel-" + six letters or digits.
bool IsTempFileName(std::string_view name);
// Removes the temporary files (regular files only) in a folder that were last written before
// `before`: what a crash during a save left behind. With `of`, only those of that file name.
void RemoveStaleTempFiles(const std::filesystem::path& folder,
                          std::filesystem::file_time_type before, std::string_view of = {});

// Whether a folder lies on a file system that may serve another computer's changes late: a
// user-space (FUSE) mount, which keeps file sizes and pages in caches of its own.
bool OnCachingFileSystem(const std::filesystem::path& folder);
// Makes such a file system fetch a file's size and times anew from where the file lies, by
// setting its modes to what they are (the mount forgets what it kept of a file it changes);
// false when that is not allowed (the file is another user's) or the file is missing.
bool RefreshCachedAttributes(const std::filesystem::path& file);

// Appends bytes to a file (creating it); false on failure.
bool AppendToFile(const std::filesystem::path& path, std::string_view bytes);

// Last modification time as local time; nullopt when the file does not exist.
std::optional<DateTime> FileModifiedLocal(const std::filesystem::path& path);

bool FolderExists(const std::filesystem::path& path);
// Creates one level of folder; false when it cannot.
bool CreateOneFolder(const std::filesystem::path& path);

}  // namespace zl
