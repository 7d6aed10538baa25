#include "roster/DataFile.h"

#include <unicode/utf8.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/CodePage932.h"
#include "platform/FileSystem.h"
#include "platform/RunBeside.h"
#include "platform/TextUtil.h"

namespace zl {

const std::u16string_view kDataFileHeader =
    u"No.,名前,なまえ,〒,住所,電話番号,Eメール or ホームページ,生年月日（記入）,生年月日（西暦）,"
    u"電話不要,E-Mail不要,チラシ不要,ハガキ不要,登録日,期待度,本人含む票数,備考１,備考２,備考３,"
    u"連名１,連名２,連名３";

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool Exists(const std::filesystem::path& path, std::error_code& ec) {
    auto status = std::filesystem::symlink_status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        ec.clear();
        return false;
    }
    return true;  // present, or its state unknown (treated as present)
}

// A name beside the file that `file` leads to that is not taken, built from `file`'s own name
// and `mark`: "Data_unreadable.csv", "Data_unreadable_2.csv", ... Kept copies lie beside the
// shared file, where every window that shares it can see them.
std::filesystem::path FreeKeepName(const std::filesystem::path& file,
                                   const std::string& mark = "_unreadable") {
    const std::string stem = file.stem().string() + mark;
    const std::string ext = file.extension().string();
    const std::filesystem::path folder = LinkTarget(file).parent_path();
    for (int i = 1;; ++i) {
        std::filesystem::path candidate =
            folder / (stem + (i == 1 ? "" : "_" + std::to_string(i)) + ext);
        std::error_code ec;
        if (!Exists(candidate, ec) && !ec) return candidate;
        if (i > 10000) return candidate;  // give up searching; the save will then fail
    }
}

// One line of the bytes at a time: CR LF, LF alone and CR alone each end a line, and a last
// line without line end counts as a line.
class LineCutter {
public:
    explicit LineCutter(std::string_view bytes) : rest_(bytes) {}
    bool Next(std::string_view& line) {
        if (rest_.empty()) return false;
        const void* nl = std::memchr(rest_.data(), '\n', rest_.size());
        std::size_t len = nl ? static_cast<const char*>(nl) - rest_.data() : rest_.size();
        // A CR before the LF (or in a last line without one) ends the line where it stands.
        const void* cr = std::memchr(rest_.data(), '\r', len);
        if (cr) {
            const auto at = static_cast<std::size_t>(static_cast<const char*>(cr) - rest_.data());
            const bool crlf = at + 1 == len && nl;
            line = rest_.substr(0, at);
            rest_.remove_prefix(crlf ? len + 1 : at + 1);
            return true;
        }
        line = rest_.substr(0, len);
        rest_.remove_prefix(nl ? len + 1 : len);
        return true;
    }
    // Where the next line starts.
    const char* At() const { return rest_.data(); }

private:
    std::string_view rest_;
};

// "No." followed by four digits and a comma: the first line is then an entry, not the header.
bool IsEntryLine(std::string_view line) {
    if (line.size() < 8 || line.substr(0, 3) != "No." || line[7] != ',') return false;
    for (char c : line.substr(3, 4))
        if (c < '0' || c > '9') return false;
    return true;
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), and whether they hold a multi-byte character.
bool IsValidUtf8(std::string_view s, bool& multiByte) {
    multiByte = false;
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const auto n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        UChar32 c;
        U8_NEXT(p, i, n, c);
        if (c < 0) return false;
        multiByte = true;
    }
    return true;
}

enum class Utf8Verdict { No, Yes, Broken };

// UTF-8 text: with a byte-order mark, or valid UTF-8 with multi-byte characters whose first
// line is the header in UTF-8 (or an entry, for a file without header). A file that begins with
// the header in UTF-8 but is no valid UTF-8 is broken text, not code page 932.
Utf8Verdict LooksUtf8(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) return Utf8Verdict::Yes;
    std::string_view first;
    LineCutter(bytes).Next(first);
    static const std::string header = ToUtf8(kDataFileHeader);
    const bool isHeader = first == header;
    if (!isHeader && !IsEntryLine(first)) return Utf8Verdict::No;
    bool multiByte = false;
    if (IsValidUtf8(bytes, multiByte)) return multiByte ? Utf8Verdict::Yes : Utf8Verdict::No;
    return isHeader ? Utf8Verdict::Broken : Utf8Verdict::No;
}

