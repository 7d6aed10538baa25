#include "import/ImportPlan.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

#include "editing/Birthdate.h"
#include "editing/FieldNormalisation.h"
#include "import/ImportGuess.h"
#include "platform/CodePage932.h"
#include "platform/RunBeside.h"
#include "platform/TextUtil.h"
#include "roster/RosterLine.h"

namespace zl {

namespace {

constexpr std::u16string_view kWideSpace = u"　";
using F = RosterField;
constexpr std::size_t I(F f) { return static_cast<std::size_t>(f); }

// A cell as one line of text: line breaks and tabs made spaces, trimmed.
void OneLine(std::u16string_view cell, std::u16string& out) {
    cell = Trim(cell);
    const std::size_t from = out.size();
    out.append(cell);
    for (std::size_t i = from; i < out.size(); ++i)
        if (out[i] == u'\r' || out[i] == u'\n' || out[i] == u'\t') out[i] = u' ';
}

bool IsAscii(std::u16string_view s) {
    return std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x80; });
}

// Whether a character stays itself through code page 932, looked up once per character.
bool StaysInCp932(char16_t c) {
    // 0: not known yet, 1: stays, 2: changes; two threads may find the same answer at once.
    static std::array<std::atomic<std::uint8_t>, 0x10000> known{};
    std::uint8_t k = known[c].load(std::memory_order_relaxed);
    if (k == 0) {
        const std::u16string one(1, c);
        k = (c < 0xD800 || c > 0xDFFF) && FromCp932(ToCp932(one)) == one ? 1 : 2;
        known[c].store(k, std::memory_order_relaxed);
    }
    return k == 1;
}

// Half-width katakana made full-width, then katakana made hiragana.
void MakeHiragana(std::u16string& text) {
    if (std::any_of(text.begin(), text.end(),
                    [](char16_t c) { return c >= 0xFF61 && c <= 0xFF9F; })) {
        UErrorCode err = U_ZERO_ERROR;
        const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(err);
        if (U_SUCCESS(err)) {
            icu::UnicodeString out = nfkc->normalize(
                icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())), err);
            if (U_SUCCESS(err))
                text.assign(out.getBuffer(), static_cast<std::size_t>(out.length()));
        }
    }
    for (char16_t& c : text)
        if (c >= 0x30A1 && c <= 0x30F6) c = static_cast<char16_t>(c - 0x60);
}

bool IsAllDigits(std::u16string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// "ddd-dddd" in ASCII: already as the form stores it.
bool IsStoredPostalCode(std::u16string_view t) {
    if (t.size() != 8 || t[3] != u'-') return false;
    for (std::size_t i = 0; i < 8; ++i)
        if (i != 3 && (t[i] < u'0' || t[i] > u'9')) return false;
    return true;
}

void MakePostalCode(std::u16string& text) {
    if (IsStoredPostalCode(text)) return;
    if (text.starts_with(u"〒")) text = std::u16string(Trim(std::u16string_view(text).substr(1)));
    // A spreadsheet that held the code as a number dropped its leading zero.
    if (IsAllDigits(AsciiDigits(text)) && text.size() == 6) text.insert(0, u"0");
    text = NormalisePostalCode(text);
}

void MakePhone(std::u16string& text) {
    // Half-width digits, hyphens and brackets are what the normalisation makes anyway, and no
    // link.
    if (!std::all_of(text.begin(), text.end(), [](char16_t c) {
            return (c >= u'0' && c <= u'9') || c == u'-' || c == u'(' || c == u')' || c == u'+';
        })) {
        if (!LinkKind(text).empty()) return;
        text = NormalisePhone(text);
    }
    // Every number here begins with 0; a spreadsheet that held it as a number dropped it.
    if (IsAllDigits(text) && (text.size() == 9 || text.size() == 10) && text[0] != u'0')
        text.insert(0, u"0");
}

bool IsOn(std::u16string_view v) {
    if (v.empty()) return false;
    for (std::u16string_view on :
         {u"ON", u"on", u"On", u"1", u"○", u"〇", u"はい", u"TRUE", u"true", u"yes", u"YES", u"済"})
        if (v == on) return true;
    return false;
}

std::u16string Expectation(std::u16string_view v) {
    if (v == u"○" || v == u"〇") return u"○";
    if (v == u"△" || v == u"×") return std::u16string(v);
    return u"不明";
}

std::u16string Votes(std::u16string_view v) {
    std::u16string d = ReplaceAll(AsciiDigits(v), u",", u"");
    return IsAllDigits(d) ? d : std::u16string();
}

}  // namespace

