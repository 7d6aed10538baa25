#include "import/ImportPlan.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <optional>

#include "editing/Birthdate.h"
#include "editing/FieldNormalisation.h"
#include "import/ImportGuess.h"
#include "platform/CodePage932.h"
#include "platform/TextUtil.h"
#include "roster/RosterLine.h"

namespace zl {

namespace {

constexpr std::u16string_view kWideSpace = u"　";
using F = RosterField;
constexpr std::size_t I(F f) { return static_cast<std::size_t>(f); }

// A cell as one line of text: line breaks and tabs made spaces, trimmed.
std::u16string OneLine(std::u16string_view cell) {
    std::u16string s(cell);
    for (char16_t& c : s)
        if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
    return std::u16string(Trim(s));
}

// Half-width katakana made full-width, then katakana made hiragana.
std::u16string Hiragana(std::u16string text) {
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
    return text;
}

bool IsAllDigits(std::u16string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

std::u16string PostalCode(std::u16string text) {
    if (text.starts_with(u"〒")) text = std::u16string(Trim(std::u16string_view(text).substr(1)));
    // A spreadsheet that held the code as a number dropped its leading zero.
    if (IsAllDigits(AsciiDigits(text)) && text.size() == 6) text.insert(0, u"0");
    return NormalisePostalCode(text);
}

std::u16string Phone(std::u16string text) {
    if (!LinkKind(text).empty()) return text;
    text = NormalisePhone(text);
    // Every number here begins with 0; a spreadsheet that held it as a number dropped it.
    if (IsAllDigits(text) && (text.size() == 9 || text.size() == 10) && text[0] != u'0')
        text.insert(0, u"0");
    return text;
}

bool IsOn(std::u16string_view v) {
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

std::optional<DateTime> DateOf(std::u16string_view text) {
    return ParseBirthDate(ReplaceAll(CleanBirthText(text), u"-", u"/"));
}

// The name and address keys compare without spaces; the phone by its digits and signs.
std::u16string Squeezed(std::u16string_view s) {
    std::u16string out;
    for (char16_t c : s)
        if (c != u' ' && c != 0x3000) out += c;
    return out;
}

}  // namespace

bool IsOwnLayout(const std::vector<int>& fields) {
    if (fields.size() < static_cast<std::size_t>(kFieldCount)) return false;
    for (int i = 0; i < kFieldCount; ++i)
        if (fields[static_cast<std::size_t>(i)] != i + 1) return false;
    return std::all_of(fields.begin() + kFieldCount, fields.end(), [](int f) { return f == 0; });
}

std::u16string ImportedLine(const std::vector<std::u16string>& row, const std::vector<int>& fields,
                            const DateTime& now, bool ownLayout) {
    // The texts of each field; columns mapped to one field are joined by a full-width space.
    std::array<std::u16string, kFieldCount + 1> v;
    std::array<bool, kFieldCount + 1> mapped{};
    for (std::size_t c = 0; c < fields.size() && c < row.size(); ++c) {
        const int f = fields[c];
        if (f <= 0 || f > kFieldCount) continue;
        std::u16string text = OneLine(row[c]);
        // The data file holds a comma as "~"; its birth-month CSV writes it as itself.
        if (ownLayout) text = DecodeFieldText(text);
        std::u16string& to = v[static_cast<std::size_t>(f)];
        if (!to.empty() && !text.empty()) to += kWideSpace;
        to += text;
        mapped[static_cast<std::size_t>(f)] = true;
    }

    EntryValues e;
    if (ownLayout) {
        e.name = v[I(F::Name)];
        e.kana = v[I(F::Kana)];
        e.postalCode = v[I(F::PostalCode)];
        e.phone = v[I(F::Phone)];
        e.mailOrUrl = v[I(F::MailOrUrl)];
        e.birthText = v[I(F::BirthText)];
        if (ReadDate d = ReadBirthDate(v[I(F::BirthDate)]); d.kind == ReadDate::Kind::Date)
            e.birthDate = d.value;
    } else {
        e.name = ReplaceAll(v[I(F::Name)], u" ", kWideSpace);
        e.kana = ReplaceAll(Hiragana(v[I(F::Kana)]), u" ", kWideSpace);
        e.postalCode = PostalCode(v[I(F::PostalCode)]);
        e.phone = Phone(v[I(F::Phone)]);
        e.mailOrUrl = v[I(F::MailOrUrl)];
        if (!LinkKind(e.mailOrUrl).empty()) {
            e.noMail = true;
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
    e.address = v[I(F::Address)];
    e.noPhone = IsOn(v[I(F::NoPhone)]);
    e.noMail = e.noMail || IsOn(v[I(F::NoMail)]);
    e.noFlyer = IsOn(v[I(F::NoFlyer)]);
    e.noPostcard = IsOn(v[I(F::NoPostcard)]);
    e.expectation = Expectation(v[I(F::Expectation)]);
    e.votes = Votes(v[I(F::Votes)]);
    e.remark1 = v[I(F::Remark1)];
    e.remark2 = v[I(F::Remark2)];
    e.remark3 = v[I(F::Remark3)];
    e.joint1 = v[I(F::Joint1)];
    e.joint2 = v[I(F::Joint2)];
    e.joint3 = v[I(F::Joint3)];

    DateTime registered = now;
    if (mapped[I(F::Registered)])
        if (ReadDate d = ReadRegistered(v[I(F::Registered)], now); d.kind == ReadDate::Kind::Date)
            registered = d.value;

    int replaced = 0;
    const std::u16string line = BuildLine(u"0000", e, FormatDateTime(registered), &replaced);
    // The line as the data file will hold it: characters code page 932 lacks become "?".
    return FromCp932(ToCp932(line));
}

std::u16string DuplicateKeys::Key(std::u16string_view name, char16_t kind,
                                  std::u16string_view value) {
    std::u16string key = Squeezed(name);
    key += u'\x01';
    key += kind;
    key += Squeezed(value);
    return key;
}

void DuplicateKeys::Add(std::u16string_view line) {
    const std::u16string name = GetField(F::Name, line).text;
    if (Squeezed(name).empty()) return;
    if (const std::u16string a = GetField(F::Address, line).text; !Squeezed(a).empty())
        keys_.insert(Key(name, u'A', a));
    if (const std::u16string p = GetField(F::Phone, line).text; !Squeezed(p).empty())
        keys_.insert(Key(name, u'P', p));
}

bool DuplicateKeys::Contains(std::u16string_view line) const {
    const std::u16string name = GetField(F::Name, line).text;
    if (Squeezed(name).empty()) return false;
    if (const std::u16string a = GetField(F::Address, line).text;
        !Squeezed(a).empty() && keys_.contains(Key(name, u'A', a)))
        return true;
    const std::u16string p = GetField(F::Phone, line).text;
    return !Squeezed(p).empty() && keys_.contains(Key(name, u'P', p));
}

ImportPlan PlanImport(const ImportRows& rows, const ImportMapping& mapping,
                      const std::vector<std::u16string>& roster, const DateTime& now,
                      const std::function<bool(std::size_t done)>& progress) {
    ImportPlan plan;
    DuplicateKeys keys;
    for (const std::u16string& line : roster) keys.Add(line);
    const bool own = IsOwnLayout(mapping.fields);
    constexpr std::size_t kStep = 512;
    const std::size_t first = mapping.header ? 1 : 0;
    for (std::size_t r = first; r < rows.size(); ++r) {
        if (progress && (r - first) % kStep == 0 && !progress(r)) {
            plan.cancelled = true;
            return plan;
        }
        const std::vector<std::u16string>& row = rows[r];
        if (std::all_of(row.begin(), row.end(),
                        [](const std::u16string& cell) { return Trim(cell).empty(); }))
            continue;
        std::u16string line = ImportedLine(row, mapping.fields, now, own);
        if (line.empty()) {
            ++plan.problems;
            plan.leftOut.push_back({u"名前なし", &row});
            continue;
        }
        if (keys.Contains(line) && !mapping.keepDuplicates) {
            ++plan.duplicates;
            plan.leftOut.push_back({u"重複", &row});
            continue;
        }
        keys.Add(line);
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
        header.insert(header.end(), rows.front().begin(), rows.front().end());
        AppendCsvRow(out, header);
    }
    for (const LeftOutRow& left : plan.leftOut) {
        std::vector<std::u16string> row{left.reason};
        row.insert(row.end(), left.row->begin(), left.row->end());
        AppendCsvRow(out, row);
    }
    return out;
}

}  // namespace zl