// The file's lines from the first entry on: the first line is dropped as the header unless it
// is itself an entry.
LineCutter EntryLines(std::string_view bytes) {
    LineCutter cutter(bytes);
    std::string_view line;
    if (cutter.Next(line) && IsEntryLine(line)) cutter = LineCutter(bytes);
    return cutter;
}

// Appends the lines of `part` to `lines`; false when a line is no code page 932 text. With a
// digester, the bytes of `whole` up to each line end go into it a part at a time, while they are
// still in the cache; `digested` tells how many.
bool DecodePart(std::string_view part, std::vector<std::u16string>& lines, std::string_view whole,
                Digester* digester, std::size_t& digested) {
    static constexpr std::size_t kDigestPart = 1 << 16;
    LineCutter cutter(part);
    std::string_view line;
    // Each line is decoded into a scratch text and kept with exactly its length (a decode
    // needs room for one unit per byte).
    std::u16string scratch;
    const Cp932Batch batch;
    while (cutter.Next(line)) {
        scratch.clear();
        if (!AppendFromCp932Strict(line, scratch)) return false;
        lines.emplace_back(scratch);
        if (!digester) continue;
        const auto at = static_cast<std::size_t>(cutter.At() - whole.data());
        if (at - digested >= kDigestPart) {
            digester->Add(whole.substr(digested, at - digested));
            digested = at;
        }
    }
    return true;
}

// Files at least this large are decoded in two halves at once where the machine has two
// processors: a large roster loads in little more than half the time.
constexpr std::size_t kTwoHalvesBytes = std::size_t{4} << 20;

// Appends the lines of the file (the header dropped) to `lines`; false when a line is no code
// page 932 text. The bytes of the first half go into `digester` as it is decoded; `digested`
// tells how many.
bool DecodeCp932Lines(std::string_view bytes, std::vector<std::u16string>& lines,
                      Digester& digester, std::size_t& digested) {
    // One line per line end, so the list is allocated once.
    std::size_t ends = 0;
    for (const char *p = bytes.data(), *end = p + bytes.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))));
         ++p)
        ++ends;
    lines.reserve(ends + 1);
    const char* from = EntryLines(bytes).At();
    const std::string_view entries(from,
                                   static_cast<std::size_t>(bytes.data() + bytes.size() - from));
    // The second half starts behind the first line end past the middle.
    std::string_view first = entries, second;
    if (entries.size() >= kTwoHalvesBytes && std::thread::hardware_concurrency() > 1) {
        const std::size_t middle = entries.size() / 2;
        if (const void* nl = std::memchr(entries.data() + middle, '\n', entries.size() - middle)) {
            const auto cut = static_cast<std::size_t>(static_cast<const char*>(nl) - from) + 1;
            first = entries.substr(0, cut);
            second = entries.substr(cut);
        }
    }
    std::vector<std::u16string> rest;
    bool decoded = true, restDecoded = true;
    auto decodeFirst = [&] { decoded = DecodePart(first, lines, bytes, &digester, digested); };
    if (second.empty()) {
        decodeFirst();
    } else {
        RunBeside(
            [&] {
                rest.reserve(ends / 2 + 1);
                std::size_t none = 0;
                restDecoded = DecodePart(second, rest, second, nullptr, none);
            },
            decodeFirst);
    }
    if (!decoded || !restDecoded) return false;
    lines.insert(lines.end(), std::make_move_iterator(rest.begin()),
                 std::make_move_iterator(rest.end()));
    return true;
}