std::optional<std::optional<DateTime>> QuickBirthDate(std::u16string_view t) {
    // [era letter] digits sep digits sep digits, in ASCII.
    int offset = -1;
    std::size_t i = 0;
    if (!t.empty()) {
        constexpr std::u16string_view kLetters = u"MTSHR";
        constexpr int kOffsets[] = {1867, 1911, 1925, 1988, 2018};
        if (const std::size_t e = kLetters.find(t[0]); e != kLetters.npos) {
            offset = kOffsets[e];
            i = 1;
        }
    }
    int parts[3] = {0, 0, 0};
    std::size_t digits[3] = {0, 0, 0};
    for (int p = 0; p < 3; ++p) {
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9' && digits[p] < 5) {
            parts[p] = parts[p] * 10 + (t[i] - u'0');
            ++digits[p];
            ++i;
        }
        if (digits[p] == 0) return std::nullopt;
        if (p < 2) {
            if (i >= t.size() || (t[i] != u'.' && t[i] != u'/' && t[i] != u'-'))
                return std::nullopt;
            ++i;
        }
    }
    if (i != t.size() || digits[1] > 2 || digits[2] > 2) return std::nullopt;
    if (offset < 0 ? digits[0] != 4 : digits[0] > 2) return std::nullopt;
    const int year = parts[0] + (offset < 0 ? 0 : offset);
    if (!IsValidDate(year, parts[1], parts[2])) return std::optional<DateTime>();
    return std::optional<DateTime>(DateTime{year, parts[1], parts[2], 0, 0, 0});
}

namespace {

std::optional<DateTime> DateOf(std::u16string_view text) {
    if (text.empty()) return std::nullopt;
    if (std::optional<std::optional<DateTime>> quick = QuickBirthDate(text)) return *quick;
    return ParseBirthDate(ReplaceAll(CleanBirthText(text), u"-", u"/"));
}

void FullWidthSpaces(std::u16string& text) {
    for (char16_t& c : text)
        if (c == u' ') c = 0x3000;
}

}  // namespace

bool IsOwnLayout(const std::vector<int>& fields) {
    if (fields.size() < static_cast<std::size_t>(kFieldCount)) return false;
    for (int i = 0; i < kFieldCount; ++i)
        if (fields[static_cast<std::size_t>(i)] != i + 1) return false;
    return std::all_of(fields.begin() + kFieldCount, fields.end(), [](int f) { return f == 0; });
}

