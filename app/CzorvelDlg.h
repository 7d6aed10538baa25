// The main window's logic: its state, the start-up and closing sequences, the event wiring and
// every command handler. The handlers of each subsystem live in that subsystem's folder.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/OperationLog.h"
#include "app/Settings.h"
#include "editing/FormSource.h"
#include "platform/Services.h"
#include "platform/WindowEvents.h"
#include "roster/DataFile.h"
#include "roster/Paths.h"
#include "roster/RosterList.h"
#include "roster/SharedSave.h"

namespace zl {

struct LoadedEntry;

// The message of a data file or backup that could not be written.
inline constexpr std::u16string_view kWriteError = u"データ書き込みでエラーが発生しました。";
// What Update or Delete of an entry that another window changed (`changed`) or deleted says:
// nothing was written for it. `formHoldsInput`: the form still holds the typed Update.
std::u16string NotAppliedMessage(std::u16string_view line, bool deleting, bool changed,
                                 bool formHoldsInput);
class PostalDictionary;

class AboutBox {
public:
    virtual ~AboutBox() = default;
    virtual void Show() = 0;
};

class CzorvelDlg : public WindowEvents {
public:
    CzorvelDlg(Platform platform, AboutBox* about);

    RosterList& roster() { return roster_; }

    // WindowEvents
    void OnInitDialog() override;
    void OnEvent(int id, UiEvent event) override;
    bool PreTranslateKey(Key key) override;
    bool OnCloseRequest() override;
    void OnSystemCommand(int command) override;

    // --- Application shell (app/) ---
    void Log(std::u16string_view text);  // logText = text, then WriteLogLine
    void OnSearchClear();
    void OnTranscriptionBoxClicked();
    void OnNameClearBoxClicked();
    void OnManual();
    void OnSponsorLink();

    // --- Roster store (roster/) ---
    // Paths from the executable's folder, and the store on them.
    void InitPaths();
    void LoadRoster();
    bool WriteBackup();
    // Saves the list after one change that it already holds (app/SharedRoster.cpp): under the
    // data file's lock, and, when another window changed the file, by applying the change to
    // the file's lines, which the list then shows. Says what happened in messages and the log.
    SaveReport SaveRoster(RosterChange change);
    // The file watch's look at the data file: another window's changes are taken into the list,
    // the selection follows its entry, the form is left alone. Not while a command runs.
    void CheckDataFile(bool thorough);
    // Takes in another window's changes now, within a command; without `thorough`, only when
    // the file's size or times changed.
    void TakeInOutsideChanges(bool thorough = true);
    // Holds the data file's lock across several saves (the joint merge); false, after a
    // message ending in `notDone`, when another window keeps it.
    bool HoldDataFile(std::u16string_view notDone);
    // At start-up, the folder of the file that the data file leads to: the temporary files
    // that interrupted saves left there go, and a share whose cache hides other computers'
    // changes is told of.
    void TendSharedFolder(std::filesystem::file_time_type started);
    void ReleaseDataFile();
    // At closing: writes the changes still pending; when the lock stays held, asks whether to
    // close anyway (the backup holds them). True when the window may close.
    bool SavePendingBeforeClose();

    // --- Entry form (editing/) ---
    std::u16string FormText() const;
    void OnMainListSelectionChanged();
    // Shows an entry read from a line in the form, every field but the No.
    void ShowEntry(const LoadedEntry& entry);
    // The leave handlers of the fields with link buttons, as after loading an entry.
    void RunLinkLeaveHandlers();
    // Update and Delete: enabled while a line is selected or the form holds an entry of the list.
    void EnableUpdateDelete();
    void ClearForm();
    // The form holds no entry of the list any more (cleared, pasted, added): the source and its
    // notice go.
    void ForgetFormSource();
    // After other windows' lines were taken in: the form's entry followed to its place and No.,
    // or, changed or deleted elsewhere, the notice above the form says so (no box).
    void FollowFormSource();
    // The list position of the entry the form was filled from, found by its line; nullopt after
    // a message that another window changed or deleted it (`deleting`: for Delete, else for
    // Update). Without an entry in the form: the selected line, or -1.
    std::optional<int> FormEntryIndex(bool deleting);
    // Once the user is told that the form's entry was changed or deleted elsewhere: the form
    // keeps what was typed and now stands for the entry as it is (selected in the list), or, for
    // a deleted one, for none (the No. goes, and Add adds the form as a new entry).
    void AcceptFormEntryGone(const EntryFound& found);
    void OnClearName();         // 1037
    void OnClearAddress();      // 1038
    void OnClearHouseNumber();  // 1039
    void OnClearGivenName();    // 1040
    // Add, update, delete.
    void OnBnClickedButtonAdd();
    void OnBnClickedButtonRevise();
    void OnBnClickedButtonDelete();
    // Field enter and leave handlers (normalisation, input method).
    void OnFieldFocusIn(int id);
    void OnFieldFocusOut(int id);
    // Entering the empty address field with a postal code: the address from the postal-code
    // dictionary, a completion list where the code has several towns. False (nothing changed)
    // when "PostalCodeDictionary" is off, the dictionary cannot be read or lacks the code.
    bool FillAddressFromPostalCode(std::u16string_view postalCode);
    // Birthdate picker.
    void OnBirthPickerChanged();
    void OnBirthPickerFocusIn();
    void OnBirthPickerFocusOut();
    // Expectation tally.
    void RecomputeTally();
    void OnBnClickedButtonReset();
    void OnBnClickedButtonSetCircleOne();
    // --- Entry editing: helpers ---
    // The change check before the form is replaced or the window closes: true when the caller
    // may go on (nothing changed, or the answer was No); Yes runs Add or Update.
    bool CheckFormChange();
    // Reads the birthdate text into the picker; writes the age from the picker.
    void ParseBirthText();
    void ComputeAge();
    // Opens or closes the input method of a control while "ImeControl" is on.
    void SwitchInputMethod(int id, bool open);