void SplitUtf8Lines(std::string_view bytes, std::vector<std::u16string>& lines) {
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
    LineCutter cutter = EntryLines(bytes);
    std::string_view line;
    // The JIS forms a UTF-8 text holds are taken as the code page holds them, so that the list
    // shows, and the search finds, what the next save writes.
    while (cutter.Next(line)) lines.push_back(WithCp932Forms(FromUtf8(line)));
}

// Bytes with every line, the last included, ended by CR LF.
std::string WithCrLf(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + 2);
    LineCutter cutter(bytes);
    std::string_view line;
    while (cutter.Next(line)) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// Whether WithCrLf(bytes) would give the bytes back: every line ends in CR LF.
bool EndsEveryLineWithCrLf(std::string_view bytes) {
    if (bytes.empty()) return true;
    if (bytes.back() != '\n') return false;
    for (const char *p = bytes.data(), *end = p + bytes.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))));
         ++p)
        if (p == bytes.data() || p[-1] != '\r') return false;
    return true;
}

}  // namespace

DecodedRoster DecodeDataFile(std::string_view bytes, Digest* digest) {
    DecodedRoster r;
    // The usual file is code page 932 text and is decoded line by line straight into the list;
    // the other encodings are tried only when its first line or its bytes say so.
    // NUL bytes are text in no encoding.
    const bool nul = std::memchr(bytes.data(), '\0', bytes.size()) != nullptr;
    const Utf8Verdict utf8 = nul ? Utf8Verdict::Broken : LooksUtf8(bytes);
    Digester digester;
    std::size_t digested = 0;
    if (utf8 == Utf8Verdict::Yes) {
        r.status = LoadStatus::Utf8;
        SplitUtf8Lines(bytes, r.lines);
    } else if (utf8 == Utf8Verdict::Broken ||
               !DecodeCp932Lines(bytes, r.lines, digester, digested)) {
        r.status = LoadStatus::NotCp932;
        r.lines.clear();
    }
    if (digest) {
        digester.Add(bytes.substr(digested));
        *digest = digester.Result();
    }
    return r;
}

bool IsWholeRoster(std::string_view bytes) {
    if (bytes.empty() || (bytes.back() != '\n' && bytes.back() != '\r')) return false;
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
    std::string_view first;
    LineCutter(bytes).Next(first);
    static const std::string cp932 = ToCp932(kDataFileHeader);
    static const std::string utf8 = ToUtf8(kDataFileHeader);
    return first == cp932 || first == utf8;
}

std::size_t EntryCount(std::string_view bytes) {
    LineCutter cutter(bytes);
    std::string_view line;
    std::size_t n = 0;
    while (cutter.Next(line)) ++n;
    return n > 0 ? n - 1 : 0;
}

namespace {

// "_before_YYYYMMDD_HHMMSS": what the names of copies kept at a time add to the file's stem.
std::string BeforeMark(const DateTime& at) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "_before_%04d%02d%02d_%02d%02d%02d", at.year, at.month,
                  at.day, at.hour, at.minute, at.second);
    return stamp;
}

}  // namespace

std::string BeforeName(const std::filesystem::path& dataFile, const DateTime& at) {
    return dataFile.stem().string() + BeforeMark(at) + dataFile.extension().string();
}

LoadStatus RosterStore::Load(RosterList& list) {
    std::vector<std::u16string> lines;
    // A data file that is missing, with no link in its place, is a new program folder's.
    std::error_code ec;
    mayCreate_ = !Exists(paths_.dataFile, ec) && !ec;
    caching_ = OnCachingFileSystem(LinkTarget(paths_.dataFile).parent_path());
    const LoadStatus status = Take(ReadWholeFile(paths_.dataFile), lines);
    list.Assign(std::move(lines));
    return status;
}