namespace {

// A typed text as a line stores it: "~" made "～", "," made "~", a line break a space. False
// when a character of it does not stay itself through code page 932.
bool AppendStored(std::u16string& out, std::u16string_view typed) {
    const std::size_t from = out.size();
    out.append(typed);
    bool stays = true;
    for (std::size_t i = from; i < out.size(); ++i) {
        char16_t& c = out[i];
        if (c == u'~')
            c = u'～';
        else if (c == u',')
            c = u'~';
        else if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
        stays = StaysInCp932(c) && stays;
    }
    return stays;
}

void AppendDigits(std::u16string& out, int value, int width) {
    char16_t d[8];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        d[i] = static_cast<char16_t>(u'0' + value % 10);
    out.append(d, static_cast<std::size_t>(width));
}

// The line BuildLine makes of the values with "No.0000", built in one piece. `stays`: whether
// every character stays itself through code page 932 (the parts not typed are ASCII).
std::u16string Line(const EntryValues& e, const std::u16string& registered, bool& stays) {
    const std::u16string* const texts[] = {
        &e.name,    &e.kana,    &e.postalCode, &e.address, &e.phone,  &e.mailOrUrl, &e.birthText,
        &e.remark1, &e.remark2, &e.remark3,    &e.joint1,  &e.joint2, &e.joint3};
    // The fixed parts (No., date, flags, time, expectation, votes) take at most 80 characters.
    std::size_t size = 80 + registered.size() + e.expectation.size() + e.votes.size();
    for (const std::u16string* f : texts) size += f->size();
    std::u16string line;
    line.reserve(size);
    stays = true;
    line += u"No.0000";
    for (const std::u16string* f : std::span(texts).first(7)) {
        line += u',';
        stays = AppendStored(line, *f) && stays;
    }
    line += u',';
    if (e.birthDate) {
        AppendDigits(line, e.birthDate->year, 4);
        line += u'/';
        AppendDigits(line, e.birthDate->month, 2);
        line += u'/';
        AppendDigits(line, e.birthDate->day, 2);
    } else {
        line += kNoBirthDate;
    }
    for (bool flag : {e.noPhone, e.noMail, e.noFlyer, e.noPostcard})
        line += flag ? u",ON" : u",OFF";
    line += u',';
    line += registered;
    line += u',';
    stays = AppendStored(line, e.expectation) && stays;
    line += u',';
    line += e.votes;
    for (const std::u16string* f : std::span(texts).subspan(7)) {
        line += u',';
        stays = AppendStored(line, *f) && stays;
    }
    return line;
}

// Makes the lines of rows mapped one way, with what the rows share read once.
class LineMaker {
public:
    LineMaker(const std::vector<int>& fields, const DateTime& now, bool ownLayout)
        : fields_(fields), now_(now), nowText_(FormatDateTime(now)), own_(ownLayout) {}
    std::u16string Make(ImportRows::Row row);

private:
    const std::vector<int>& fields_;
    DateTime now_;
    std::u16string nowText_;
    bool own_;
    // Kept from row to row, so that their texts keep their room.
    std::array<std::u16string, kFieldCount + 1> v;
    EntryValues e;
};

std::u16string LineMaker::Make(ImportRows::Row row) {
    const std::vector<int>& fields = fields_;
    const bool ownLayout = own_;
    const DateTime& now = now_;
    // The texts of each field; columns mapped to one field are joined by a full-width space.
    for (std::u16string& text : v) text.clear();
    std::array<bool, kFieldCount + 1> mapped{};
    for (std::size_t c = 0; c < fields.size() && c < row.size(); ++c) {
        const int f = fields[c];
        if (f <= 0 || f > kFieldCount) continue;
        std::u16string& to = v[static_cast<std::size_t>(f)];
        const std::size_t before = to.size();
        if (before > 0) to += kWideSpace;
        OneLine(row[c], to);
        if (to.size() == before + (before > 0 ? 1 : 0)) to.resize(before);
        mapped[static_cast<std::size_t>(f)] = true;
    }
    // The data file holds a comma as "~"; its birth-month CSV writes it as itself.
    if (ownLayout)
        for (std::u16string& text : v)
            if (text.find(u'~') != text.npos) text = DecodeFieldText(text);

    e.birthDate.reset();
    e.noMail = false;
    // The texts that go in as they are; in the program's own layout also those the form would
    // otherwise normalise.
    using Text = std::u16string EntryValues::*;
    static constexpr std::pair<F, Text> kAsTheyAre[] = {
        {F::Address, &EntryValues::address}, {F::Remark1, &EntryValues::remark1},
        {F::Remark2, &EntryValues::remark2}, {F::Remark3, &EntryValues::remark3},
        {F::Joint1, &EntryValues::joint1},   {F::Joint2, &EntryValues::joint2},
        {F::Joint3, &EntryValues::joint3}};
    static constexpr std::pair<F, Text> kOwnAsTheyAre[] = {
        {F::Name, &EntryValues::name},
        {F::Kana, &EntryValues::kana},
        {F::PostalCode, &EntryValues::postalCode},
        {F::Phone, &EntryValues::phone},
        {F::MailOrUrl, &EntryValues::mailOrUrl},
        {F::BirthText, &EntryValues::birthText}};
    // Swapped rather than copied: the texts of `v` are not read again, and cleared next row.
    for (const auto& [f, text] : kAsTheyAre) std::swap(e.*text, v[I(f)]);
    if (ownLayout) {
        for (const auto& [f, text] : kOwnAsTheyAre) std::swap(e.*text, v[I(f)]);
        if (ReadDate d = ReadBirthDate(v[I(F::BirthDate)]); d.kind == ReadDate::Kind::Date)
            e.birthDate = d.value;
    } else {
        std::swap(e.name, v[I(F::Name)]);
        FullWidthSpaces(e.name);
        std::swap(e.kana, v[I(F::Kana)]);
        if (!IsAscii(e.kana)) MakeHiragana(e.kana);
        FullWidthSpaces(e.kana);
        std::swap(e.postalCode, v[I(F::PostalCode)]);
        MakePostalCode(e.postalCode);
        std::swap(e.phone, v[I(F::Phone)]);
        MakePhone(e.phone);
        std::swap(e.mailOrUrl, v[I(F::MailOrUrl)]);
        if (e.mailOrUrl.empty()) {
        } else if (!LinkKind(e.mailOrUrl).empty()) {
            e.noMail = true;
        } else if (IsAscii(e.mailOrUrl)) {
            // The form's check for a text of single-byte characters, already trimmed.
            e.noMail = e.mailOrUrl.find(u'@') == e.mailOrUrl.npos ||
                       e.mailOrUrl.find(u'.') == e.mailOrUrl.npos;
        } else {
            const MailCheck check = CheckMailText(e.mailOrUrl);
            e.mailOrUrl = check.text;
            e.noMail = check.setNoMail;
        }
        e.birthText =
            CleanBirthText(mapped[I(F::BirthText)] ? v[I(F::BirthText)] : v[I(F::BirthDate)]);
        e.birthDate = DateOf(e.birthText);
        if (!e.birthDate && mapped[I(F::BirthDate)]) e.birthDate = DateOf(v[I(F::BirthDate)]);
    }
    if (e.name.empty() && e.kana.empty()) return {};
    e.noPhone = IsOn(v[I(F::NoPhone)]);
    e.noMail = e.noMail || IsOn(v[I(F::NoMail)]);
    e.noFlyer = IsOn(v[I(F::NoFlyer)]);
    e.noPostcard = IsOn(v[I(F::NoPostcard)]);
    e.expectation = Expectation(v[I(F::Expectation)]);
    if (v[I(F::Votes)].empty())
        e.votes.clear();
    else
        e.votes = Votes(v[I(F::Votes)]);

    std::u16string registered;
    if (mapped[I(F::Registered)])
        if (ReadDate d = ReadRegistered(v[I(F::Registered)], now); d.kind == ReadDate::Kind::Date)
            registered = FormatDateTime(d.value);

    bool stays = true;
    std::u16string line = Line(e, registered.empty() ? nowText_ : registered, stays);
    // The line as the data file will hold it: characters code page 932 lacks become "?".
    if (!stays) line = FromCp932(ToCp932(line));
    return line;
}

}  // namespace

