/*
 * Reads the first worksheet of an .xlsx package into ImportRows. ReadXlsx fetches the workbook,
 * its relationships, the first sheet, the shared strings and the styles as ZIP members through
 * ZipMember, stored or deflated through the Inflater. ReadSheet then walks the sheet's XML with
 * XmlScan and turns each cell into text: shared or inline strings, booleans, error and date
 * strings, and numbers. Numbers are shown through FormatCellNumber by the cell's style: dates from
 * day serials, whole numbers through digit placeholders, and otherwise a general form. Without
 * shared strings or styles, cells fall back to empty text or general numbers; without a workbook
 * or sheet there are no rows.
 */
#include "import/Xlsx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "import/XmlScan.h"
#include "platform/DateTime.h"
#include "platform/Services.h"
#include "platform/TextUtil.h"

namespace zl {

namespace {

// Little-endian reads of 2 and 4 bytes at `at`, as the ZIP headers store their fields.
std::uint32_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

// --- Cell formats ---

bool IsBuiltinDate(int id) {
    // With no custom code, only format ids in these ranges are read as dates.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// The first section of a format code, or the last one for codes with conditions ("[<=999]000;
// ...;000-0000" shows most numbers by its last section).
std::u16string_view Section(std::u16string_view code) {
    std::vector<std::u16string_view> sections;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == u'"')
            quoted = !quoted;
        else if (code[i] == u'\\')
            ++i;
        else if (!quoted && code[i] == u';') {
            sections.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(code.substr(start));
    // Codes starting with a condition take their last non-empty section:
    // "[<=999]000;[<=99999]000-00;000-0000" yields "000-0000". Any other code yields its first
    // section.
    if (code.starts_with(u"[<") || code.starts_with(u"[>") || code.starts_with(u"[="))
        for (auto it = sections.rbegin(); it != sections.rend(); ++it)
            if (!it->empty()) return *it;
    return sections.front();
}

// Whether a format code shows a date: y, d or an era (g) outside quotes and brackets.
bool IsDateCode(std::u16string_view code) {
    // A lone 'm' is not counted, since it may mean minutes, so "h:mm" is not a date; a 'g' inside
    // "[$-411]" is skipped, but "ggge" after it makes a date.
    bool quoted = false;
    int bracket = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char16_t c = code[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\')
            ++i;
        else if (c == u'[')
            ++bracket;
        else if (c == u']')
            bracket = std::max(0, bracket - 1);
        else if (bracket == 0 && (c == u'y' || c == u'Y' || c == u'd' || c == u'D' || c == u'g'))
            return true;
    }
    return false;
}

// A whole number through a code of digit placeholders and literals; nullopt for codes with
// decimals, exponents, percent, text or fractions.
std::optional<std::u16string> Placeholders(long long value, std::u16string_view code) {
    // `pattern` and `literal` stay the same length: each placeholder or literal character adds one
    // entry to both.
    std::u16string pattern;  // '0', '#', or a literal
    std::vector<bool> literal;
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char16_t c = code[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            pattern += c;
            literal.push_back(true);
        } else if (c == u'\\' && i + 1 < code.size()) {
            pattern += code[++i];
            literal.push_back(true);
        } else if (c == u'[') {
            const std::size_t close = code.find(u']', i);
            if (close == code.npos) return std::nullopt;
            i = close;
        } else if (c == u'0' || c == u'#') {
            pattern += c;
            literal.push_back(false);
        } else if (c == u'.' || c == u'E' || c == u'e' || c == u'%' || c == u'@' || c == u'/' ||
                   c == u'?') {
            return std::nullopt;
        } else if (c == u',' || c == u'_' || c == u'*') {
            // A comma adds nothing, and the character after '_' or '*' is consumed without being
            // shown.
            if (c != u',' && i + 1 < code.size()) ++i;  // "_x" pads, "*x" fills: no character
        } else {
            pattern += c;
            literal.push_back(true);
        }
    }
    // A code with no '0' or '#' at all shows no number, so it yields nullopt and the caller falls
    // back.
    if (std::find(literal.begin(), literal.end(), false) == literal.end()) return std::nullopt;
    const bool negative = value < 0;
    std::u16string digits =
        ToU16(static_cast<int>(std::min<long long>(std::llabs(value), 2147483647)));
    if (std::llabs(value) > 2147483647) {
        digits.clear();
        for (long long v = std::llabs(value); v > 0; v /= 10)
            digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
    }
    // Zero has no digits to place, so only '0' placeholders show it: "#" gives empty text and
    // "000" gives "000".
    if (digits == u"0") digits.clear();
    // Fill from the right; the leftmost placeholder takes every digit left over.
    std::u16string out;
    std::ptrdiff_t d = static_cast<std::ptrdiff_t>(digits.size()) - 1;
    std::size_t leftmost = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (!literal[i]) {
            leftmost = i;
            break;
        }
    for (std::size_t k = pattern.size(); k-- > 0;) {
        if (literal[k]) {
            out.insert(out.begin(), pattern[k]);
            continue;
        }
        // For 1234567 through "000-0000", the right four '0' take 7, 6, 5, 4; '-' stays; the next
        // two take 3, 2; the leftmost takes the remaining "1", giving "123-4567". For 12 through
        // "000", the leftmost gets no digit and shows '0', giving "012".
        if (k == leftmost) {
            std::u16string rest = d >= 0 ? digits.substr(0, static_cast<std::size_t>(d) + 1) : u"";
            d = -1;
            if (rest.empty() && pattern[k] == u'0') rest = u"0";
            out.insert(0, rest);
        } else if (d >= 0) {
            out.insert(out.begin(), digits[static_cast<std::size_t>(d--)]);
        } else if (pattern[k] == u'0') {
            out.insert(out.begin(), u'0');
        }
    }
    if (negative) out.insert(out.begin(), u'-');
    return out;
}

std::u16string General(double value) {
    // Whole values under 1e15 print without decimals (42.0 gives "42"); anything else uses 15
    // significant digits (0.1 gives "0.1").
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return FromUtf8(buf);
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return FromUtf8(buf);
}

std::u16string SerialDate(double serial, bool withTime) {
    // Day 60 is the 29 February 1900 that never was; day 1 is 1 January 1900.
    long long days = static_cast<long long>(std::floor(serial));
    // Serials out of this range are shown as plain numbers instead of dates.
    if (days < 1 || days > 2958465) return General(serial);
    // Serials below 60 are shifted by one, so serial 1 counts as the 2 days after 1899-12-30 and
    // serial 61 needs no shift.
    if (days < 60) ++days;
    // Days since 1899-12-30 to a civil date.
    long long z = days - 25569 + 719468;  // to days since 0000-03-01 (1970-01-01 = 719468)
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    DateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    if (!withTime) return FormatDate(t);
    // The fraction of the day becomes rounded seconds: 0.5 gives 43200, that is 12:00:00.
    const long long seconds = std::llround((serial - std::floor(serial)) * 86400.0);
    // The hour is capped at 23, so a fraction that rounds to a full day still stays within the
    // day.
    t.hour = static_cast<int>(std::min<long long>(seconds / 3600, 23));
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    return FormatDateTime(t);
}

// --- Parts ---

struct Styles {
    std::map<int, std::u16string> codes;  // custom number formats by id
    std::vector<int> cellFormats;         // number format id by style index
};

// Only `xf` elements inside cellXfs are collected, so a cell's `s` attribute indexes `cellFormats`
// directly. `numFmt` codes are taken wherever they appear.
Styles ReadStyles(std::string_view xml) {
    Styles s;
    XmlScan x(xml);
    bool inCellXfs = false;
    for (XmlScan::Kind k; (k = x.Next()) != XmlScan::Kind::Done;) {
        if (k == XmlScan::Kind::Start) {
            if (x.name() == "numFmt")
                s.codes[std::atoi(x.Attr("numFmtId").c_str())] = FromUtf8(x.Attr("formatCode"));
            else if (x.name() == "cellXfs")
                inCellXfs = true;
            else if (inCellXfs && x.name() == "xf")
                s.cellFormats.push_back(std::atoi(x.Attr("numFmtId").c_str()));
        } else if (k == XmlScan::Kind::End && x.name() == "cellXfs") {
            inCellXfs = false;
        }
    }
    return s;
}

// The shared strings: each item's text runs, without its phonetic runs.
std::vector<std::u16string> ReadSharedStrings(std::string_view xml) {
    // Text counts only inside an `si` and a `t`, and outside any `rPh`. The counter allows nested
    // phonetic runs, and the max keeps a stray end from driving it negative.
    std::vector<std::u16string> strings;
    XmlScan x(xml);
    std::string current;
    int phonetic = 0;
    bool inText = false, inItem = false;
    for (XmlScan::Kind k; (k = x.Next()) != XmlScan::Kind::Done;) {
        if (k == XmlScan::Kind::Start) {
            if (x.name() == "si") {
                inItem = true;
                current.clear();
            } else if (x.name() == "rPh") {
                ++phonetic;
            } else if (x.name() == "t") {
                inText = !x.selfClosing();
            }
        } else if (k == XmlScan::Kind::End) {
            if (x.name() == "si") {
                strings.push_back(FromUtf8(current));
                inItem = false;
            } else if (x.name() == "rPh") {
                phonetic = std::max(0, phonetic - 1);
            } else if (x.name() == "t") {
                inText = false;
            }
        } else if (k == XmlScan::Kind::Text && inItem && inText && phonetic == 0) {
            current += x.text();
        }
    }
    return strings;
}

// The path of the first sheet, from the workbook and its relationships.
std::string FirstSheetPath(std::string_view workbook, std::string_view rels) {
    std::string id;
    XmlScan w(workbook);
    for (XmlScan::Kind k; (k = w.Next()) != XmlScan::Kind::Done;)
        if (k == XmlScan::Kind::Start && w.name() == "sheet") {
            // Only the first `sheet` element is used; its id picks the relationship whose Target
            // gives the path.
            id = w.Attr("id");
            break;
        }
    XmlScan r(rels);
    for (XmlScan::Kind k; (k = r.Next()) != XmlScan::Kind::Done;)
        if (k == XmlScan::Kind::Start && r.name() == "Relationship" && r.Attr("Id") == id) {
            std::string target = r.Attr("Target");
            // A Target starting with '/' is taken from the package root; any other is taken as
            // relative to "xl/".
            if (target.starts_with("/")) return target.substr(1);
            return "xl/" + target;
        }
    // When the id matches no relationship, or there are no relationships, the usual first-sheet
    // path is assumed.
    return "xl/worksheets/sheet1.xml";
}

// The column of a cell reference ("AB12" -> 27, counted from 0); -1 when it has none.
int ColumnOf(std::string_view ref) {
    int col = 0;
    std::size_t i = 0;
    // At most three letters are read: "AB12" gives 1 × 26 + 2 = 28, so column 27; "12" reads no
    // letter and gives -1.
    for (; i < ref.size() && i < 3; ++i) {
        const char c = ref[i];
        if (c >= 'A' && c <= 'Z')
            col = col * 26 + (c - 'A' + 1);
        else if (c >= 'a' && c <= 'z')
            col = col * 26 + (c - 'a' + 1);
        else
            break;
    }
    return i == 0 ? -1 : col - 1;
}

std::u16string NumberText(std::string_view v, int style, const Styles& styles) {
    char* end = nullptr;
    const std::string s(v);
    const double value = std::strtod(s.c_str(), &end);
    // A value with no leading number is kept as its text.
    if (end == s.c_str()) return FromUtf8(s);
    int id = 0;
    // A missing or out-of-range style leaves id 0, which FormatCellNumber shows in the general
    // form unless a custom code is stored under id 0.
    if (style >= 0 && static_cast<std::size_t>(style) < styles.cellFormats.size())
        id = styles.cellFormats[static_cast<std::size_t>(style)];
    auto code = styles.codes.find(id);
    return FormatCellNumber(value, id, code == styles.codes.end() ? u"" : code->second);
}

ImportRows ReadSheet(std::string_view xml, const std::vector<std::u16string>& shared,
                     const Styles& styles) {
    ImportRows rows;
    XmlScan x(xml);
    std::vector<std::u16string> row;
    int col = -1, style = -1;
    std::string type, value;
    bool inValue = false, inInline = false, inInlineText = false;
    int phonetic = 0;
    std::string inlineText;
    // A roster has some dozens of columns; cells far to the right are not read.
    constexpr int kMaxColumns = 1024;
    for (XmlScan::Kind k; (k = x.Next()) != XmlScan::Kind::Done;) {
        const std::string_view n = x.name();
        if (k == XmlScan::Kind::Start) {
            if (n == "row") {
                row.clear();
                col = -1;
            } else if (n == "c") {
                const int c = ColumnOf(x.Attr("r"));
                // A cell without a readable reference is placed one column after the previous cell
                // in its row.
                col = c >= 0 ? c : col + 1;
                style = x.Attr("s").empty() ? -1 : std::atoi(x.Attr("s").c_str());
                type = x.Attr("t");
                value.clear();
                inlineText.clear();
            } else if (n == "v") {
                inValue = !x.selfClosing();
            } else if (n == "is") {
                inInline = true;
            } else if (n == "rPh") {
                ++phonetic;
            } else if (n == "t" && inInline) {
                inInlineText = !x.selfClosing();
            }
        } else if (k == XmlScan::Kind::Text) {
            if (inValue)
                value += x.text();
            else if (inInlineText && phonetic == 0)
                inlineText += x.text();
        } else if (k == XmlScan::Kind::End) {
            if (n == "v") {
                inValue = false;
            } else if (n == "t") {
                inInlineText = false;
            } else if (n == "rPh") {
                phonetic = std::max(0, phonetic - 1);
            } else if (n == "is") {
                inInline = false;
            } else if (n == "c" && col >= 0 && col < kMaxColumns) {
                std::u16string text;
                if (type == "s") {
                    const long index = std::strtol(value.c_str(), nullptr, 10);
                    // A shared-string index out of range leaves the cell empty.
                    if (index >= 0 && static_cast<std::size_t>(index) < shared.size())
                        text = shared[static_cast<std::size_t>(index)];
                } else if (type == "inlineStr") {
                    text = FromUtf8(inlineText);
                } else if (type == "str" || type == "e" || type == "d") {
                    text = FromUtf8(value);
                    // A date cell keeps only its first ten characters with '-' turned to '/', so
                    // yyyy-mm-dd becomes yyyy/mm/dd.
                    if (type == "d") text = ReplaceAll(text.substr(0, 10), u"-", u"/");
                } else if (type == "b") {
                    text = value == "1" ? u"TRUE" : u"FALSE";
                } else if (!value.empty()) {
                    text = NumberText(value, style, styles);
                }
                // Gaps before a cell become empty fields, so each value keeps its column position.
                if (row.size() <= static_cast<std::size_t>(col))
                    row.resize(static_cast<std::size_t>(col) + 1);
                row[static_cast<std::size_t>(col)] = std::move(text);
            } else if (n == "row") {
                for (const std::u16string& text : row) rows.AddField(text);
                // EndRow drops a row whose cells are all empty, as with a text file's blank lines.
                rows.EndRow();
                row.clear();
            }
        }
    }
    return rows;
}

}  // namespace

bool LooksLikeZip(std::string_view bytes) { return bytes.starts_with("PK\x03\x04"); }

std::optional<std::string> ZipMember(std::string_view zip, std::string_view name,
                                     Inflater* inflater) {
    // The end of the central directory: its signature within the last 64 KiB and 22 bytes.
    if (zip.size() < 22) return std::nullopt;
    std::size_t eocd = std::string_view::npos;
    // The search covers the last 65557 bytes at most and goes backwards from the latest place a
    // 22-byte record can start, so the last signature found wins.
    const std::size_t lowest = zip.size() > 65557 ? zip.size() - 65557 : 0;
    for (std::size_t i = zip.size() - 22 + 1; i-- > lowest;)
        if (U32(zip, i) == 0x06054b50) {
            eocd = i;
            break;
        }
    if (eocd == std::string_view::npos) return std::nullopt;
    // The entry count is taken from offset 10 and the central directory's start from offset 16 of
    // that record.
    const std::uint32_t count = U16(zip, eocd + 10);
    std::size_t at = U32(zip, eocd + 16);
    for (std::uint32_t e = 0; e < count; ++e) {
        // Each central header is 46 bytes plus its name, extra field and comment; running past the
        // data or a wrong signature ends the search with nullopt.
        if (at + 46 > zip.size() || U32(zip, at) != 0x02014b50) return std::nullopt;
        const std::uint32_t method = U16(zip, at + 10);
        const std::size_t packed = U32(zip, at + 20), size = U32(zip, at + 24);
        const std::size_t nameLength = U16(zip, at + 28);
        const std::size_t skip = nameLength + U16(zip, at + 30) + U16(zip, at + 32);
        const std::size_t local = U32(zip, at + 42);
        if (at + 46 + nameLength > zip.size()) return std::nullopt;
        const std::string_view entry = zip.substr(at + 46, nameLength);
        at += 46 + skip;
        // Only an exact, case-sensitive name match is read; other entries are skipped by their
        // header lengths.
        if (entry != name) continue;
        if (local + 30 > zip.size() || U32(zip, local) != 0x04034b50) return std::nullopt;
        // The data starts after the 30-byte local header and that header's own name and extra
        // lengths, which can differ from the central ones.
        const std::size_t data = local + 30 + U16(zip, local + 26) + U16(zip, local + 28);
        if (data > zip.size() || packed > zip.size() - data) return std::nullopt;
        const std::string_view raw = zip.substr(data, packed);
        if (method == 0)
            return packed == size ? std::optional<std::string>(std::string(raw)) : std::nullopt;
        // Deflate shrinks by 1032 at most: a larger size is a damaged or hostile header.
        if (method == 8 && inflater && size / 1032 <= packed + 1)
            return inflater->Inflate(raw, size);
        return std::nullopt;
    }
    return std::nullopt;
}

std::u16string FormatCellNumber(double value, int formatId, std::u16string_view formatCode) {
    // Infinite and NaN values skip formatting and print through %.15g.
    if (!std::isfinite(value)) return General(value);
    const std::u16string_view section = Section(formatCode);
    // Writers also name the general format as a code of its own.
    if (section == u"General" || section == u"general" || section == u"GENERAL")
        return General(value);
    // A custom code decides by its own letters; with no code, the built-in id ranges decide.
    const bool date = formatCode.empty() ? IsBuiltinDate(formatId) : IsDateCode(section);
    if (date) {
        // Any 'h' in the section adds the time, as does built-in id 22 when there is no code.
        const bool time = Contains(section, u"h") || (formatCode.empty() && formatId == 22);
        return SerialDate(value, time);
    }
    // Placeholders are tried only for whole values under a custom code; a code it cannot handle
    // falls through to the general form.
    if (!formatCode.empty() && value == std::floor(value) && std::fabs(value) < 1e15)
        if (std::optional<std::u16string> shown =
                Placeholders(static_cast<long long>(value), section))
            return *shown;
    // Built-in "0" and "0.00"-style formats show the general form for whole numbers too.
    return General(value);
}

std::optional<ImportRows> ReadXlsx(std::string_view bytes, Inflater* inflater) {
    // The workbook and the chosen sheet are required; the relationships, shared strings and styles
    // are optional and fall back to defaults.
    if (!LooksLikeZip(bytes)) return std::nullopt;
    const std::optional<std::string> workbook = ZipMember(bytes, "xl/workbook.xml", inflater);
    if (!workbook) return std::nullopt;
    const std::optional<std::string> rels =
        ZipMember(bytes, "xl/_rels/workbook.xml.rels", inflater);
    const std::string sheetPath = FirstSheetPath(*workbook, rels ? *rels : std::string());
    const std::optional<std::string> sheet = ZipMember(bytes, sheetPath, inflater);
    if (!sheet) return std::nullopt;
    std::vector<std::u16string> shared;
    if (auto s = ZipMember(bytes, "xl/sharedStrings.xml", inflater)) shared = ReadSharedStrings(*s);
    Styles styles;
    if (auto s = ZipMember(bytes, "xl/styles.xml", inflater)) styles = ReadStyles(*s);
    return ReadSheet(*sheet, shared, styles);
}

}  // namespace zl