LoadStatus RosterStore::Take(std::optional<std::string> bytes, std::vector<std::u16string>& lines) {
    lines.clear();
    if (!bytes) {
        std::error_code ec;
        if (!Exists(paths_.dataFile, ec)) {
            Saw(Seen::Missing);
            return LoadStatus::Missing;
        }
        keepOriginal_ = true;
        keptAs_ = FreeKeepName(paths_.dataFile);
        Saw(Seen::Unreadable);
        return LoadStatus::Unreadable;
    }
    DecodedRoster decoded = DecodeDataFile(*bytes, &digest_);
    bytes.reset();
    if (decoded.status == LoadStatus::Loaded) {
        keepOriginal_ = false;
        Saw(Seen::FileBytes);
    } else {
        keepOriginal_ = true;
        keptAs_ = FreeKeepName(paths_.dataFile);
        Saw(Seen::OtherBytes);
    }
    lines = std::move(decoded.lines);
    seenCount_ = lines.size();
    return decoded.status;
}

void RosterStore::TakeAsUnreadable(const std::string& bytes) {
    digest_ = DigestOf(bytes);
    keepOriginal_ = true;
    keptAs_ = FreeKeepName(paths_.dataFile);
    Saw(Seen::OtherBytes);
}

void RosterStore::Saw(Seen seen) {
    seen_ = seen;
    // The look's own signature, taken before the bytes were read, when there was one.
    signature_ = looked_.exists ? looked_ : SignatureOf(paths_.dataFile);
    looked_ = FileSignature();
    if (seen != Seen::Missing) mayCreate_ = false;
}

void RosterStore::Refresh() const {
    if (caching_) RefreshCachedAttributes(paths_.dataFile);
}

bool RosterStore::FreshLooks() { return !caching_ || RefreshCachedAttributes(paths_.dataFile); }

bool RosterStore::Reachable() const {
    Refresh();
    const FileSignature now = SignatureOf(paths_.dataFile);
    if (!now.exists) return seen_ == Seen::Missing && mayCreate_;
    // On another file system than when read: an unmounted share's empty mount point, say.
    return !signature_.exists || now.device == signature_.device;
}

bool RosterStore::SameAsLooked() const {
    Refresh();
    const FileSignature now = SignatureOf(paths_.dataFile);
    // The times of change are left out: keeping the old file aside by a hard link sets them.
    return now.exists == signature_.exists && now.device == signature_.device &&
           now.inode == signature_.inode && now.size == signature_.size &&
           now.modifiedNs == signature_.modifiedNs;
}

std::filesystem::path RosterStore::KeepBefore(const RosterList& list, const DateTime& now) {
    const std::filesystem::path kept = FreeKeepName(paths_.dataFile, BeforeMark(now));
    if (!ReplaceFileAtomically(kept, EncodeDataFile(list.Lines()))) return {};
    return kept;
}

bool RosterStore::QuickUnchanged() const {
    Refresh();
    FileSignature now = SignatureOf(paths_.dataFile);
    // The refresh itself sets the time of change.
    if (caching_) now.changedNs = signature_.changedNs;
    return now == signature_;
}

bool RosterStore::Unchanged(std::optional<std::string>& current) {
    current.reset();
    std::string bytes;
    Refresh();
    // Missing or unreadable before: any file now is a change, an empty one too.
    const bool hadBytes = seen_ == Seen::FileBytes || seen_ == Seen::OtherBytes;
    switch (CompareFile(paths_.dataFile, hadBytes ? digest_ : DigestOf({}), bytes, &looked_)) {
        case FileMatch::Same:
            if (hadBytes) {
                // Same bytes: the signature the look found is the one the next save compares.
                if (looked_.exists) signature_ = looked_;
                looked_ = FileSignature();
                return true;
            }
            current = std::string();  // an empty file where there was none
            return false;
        case FileMatch::Different:
            current = std::move(bytes);
            return false;
        case FileMatch::Missing:
            return seen_ == Seen::Missing;
        case FileMatch::Unreadable:
            return seen_ == Seen::Unreadable;
    }
    return false;
}

void RosterStore::KeepUnsaved(const RosterList& list) { unsaved_ = EncodeDataFile(list.Lines()); }