std::u16string ImportedLine(const std::vector<std::u16string>& row, const std::vector<int>& fields,
                            const DateTime& now, bool ownLayout) {
    const ImportRows rows{row};
    return LineMaker(fields, now, ownLayout).Make(rows.front());
}

namespace {

// Fields 2 to 6 of a stored line, found in one pass.
std::array<std::u16string_view, 7> FirstFields(std::u16string_view line) {
    std::array<std::u16string_view, 7> f{};
    std::size_t start = 0;
    for (std::size_t n = 1; n <= 6; ++n) {
        const std::size_t comma = line.find(u',', start);
        f[n] = line.substr(std::min(start, line.size()),
                           comma == line.npos ? line.npos : comma - start);
        if (comma == line.npos) break;
        start = comma + 1;
    }
    return f;
}

}  // namespace

namespace {

// Two independent 64-bit hashes of a key, taken as the characters go by: a pair of them tells
// keys apart as surely as the keys themselves for any roster.
struct KeyHash {
    std::uint64_t a = 14695981039346656037ull, b = 0x9E3779B97F4A7C15ull;
    void Add(char16_t c) {
        a = (a ^ c) * 1099511628211ull;
        b = (b ^ c) * 0xFF51AFD7ED558CCDull;
        b ^= b >> 29;
    }
    void AddSqueezed(std::u16string_view s) {
        for (char16_t c : s)
            if (c != u' ' && c != 0x3000) Add(c);
    }
};

bool HasText(std::u16string_view s) {
    return std::any_of(s.begin(), s.end(), [](char16_t c) { return c != u' ' && c != 0x3000; });
}

}  // namespace

