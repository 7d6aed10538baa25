// The data file and its backups: reading the roster once, rewriting it whole after every change,
// and the backup of the day of the month written at closing.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Digest.h"
#include "platform/FileCompare.h"
#include "roster/Paths.h"
#include "roster/RosterList.h"

namespace zl {

// Line 1 of the data file.
extern const std::u16string_view kDataFileHeader;

enum class LoadStatus {
    Loaded,
    Missing,
    Unreadable,  // exists but cannot be read
    Utf8,        // UTF-8 text, read as such
    NotCp932,    // bytes that are no code page 932 text (invalid sequences, NUL bytes)
};

// How the loader reads a data file's bytes: the encoding it finds and the lines.
struct DecodedRoster {
    LoadStatus status = LoadStatus::Loaded;  // Loaded, Utf8 or NotCp932
    std::vector<std::u16string> lines;       // the entries; empty for NotCp932
};
// And, when asked, the digest of the bytes.
DecodedRoster DecodeDataFile(std::string_view bytes, Digest* digest = nullptr);
// Whether bytes are a whole roster as a save writes it: the header line first (in code page
// 932 or UTF-8) and the last line ended. An empty file, one without the header and one cut in
// the middle of a line are not: another program may be writing it at that moment.
bool IsWholeRoster(std::string_view bytes);
// The number of entries in a file's bytes: its lines after the first.
std::size_t EntryCount(std::string_view bytes);
// The name of a copy kept aside at a time: "Data_before_YYYYMMDD_HHMMSS.csv" for "Data.csv".
std::string BeforeName(const std::filesystem::path& dataFile, const DateTime& at);

// The data file's bytes for a roster: the header and every line, each ended by CR LF; and,
// when asked, their digest.
// With `stop`, the encoding ends early, with an empty text, once it is set.
std::string EncodeDataFile(const std::vector<std::u16string>& lines, Digest* digest = nullptr,
                           const std::atomic<bool>* stop = nullptr);

class RosterStore {
public:
    explicit RosterStore(const Paths& paths) : paths_(paths) {}

    // Replaces the list by the data file's entries. The first line is the header and dropped,
    // unless it is itself an entry.
    LoadStatus Load(RosterList& list);
    // Takes bytes just read from the data file (nullopt: it could not be read) as Load takes
    // the file's: the entries into `lines`, and the bytes as what was last read.
    LoadStatus Take(std::optional<std::string> bytes, std::vector<std::u16string>& lines);
    // Whether the data file still holds what was last read or written (its digest); when not,
    // `current` receives its bytes (nullopt when it is missing or cannot be read).
    bool Unchanged(std::optional<std::string>& current);
    // Takes bytes that are no whole roster (IsWholeRoster) as an unreadable file: the list stays,
    // the file is kept aside before the next save replaces it.
    void TakeAsUnreadable(const std::string& bytes);
    // Whether the data file can be reached where it was read: it exists on the same file system
    // then, or it was missing at start-up in a new program folder (the first save creates it).
    bool Reachable() const;
    // Whether the file still shows the size, time and identity that the last look found.
    bool SameAsLooked() const;
    // Whether the data file lies on a mount that keeps sizes and pages of its own (FUSE): each
    // look then first makes it fetch them anew; false when that is not allowed either, and the
    // mount may hide other computers' changes.
    bool onCachingMount() const { return caching_; }
    bool FreshLooks();
    // The number of entries the file held when last read or written.
    std::size_t seenCount() const { return seenCount_; }
    // Writes a list beside the data file's target as "Data_before_YYYYMMDD_HHMMSS.csv" (another
    // free name in the same second); the path, or empty when it could not be written.
    std::filesystem::path KeepBefore(const RosterList& list, const DateTime& now);
    // Only compares the file's size and times with those after the last read or write.
    bool QuickUnchanged() const;
    // Keeps the list's text as the newest one that could not be written, for the backup.
    void KeepUnsaved(const RosterList& list);
    // Builds the file text from the list and writes it; false when the file could not be
    // written (the old file is then unchanged).
    bool Save(const RosterList& list);
    // Writes a file text the list gave (EncodeDataFile) with its digest, as Save does.
    bool SaveEncoded(std::string bytes, const Digest& digest, std::size_t count);
    // Called right before the rename of every save; returning false stops that save (the file
    // changed since the look). The save then returns false with `stopped` set.
    void SetBeforeRename(std::function<bool()> check) { beforeRename_ = std::move(check); }
    bool stopped() const { return stopped_; }
    // Writes the newest roster text as the backup of the given day: the text a save could not
    // write; else the data file while it holds what was last read or written, with CR LF line
    // ends; else (another program changed it) `list` as a save writes it. True when written or
    // when there is nothing the program may write (nothing read or saved yet, or a file it could
    // not take as it is that has not been saved since). A backup that would hold two or more
    // entries fewer than the one it replaces keeps that one first beside the data file
    // (KeepBefore's name at `now`; `keptOld` receives its path).
    bool WriteBackup(int day, const RosterList& list, const DateTime& now = {},
                     std::filesystem::path* keptOld = nullptr);

    // Set when the data file exists but was not taken as it is (unreadable, UTF-8 or no code
    // page 932 text): the name under which the original is kept when the first save replaces it.
    const std::filesystem::path& keptAs() const { return keptAs_; }

private:
    const Paths& paths_;
    // The newest text a save built but could not write (empty once written), which the backup
    // holds so that no change is lost. The file's bytes themselves are not kept: their digest
    // tells whether the file still holds them.
    std::string unsaved_;
    // The original must be kept aside before the first save; until a save succeeds the backup
    // is not written.
    bool keepOriginal_ = false;
    std::filesystem::path keptAs_;
    // What the data file held when last read or written: missing, unreadable, roster bytes, or
    // bytes the program did not take as they are; the digest of those bytes, and the file's
    // signature then.
    enum class Seen { Missing, Unreadable, FileBytes, OtherBytes };
    Seen seen_ = Seen::Missing;
    Digest digest_;
    FileSignature signature_;
    // The file as the last look found it (size, times, identity), before its bytes were read.
    FileSignature looked_;
    std::size_t seenCount_ = 0;
    // The data file was missing at start-up and no link stood there: a new program folder,
    // whose first save creates the file.
    bool mayCreate_ = false;
    bool caching_ = false;  // see onCachingMount
    void Refresh() const;
    std::function<bool()> beforeRename_;
    bool stopped_ = false;
    void Saw(Seen seen);
    bool WriteGuarded(const std::filesystem::path& backup, const std::string& bytes,
                      const DateTime& now, std::filesystem::path* keptOld);
};

}  // namespace zl
