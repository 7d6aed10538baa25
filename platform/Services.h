// The outside world other than the window's controls: message boxes, the save dialog, the
// clock, the machine, the input method, the clipboard, the shell, the pause, the spreadsheet
// and the PDF printer.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Controls.h"
#include "platform/DateTime.h"
#include "platform/PdfPrinter.h"
#include "platform/Spreadsheet.h"

namespace zl {

enum class BoxIcon { Information, Exclamation, Warning, Error };
enum class BoxButtons { Ok, OkCancel, YesNoCancel, YesNo };
enum class BoxAnswer { Ok, Cancel, Yes, No };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // "\n" and "\r" in the text both start a new line.
    virtual BoxAnswer Show(std::u16string_view text, BoxIcon icon, BoxButtons buttons) = 0;
};

// Shows a box with the icon the program uses when none is named: exclamation.
inline BoxAnswer ShowMessage(MessageBoxes& boxes, std::u16string_view text,
                             BoxButtons buttons = BoxButtons::Ok,
                             BoxIcon icon = BoxIcon::Exclamation) {
    return boxes.Show(text, icon, buttons);
}

// One choice of the dialog's file-type list: its name and its patterns ("*.csv", "*.*").
struct FileFilter {
    std::u16string name;
    std::u16string patterns;
    // The file name proposed while this type is chosen, unless the user typed one of their own;
    // empty: the request's `defaultName`.
    std::u16string defaultName = {};
};

struct SaveRequest {
    std::u16string title;
    std::u16string defaultName;       // proposed file name
    std::u16string filter;            // e.g. u"CSV (*.csv)"; used when `filters` is empty
    std::u16string defaultExt;        // e.g. u"csv"; added to a chosen name that has no extension
    std::vector<FileFilter> filters;  // in the order shown; the first is selected
    bool confirmOverwrite = true;     // ask before an existing file is chosen
};

// The chosen full path and the file type chosen with it (its position in `filters`).
struct SaveChoice {
    std::u16string path;
    int filter = 0;
};

class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    // The chosen full path, or nullopt when the user cancelled.
    virtual std::optional<std::u16string> AskSavePath(const SaveRequest& request) = 0;
    // The chosen path with its file type, or nullopt when the user cancelled. A dialog that
    // offers no choice of type answers the first.
    virtual std::optional<SaveChoice> AskSave(const SaveRequest& request) {
        std::optional<std::u16string> path = AskSavePath(request);
        if (!path) return std::nullopt;
        return SaveChoice{std::move(*path), 0};
    }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() = 0;  // local date and time, whole seconds
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual std::u16string ExecutablePath() = 0;  // full path of the running program
    virtual std::u16string ComputerName() = 0;    // at most 15 characters
};

class InputMethod {
public:
    virtual ~InputMethod() = default;
    // Opens (Japanese input) or closes (direct input) the input method for a control.
    virtual void SetOpen(int id, bool open) = 0;
};

// The clipboard, step by step as the system's clipboard calls go: open it, empty it, hand it
// text or take its text, close it. Its text is code page 932 bytes; the desktop's clipboard
// may hold Unicode text, converted on the way in and out.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Whether text is on the clipboard; asked without opening it.
    virtual bool HasText() = 0;
    virtual bool Open() = 0;
    virtual bool Empty() = 0;
    // Hands text to the opened clipboard: 0 on success, else the platform's error code.
    virtual int SetText(std::string_view bytes) = 0;
    virtual std::optional<std::string> GetText() = 0;  // nullopt: no text data
    virtual void Close() = 0;
};

// What became of a target handed to the desktop.
enum class OpenResult {
    Opened,     // a program took it
    NoProgram,  // the desktop has no program for this kind of file
    Failed,     // the program could not be started, or the file is missing
    Refused     // an executable file: programs are never started
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a web address, mailto text or file with its default program, after asking whether
    // there is one. An executable file is refused.
    virtual OpenResult Open(std::u16string_view target) = 0;
};

// A pause of the program, during which the window does not respond.
class Pause {
public:
    virtual ~Pause() = default;
    virtual void Wait(int milliseconds) = 0;
};

// The lock that keeps a second copy of the program off a program folder's roster.
// OpenInOffice: an office program (LibreOffice) has the data file open and its lock file
// beside it.
enum class LockResult { Taken, HeldElsewhere, Failed, OpenInOffice };
class FolderLock {
public:
    virtual ~FolderLock() = default;
    // Takes the lock in a folder for as long as the object lives. A lock left by a copy that
    // ended without releasing it (a crash, a kill) counts as free.
    virtual LockResult TryLock(const std::filesystem::path& folder) = 0;
};