DuplicateKeys::LineKeys DuplicateKeys::Of(std::u16string_view line) {
    const std::array<std::u16string_view, 7> f = FirstFields(line);
    LineKeys keys;
    if (!HasText(f[I(F::Name)])) return keys;
    KeyHash name;
    name.AddSqueezed(f[I(F::Name)]);
    name.Add(0);
    const auto keyOf = [&name](char16_t kind, std::u16string_view text) {
        if (!HasText(text)) return Key{};
        KeyHash h = name;
        h.Add(kind);
        h.AddSqueezed(text);
        return Key{h.a, h.b | 1};
    };
    keys.byAddress = keyOf(u'A', f[I(F::Address)]);
    keys.byPhone = keyOf(u'P', f[I(F::Phone)]);
    return keys;
}

void DuplicateKeys::Reserve(std::size_t keys) {
    std::size_t size = 64;
    while (size < 2 * keys) size *= 2;
    if (size > slots_.size()) Rehash(size);
}

void DuplicateKeys::Rehash(std::size_t size) {
    std::vector<Key> old = std::move(slots_);
    slots_.assign(size, Key{});
    count_ = 0;
    for (const Key& k : old)
        if (k.second != 0) Put(k);
}

// Finds or puts a key (never the empty one): true when it was there.
bool DuplicateKeys::Put(const Key& key) {
    if (2 * (count_ + 1) > slots_.size()) Rehash(std::max<std::size_t>(64, 2 * slots_.size()));
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = key.first & mask;; i = (i + 1) & mask) {
        if (slots_[i] == key) return true;
        if (slots_[i].second == 0) {
            slots_[i] = key;
            ++count_;
            return false;
        }
    }
}

bool DuplicateKeys::Has(const Key& key) const {
    if (slots_.empty()) return false;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = key.first & mask;; i = (i + 1) & mask) {
        if (slots_[i] == key) return true;
        if (slots_[i].second == 0) return false;
    }
}

bool DuplicateKeys::Contains(const LineKeys& keys) const {
    return (keys.byAddress.second != 0 && Has(keys.byAddress)) ||
           (keys.byPhone.second != 0 && Has(keys.byPhone));
}

bool DuplicateKeys::Insert(const LineKeys& keys) {
    bool seen = false;
    if (keys.byAddress.second != 0) seen = Put(keys.byAddress);
    if (keys.byPhone.second != 0) seen = Put(keys.byPhone) || seen;
    return seen;
}

void DuplicateKeys::Prefetch(const LineKeys& keys) const {
    if (slots_.empty()) return;
    const std::size_t mask = slots_.size() - 1;
    for (const Key* key : {&keys.byAddress, &keys.byPhone})
        if (key->second != 0) __builtin_prefetch(&slots_[key->first & mask]);
}