    // --- List tools (tools/) ---
    void OnBnClickedButtonSearch();
    void OnSortCloseUp();
    void OnBnClickedButtonSort();
    void OnBnClickedButtonNameDuplicates();
    void OnBnClickedButtonAddressDuplicates();
    void OnBnClickedButtonJointMerge();

    // --- Exports (export/) ---
    // CSV exports.
    void OnBnClickedButtonCsvExport();    // 1032, birth-month CSV
    void OnBnClickedButtonBulkMailCsv();  // 1035, bulk-mail CSV from the selected line down
    void OnBnClickedButtonLabelCsv();     // 1047, label CSV, split at 3,000 records
    // 1047 with a PDF file type: address labels or postcards of the exported lines.
    void PrintAddressPdf(int fileType, const std::u16string& path,
                         const std::vector<char>& exported);

    // Spreadsheet exports.
    void OnBnClickedButtonExcel();  // 1041: the birth-month workbook
    void OnBnClickedButtonXls();    // 1068: the expectation workbook

    // --- Links and clipboard (links/) ---
    // Opens a web address, mailto text or file; logs "ShellExecute ret = %d %s". A file that
    // would start a program is refused with a message and never reaches the shell.
    OpenResult OpenLink(std::u16string_view target, bool cutBeforeScheme = true);
    // Opens a file the program wrote or ships (the manual, a PDF); when no program opened it,
    // `unopened` is shown, followed by the file's full path and the advice to install a viewer.
    // True when it was opened.
    bool OpenFileForUser(const std::u16string& path, std::u16string_view unopened);
    void OnMainListDoubleClicked();
    // External links.
    void OnBnClickedButtonMap();                 // 1042, first map
    void OnBnClickedButtonMap2();                // 1063, second map or the address's link
    void OnBnClickedButtonMail();                // 1044, mail to the person or the link
    void OnBnClickedButtonRemarkLink(int link);  // 1070 to 1072
    // What a loaded or pasted entry opens by the "SelectChangeMap" and "SelectChangeUrl"
    // settings: the first map, and the e-mail field's link.
    void OpenEntryLinks();

    // Mail to everyone.
    void OnBnClickedButtonMailEveryone();  // 1058

    // Clipboard transfer.
    void CopyPhoneNumber();               // 1046
    void OnBnClickedButtonCopyRecord();   // 1064
    void OnBnClickedButtonPasteRecord();  // 1065

    // --- Import (import/) ---
    // 1082 and the main list's context menu: a roster file taken in as new entries.
    void OnBnClickedButtonImport();

    // State shared by the subsystems.
    Platform p;
    Controls& ui;
    AboutBox* about;
    Paths paths;
    Settings settings;
    OperationLog log;
    RosterList roster_;
    std::optional<RosterStore> store;
    std::optional<SharedSaver> saver;
    // Changes made while another window kept the data file's lock, oldest first: the next save
    // applies them.
    std::vector<RosterChange> pendingChanges;
    // Set when the last save found the lock held by another window, or the data file out of
    // reach.
    bool waitingForLock = false;
    // The lasting state of the shared data file (the lock held, the file out of reach) that
    // was last told; empty when none. Its line shows in the window while it lasts.
    std::u16string shareState;
    // The line shown when no lasting state is: the share's cache hides other PCs' changes.
    std::u16string shareNote;
    // Set while a command handler runs: the file watch waits until it ends.
    int commandDepth = 0;

    // Entry form.
    std::u16string savedFormText;
    int previousSelection = 0;
    FormSource formSource;
    // Entry editing: set while a leave handler's message box and the focus return after it run,
    // so that the focus changes they cause start no leave or enter handler.
    bool leaveHandlerBusy = false;
    // The postal-code dictionary, read on the first look-up; null when it could not be read.
    std::shared_ptr<const PostalDictionary> postalDictionary;
    bool postalDictionaryRead = false;
    // Enter key targets.
    bool searchBoxFocused = false;
    bool addButtonFocused = false;
    // The duplicate commands' reminder is shown once per run.
    bool duplicateReminderShown = false;
    // Set when start-up ended the program early (another copy uses the folder): the window
    // closes without the closing sequence.
    bool ended = false;
};

}  // namespace zl