// The screens of the desktop: each one's whole area and the part of it that windows may use
// (without panels and task bars), the primary screen first.
struct ScreenArea {
    ScreenRect full, available;
};
class Screens {
public:
    virtual ~Screens() = default;
    virtual std::vector<ScreenArea> Areas() = 0;
};

// The lock that lets one window at a time write a data file, whichever program folder and
// whichever machine it runs from. It lives beside the file that the data file's link leads to.
class DataFileLock {
public:
    virtual ~DataFileLock() = default;
    // Tries once to take the lock of a data file and, when taken, leaves this window's computer
    // name, user, process id and time in the lock files. `said` tells more: HeldElsewhere, the
    // holder as it wrote itself there; OpenInOffice, the person the office program names;
    // Failed, the lock file's path, a line end and why it cannot be used; Taken, empty, or
    // what a lock left behind said and why it was taken over (its process ended, or it is too
    // old to be a save's). A lock whose holder ended in any way is free.
    virtual LockResult TryLock(const std::filesystem::path& dataFile, std::u16string_view computer,
                               std::u16string& said) = 0;
    virtual void Unlock() = 0;
};

// Watches a data file for changes by other windows. `check` is called on the window's thread
// when the file (its link's target) may have changed, every 2 seconds, and when the window
// becomes active; `thorough` asks for a look at the bytes, not only at size and times.
class FileWatch {
public:
    virtual ~FileWatch() = default;
    virtual void Start(const std::filesystem::path& dataFile,
                       std::function<void(bool thorough)> check) = 0;
};

// The wait cursor, shown while the window waits for the data file's lock.
class WaitCursor {
public:
    virtual ~WaitCursor() = default;
    virtual void Show(bool on) = 0;
};

// The open-file dialog: the chosen full path, or nullopt when the user cancelled.
struct OpenRequest {
    std::u16string title;
    std::vector<FileFilter> filters;  // in the order shown; the first is selected
};
class OpenDialog {
public:
    virtual ~OpenDialog() = default;
    virtual std::optional<std::u16string> AskOpenPath(const OpenRequest& request) = 0;
};

// What the import's mapping dialog shows: the first rows of the file and, per column, the
// field guessed for it (1 to 22 as RosterField counts them, 0 for "取り込まない"), once for a
// first row that is a header and once for one that is not.
struct ImportPreview {
    std::u16string fileName;
    std::vector<std::vector<std::u16string>> rows;
    std::size_t columns = 0;
    bool header = false;  // the guess
    std::vector<int> withHeader, withoutHeader;
    std::vector<std::u16string> fieldNames;  // by field, "取り込まない" first
};
// The user's answer: whether the first row is a header, the field of each column, and whether
// rows that duplicate an entry are imported anyway.
struct ImportChoice {
    bool header = false;
    std::vector<int> fields;
    bool keepDuplicates = false;
};
struct ImportCounts {
    int added = 0, duplicates = 0, problems = 0;
};
class ImportDialogs {
public:
    virtual ~ImportDialogs() = default;
    // Nullopt when the user cancelled.
    virtual std::optional<ImportChoice> AskMapping(const ImportPreview& preview) = 0;
    // Shows what the import did; true when the user asks to save the rows left out (offered
    // only when there are some).
    virtual bool ShowSummary(const ImportCounts& counts, bool offerLeftOut) = 0;
};

// A progress window with a cancel button for long work on the window's thread; the window keeps
// answering while it is shown.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void Begin(std::u16string_view text, int total) = 0;
    // False once the user cancelled.
    virtual bool Step(int done) = 0;
    virtual void End() = 0;
};

// Inflates a deflated (RFC 1951) stream of a zip container into `size` bytes; nullopt when the
// stream is damaged or its size differs.
class Inflater {
public:
    virtual ~Inflater() = default;
    virtual std::optional<std::string> Inflate(std::string_view deflated, std::size_t size) = 0;
};

// Everything outside the program that the main window's logic uses.
struct Platform {
    Controls* controls = nullptr;
    MessageBoxes* boxes = nullptr;
    SaveDialog* saveDialog = nullptr;
    Clock* clock = nullptr;
    SystemInfo* system = nullptr;
    InputMethod* inputMethod = nullptr;
    Clipboard* clipboard = nullptr;
    Shell* shell = nullptr;
    Pause* pause = nullptr;
    Spreadsheet* spreadsheet = nullptr;
    FolderLock* folderLock = nullptr;
    PdfPrinter* printer = nullptr;
    DataFileLock* dataFileLock = nullptr;
    FileWatch* fileWatch = nullptr;
    WaitCursor* waitCursor = nullptr;
    OpenDialog* openDialog = nullptr;
    ImportDialogs* importDialogs = nullptr;
    Progress* progress = nullptr;
    Inflater* inflater = nullptr;
};

}  // namespace zl
