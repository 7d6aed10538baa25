#include "import/ImportGuess.h"

#include <algorithm>
#include <array>

#include "editing/Birthdate.h"
#include "platform/TextUtil.h"
#include "roster/DataFile.h"
#include "roster/RosterLine.h"

namespace zl {

namespace {

// The data file's header labels, field 1 first.
const std::vector<std::u16string>& FieldNames() {
    static const std::vector<std::u16string> names = [] {
        std::vector<std::u16string> v;
        std::u16string_view h = kDataFileHeader;
        for (std::size_t start = 0;;) {
            const std::size_t comma = h.find(u',', start);
            v.emplace_back(h.substr(start, comma == h.npos ? h.npos : comma - start));
            if (comma == h.npos) break;
            start = comma + 1;
        }
        return v;
    }();
    return names;
}

// A header text compared loosely: without spaces and quotes, ASCII letters in lower case,
// full-width letters and digits made ASCII.
std::u16string Loose(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text) {
        if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<char16_t>(c - 0xFEE0);
        if (c == u' ' || c == u'\u3000' || c == u'"' || c == u'\t') continue;
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        out += c;
    }
    return out;
}

bool HasAny(std::u16string_view text, std::initializer_list<std::u16string_view> parts) {
    for (std::u16string_view p : parts)
        if (Contains(text, p)) return true;
    return false;
}

using F = RosterField;
constexpr int N(F f) { return static_cast<int>(f); }

// The field a header names by its words; 0 when none.
int HeaderField(std::u16string_view header) {
    const std::u16string_view trimmed = Trim(header);
    const std::vector<std::u16string>& names = FieldNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (trimmed == names[i]) return static_cast<int>(i) + 1;
    const std::u16string h = Loose(header);
    if (h.empty()) return 0;
    if (HasAny(h, {u"連名"})) return N(F::Joint1);
    if (HasAny(h, {u"フリガナ", u"ふりがな", u"ﾌﾘｶﾞﾅ", u"よみ", u"ヨミ", u"読み", u"かな", u"カナ",
                   u"kana", u"furigana", u"yomi"}))
        return N(F::Kana);
    if (HasAny(h, {u"郵便", u"〒", u"zip", u"postal"})) return N(F::PostalCode);
    if (HasAny(h, {u"住所", u"所在地", u"address"})) return N(F::Address);
    if (HasAny(h, {u"電話", u"tel", u"携帯", u"phone"})) return N(F::Phone);
    if (HasAny(h, {u"メール", u"mail", u"url", u"ホームページ"}) || h == u"hp")
        return N(F::MailOrUrl);
    if (HasAny(h, {u"生年月日", u"誕生日", u"birth"})) return N(F::BirthText);
    if (HasAny(h, {u"備考", u"メモ", u"memo", u"note", u"remark"})) return N(F::Remark1);
    if (HasAny(h, {u"期待度"})) return N(F::Expectation);
    if (HasAny(h, {u"票数"})) return N(F::Votes);
    if (HasAny(h, {u"登録日"})) return N(F::Registered);
    if (HasAny(h, {u"氏名", u"名前", u"姓名", u"name"})) return N(F::Name);
    return 0;
}

// Gives each field to its first column; remarks and joint names take the next of their three.
class FieldAssigner {
public:
    int Take(int field) {
        if (field == 0) return 0;
        if (field == N(F::Remark1) || field == N(F::Joint1)) {
            for (int f = field; f < field + 3; ++f)
                if (!taken_[static_cast<std::size_t>(f)]) return Mark(f);
            return 0;
        }
        return taken_[static_cast<std::size_t>(field)] ? 0 : Mark(field);
    }
    bool Taken(int field) const { return taken_[static_cast<std::size_t>(field)]; }

private:
    int Mark(int f) {
        taken_[static_cast<std::size_t>(f)] = true;
        return f;
    }
    std::array<bool, kFieldCount + 1> taken_{};
};

bool IsKana(char16_t c) {
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC ||
           (c >= 0xFF66 && c <= 0xFF9F) || c == u' ' || c == 0x3000 || c == 0x309B || c == 0x309C;
}
bool IsIdeograph(char16_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

// The digits of a text, full-width ones made ASCII.
std::u16string Digits(std::u16string_view text) {
    std::u16string d;
    for (char16_t c : AsciiDigits(text))
        if (c >= u'0' && c <= u'9') d += c;
    return d;
}

bool LooksMail(std::u16string_view v) {
    return Contains(v, u"@") || v.starts_with(u"http") || v.starts_with(u"www.");
}

bool LooksPostal(std::u16string_view v) {
    std::u16string s = AsciiHyphens(AsciiDigits(Trim(v)));
    if (s.starts_with(u"〒")) s.erase(0, 1);
    s = std::u16string(Trim(s));
    if (s.size() == 8 && s[3] == u'-') s.erase(3, 1);
    return s.size() == 7 && Digits(s).size() == 7;
}

bool LooksPhone(std::u16string_view v) {
    const std::u16string s = AsciiHyphens(AsciiDigits(Trim(v)));
    for (char16_t c : s)
        if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u'(' || c == u')' || c == u' ' ||
              c == u'+'))
            return false;
    const std::u16string d = Digits(s);
    return d.size() >= 9 && d.size() <= 11 && d[0] == u'0';
}