std::string EncodeDataFile(const std::vector<std::u16string>& lines, Digest* digest,
                           const std::atomic<bool>* stop) {
    // Each line is encoded straight into the file's bytes: no joined copy of the roster. The
    // room reserved is the most the code page can take (two bytes a unit); the pages past the
    // end are never touched, so they take no memory.
    std::size_t size = kDataFileHeader.size() + 2;
    for (const std::u16string& line : lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size * 2);
    const Cp932Batch batch;
    AppendToCp932(kDataFileHeader, bytes);
    bytes += "\r\n";
    // The digest takes the bytes while they are still in the cache, a part at a time.
    static constexpr std::size_t kPart = 1 << 16;
    Digester digester;
    std::size_t digested = 0;
    for (const std::u16string& line : lines) {
        AppendToCp932(line, bytes);
        bytes += "\r\n";
        if (bytes.size() - digested >= kPart) {
            if (stop && stop->load(std::memory_order_relaxed)) return {};
            if (digest) digester.Add(std::string_view(bytes).substr(digested));
            digested = bytes.size();
        }
    }
    if (digest) {
        digester.Add(std::string_view(bytes).substr(digested));
        *digest = digester.Result();
    }
    return bytes;
}

bool RosterStore::Save(const RosterList& list) {
    Digest digest;
    std::string bytes = EncodeDataFile(list.Lines(), &digest);
    return SaveEncoded(std::move(bytes), digest, list.Lines().size());
}

bool RosterStore::SaveEncoded(std::string bytes, const Digest& digest, std::size_t count) {
    stopped_ = false;
    // A data file that was not taken as it is stays under another name, never replaced.
    std::filesystem::path keep;
    if (keepOriginal_) {
        std::error_code ec;
        if (Exists(keptAs_, ec) || ec) keptAs_ = FreeKeepName(paths_.dataFile);
        if (Exists(paths_.dataFile, ec)) keep = keptAs_;
    }
    const auto check = [this] {
        if (!beforeRename_ || beforeRename_()) return true;
        stopped_ = true;
        return false;
    };
    if (!ReplaceFileAtomically(paths_.dataFile, bytes, keep, check)) {
        unsaved_ = std::move(bytes);
        return false;
    }
    keepOriginal_ = false;
    seenCount_ = count;
    digest_ = digest;
    unsaved_.clear();
    Saw(Seen::FileBytes);
    return true;
}

bool RosterStore::WriteGuarded(const std::filesystem::path& backup, const std::string& bytes,
                               const DateTime& now, std::filesystem::path* keptOld) {
    // A backup that lost entries against the one it replaces keeps that one aside first.
    if (std::optional<std::string> old = ReadWholeFile(backup);
        old && EntryCount(*old) >= EntryCount(bytes) + 2) {
        const std::filesystem::path kept = FreeKeepName(paths_.dataFile, BeforeMark(now));
        if (!ReplaceFileAtomically(kept, *old)) return false;
        if (keptOld) *keptOld = kept;
    }
    return ReplaceFileAtomically(backup, bytes);
}

bool RosterStore::WriteBackup(int day, const RosterList& list, const DateTime& now,
                              std::filesystem::path* keptOld) {
    // Nothing read or saved, or text the program never saved: an empty or foreign backup
    // would only replace a good earlier one.
    if (keepOriginal_) return true;
    const std::filesystem::path backup = BackupFile(paths_, day);
    if (!unsaved_.empty()) return WriteGuarded(backup, unsaved_, now, keptOld);
    if (seen_ != Seen::FileBytes || digest_.size == 0) return true;
    std::optional<std::string> bytes = ReadWholeFile(paths_.dataFile);
    if (bytes && DigestOf(*bytes) == digest_) {
        if (!EndsEveryLineWithCrLf(*bytes)) *bytes = WithCrLf(*bytes);
        return WriteGuarded(backup, *bytes, now, keptOld);
    }
    // Changed by another program since: the text this window last read or wrote is the list.
    bytes.reset();
    return WriteGuarded(backup, EncodeDataFile(list.Lines()), now, keptOld);
}

}  // namespace zl