ImportPlan PlanImport(const ImportRows& rows, const ImportMapping& mapping,
                      const std::vector<std::u16string>& roster, const DateTime& now,
                      const std::function<bool(std::size_t done)>& progress) {
    ImportPlan plan;
    const std::size_t first = mapping.header ? 1 : 0;
    if (rows.size() <= first) return plan;
    const bool own = IsOwnLayout(mapping.fields);

    // The rows' lines and the keys of both them and the roster's lines, made on two threads,
    // each row on its own; an empty line for a row without a name or reading. This thread takes
    // the second half and tells the progress.
    std::vector<std::u16string> made(rows.size());
    std::vector<DuplicateKeys::LineKeys> rowKeys(rows.size()), rosterKeys(roster.size());
    std::vector<char> blank(rows.size(), 0);
    std::atomic<bool> stop{false};
    auto make = [&](std::size_t from, std::size_t to, std::size_t rosterFrom, std::size_t rosterTo,
                    bool tells) {
        for (std::size_t i = rosterFrom; i < rosterTo; ++i)
            rosterKeys[i] = DuplicateKeys::Of(roster[i]);
        LineMaker maker(mapping.fields, now, own);
        constexpr std::size_t kStep = 512;
        for (std::size_t r = from; r < to; ++r) {
            if ((r - from) % kStep == 0) {
                if (stop.load(std::memory_order_relaxed)) return;
                // Half of the rows are done beside this thread's.
                if (tells && progress && !progress(2 * (r - from) + first)) {
                    stop = true;
                    return;
                }
            }
            const ImportRows::Row row = rows[r];
            if (std::all_of(row.begin(), row.end(),
                            [](std::u16string_view cell) { return Trim(cell).empty(); })) {
                blank[r] = 1;
                continue;
            }
            made[r] = maker.Make(row);
            if (!made[r].empty()) rowKeys[r] = DuplicateKeys::Of(made[r]);
        }
    };
    const std::size_t middle = first + (rows.size() - first) / 2, rosterMiddle = roster.size() / 2;
    RunBeside([&] { make(first, middle, 0, rosterMiddle, false); },
              [&] { make(middle, rows.size(), rosterMiddle, roster.size(), true); });
    if (stop) {
        plan.cancelled = true;
        return plan;
    }

    // Duplicates in file order: of the roster's entries and of earlier rows. The table is far
    // larger than the cache: the slots of the keys a few lines on are fetched ahead.
    constexpr std::size_t kAhead = 8;
    DuplicateKeys keys;
    keys.Reserve(2 * (roster.size() + rows.size()));
    for (std::size_t i = 0; i < rosterKeys.size(); ++i) {
        if (i + kAhead < rosterKeys.size()) keys.Prefetch(rosterKeys[i + kAhead]);
        keys.Insert(rosterKeys[i]);
    }
    plan.lines.reserve(rows.size() - first);
    for (std::size_t r = first; r < rows.size(); ++r) {
        if (r + kAhead < rows.size()) keys.Prefetch(rowKeys[r + kAhead]);
        if (blank[r]) continue;
        std::u16string& line = made[r];
        if (line.empty()) {
            ++plan.problems;
            plan.leftOut.push_back({u"名前なし", r});
            continue;
        }
        // A duplicate left out adds no keys: it has those of an entry already.
        if (!mapping.keepDuplicates && keys.Contains(rowKeys[r])) {
            ++plan.duplicates;
            plan.leftOut.push_back({u"重複", r});
            continue;
        }
        keys.Insert(rowKeys[r]);
        plan.lines.push_back(std::move(line));
    }
    if (progress) progress(rows.size());
    return plan;
}

void NumberLines(std::vector<std::u16string>& lines, const std::u16string* lastLine) {
    int number = NumberAfter(lastLine);
    for (std::u16string& line : lines) line.replace(3, 4, NoDigits(number++));
}

std::u16string LeftOutCsv(const ImportRows& rows, const ImportMapping& mapping,
                          const ImportPlan& plan) {
    std::u16string out;
    if (mapping.header && !rows.empty()) {
        std::vector<std::u16string> header{u"理由"};
        const ImportRows::Row cells = rows.front();
        header.insert(header.end(), cells.begin(), cells.end());
        AppendCsvRow(out, header);
    }
    for (const LeftOutRow& left : plan.leftOut) {
        std::vector<std::u16string> row{left.reason};
        const ImportRows::Row cells = rows[left.row];
        row.insert(row.end(), cells.begin(), cells.end());
        AppendCsvRow(out, row);
    }
    return out;
}

}  // namespace zl