bool LooksDate(std::u16string_view v) {
    const std::u16string s = ReplaceAll(CleanBirthText(v), u"-", u"/");
    return !s.empty() && ParseBirthDate(s).has_value();
}

bool LooksAddress(std::u16string_view v) {
    return v.size() >= 5 && HasAny(v, {u"都", u"道", u"府", u"県", u"市", u"区", u"町", u"村"});
}

bool LooksKana(std::u16string_view v) {
    const std::u16string_view t = Trim(v);
    return !t.empty() && std::all_of(t.begin(), t.end(), IsKana);
}

bool LooksName(std::u16string_view v) {
    const std::u16string_view t = Trim(v);
    if (t.empty() || t.size() > 16) return false;
    bool ideograph = false;
    for (char16_t c : t) {
        if (IsIdeograph(c))
            ideograph = true;
        else if (!IsKana(c) && c != 0x3005)
            return false;  // 々
    }
    return ideograph;
}

// Whether a value looks like one of a field's values rather than a header.
bool LooksLikeValue(std::u16string_view v) {
    return LooksMail(v) || LooksPostal(v) || LooksPhone(v) || LooksDate(v);
}

}  // namespace

std::u16string ImportFieldName(int field) {
    if (field <= 0 || field > kFieldCount) return std::u16string(kNotImportedText);
    return FieldNames()[static_cast<std::size_t>(field - 1)];
}

int ImportFieldByName(std::u16string_view name) {
    if (name == u"-" || name == kNotImportedText) return kNotImported;
    const std::vector<std::u16string>& names = FieldNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<int>(i) + 1;
    return -1;
}

std::vector<int> OwnFormatFields(const std::vector<std::u16string>& header) {
    const std::vector<std::u16string>& names = FieldNames();
    // The birth-month CSV writes the last seven labels from the window's captions.
    constexpr std::size_t kFixed = 15;
    if (header.size() != names.size()) return {};
    for (std::size_t i = 0; i < kFixed; ++i)
        if (Trim(header[i]) != names[i]) return {};
    std::vector<int> fields(names.size());
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = static_cast<int>(i) + 1;
    return fields;
}

std::vector<int> GuessFromHeader(const std::vector<std::u16string>& header) {
    if (std::vector<int> own = OwnFormatFields(header); !own.empty()) return own;
    FieldAssigner fields;
    std::vector<int> out;
    for (const std::u16string& h : header) out.push_back(fields.Take(HeaderField(h)));
    return out;
}

std::vector<int> GuessFromValues(const ImportRows& rows, std::size_t first, std::size_t columns) {
    constexpr std::size_t kSample = 100;
    const std::size_t last = std::min(rows.size(), first + kSample);
    using Test = bool (*)(std::u16string_view);
    // In the order in which a column's values are tested: the narrowest forms first.
    const std::array<std::pair<Test, int>, 7> kinds{{{LooksMail, N(F::MailOrUrl)},
                                                     {LooksPostal, N(F::PostalCode)},
                                                     {LooksPhone, N(F::Phone)},
                                                     {LooksDate, N(F::BirthText)},
                                                     {LooksKana, N(F::Kana)},
                                                     {LooksAddress, N(F::Address)},
                                                     {LooksName, N(F::Name)}}};
    FieldAssigner fields;
    std::vector<int> out(columns, kNotImported);
    for (std::size_t c = 0; c < columns; ++c) {
        std::array<int, 7> hits{};
        int values = 0;
        for (std::size_t r = first; r < last; ++r) {
            if (c >= rows[r].size() || Trim(rows[r][c]).empty()) continue;
            ++values;
            for (std::size_t k = 0; k < kinds.size(); ++k)
                if (kinds[k].first(rows[r][c])) ++hits[k];
        }
        if (values == 0) continue;
        for (std::size_t k = 0; k < kinds.size(); ++k)
            if (hits[k] * 10 >= values * 6 && !fields.Taken(kinds[k].second)) {
                out[c] = fields.Take(kinds[k].second);
                break;
            }
    }
    return out;
}

bool GuessHasHeader(const ImportRows& rows) {
    if (rows.empty()) return false;
    const std::vector<std::u16string> first = rows.front().Texts();
    if (!OwnFormatFields(first).empty()) return true;
    bool names = false;
    for (const std::u16string& h : first) {
        if (LooksLikeValue(h)) return false;
        if (HeaderField(h) != 0) names = true;
    }
    return names;
}

std::size_t ColumnCount(const ImportRows& rows) {
    std::size_t n = 0;
    for (std::size_t r = 0; r < rows.size() && r < 100; ++r) n = std::max(n, rows[r].size());
    return n;
}

}  // namespace zl
