/*
 * Turns a file's raw bytes into UTF-16 text, picks its field separator and splits it into rows
 * that ImportRows holds in one text buffer. DecodeImportText looks for a byte order mark first.
 * Without one, it rejects control bytes, then tries strict UTF-8 and falls back to strict code
 * page 932, decoding large inputs in two halves. ParseDelimited fills ImportRows with Append,
 * EndField and EndRow in that order: Append adds to the open field, EndField closes it, and EndRow
 * keeps or drops the row. AppendCsvRow writes a row back out as CSV.
 */
#include "import/ImportText.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/CodePage932.h"
#include "platform/RunBeside.h"

namespace zl {

namespace {

// Strict UTF-8: nullopt at the first invalid sequence.
std::optional<std::u16string> StrictUtf8(std::string_view bytes) {
    // UTF-8 never yields more UTF-16 units than it has bytes, so a buffer of the byte count is
    // enough; `n` then gives the real length for the resize.
    std::u16string out(bytes.size(), u'\0');
    int32_t n = 0;
    UErrorCode err = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &n,
                  bytes.data(), static_cast<int32_t>(bytes.size()), &err);
    if (U_FAILURE(err)) return std::nullopt;
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// Reads the bytes in pairs, so an odd trailing byte is dropped; for example 0x41 0x00 gives u'A'
// little-endian and u'\x4100' big-endian.
std::u16string Utf16(std::string_view bytes, bool bigEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        out += static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    }
    return out;
}

bool HasControlBytes(std::string_view bytes) {
    // NUL and the controls no text file holds; tab, line ends, form feed and escape pass.
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // A 0x00 byte rejects the text here, while 0x1B or a tab passes; UTF-16 input is checked
        // for NUL after decoding instead, because its ASCII characters carry zero bytes.
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != 0x1B) return true;
    }
    return false;
}

// Decodes a large text in two halves on two threads, split after a line feed: a byte that
// neither UTF-8 nor code page 932 uses inside a character.
template <class Decode>
std::optional<std::u16string> InHalves(std::string_view bytes, Decode decode) {
    constexpr std::size_t kLarge = 1 << 20;
    // Below 1 MiB, or with no line feed after the middle, the whole text goes to one call;
    // otherwise the cut is the first line feed at or after the middle, and that line feed stays
    // with the first half.
    const std::size_t cut = bytes.size() < kLarge ? bytes.npos : bytes.find('\n', bytes.size() / 2);
    if (cut == bytes.npos) return decode(bytes);
    std::optional<std::u16string> first, second;
    // Each half writes only its own optional, so the two lambdas share no output.
    RunBeside([&] { first = decode(bytes.substr(0, cut + 1)); },
              [&] { second = decode(bytes.substr(cut + 1)); });
    // A failure in either half fails the whole, so one invalid sequence anywhere rules that
    // encoding out.
    if (!first || !second) return std::nullopt;
    first->append(*second);
    return first;
}

std::optional<std::u16string> StrictCp932(std::string_view bytes) {
    std::u16string text;
    if (!AppendFromCp932Strict(bytes, text)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<ImportText> DecodeImportText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        std::optional<std::u16string> text = StrictUtf8(bytes.substr(3));
        // A NUL that decodes from valid UTF-8 still rejects the file, as HasControlBytes does for
        // unmarked text.
        if (!text || text->find(u'\0') != text->npos) return std::nullopt;
        return ImportText{TextEncoding::Utf8Bom, std::move(*text)};
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        // FF FE marks little-endian and FE FF big-endian; the two-byte mark is skipped before
        // decoding.
        const bool big = bytes[0] == '\xFE';
        std::u16string text = Utf16(bytes.substr(2), big);
        if (text.find(u'\0') != text.npos) return std::nullopt;
        return ImportText{big ? TextEncoding::Utf16Be : TextEncoding::Utf16Le, std::move(text)};
    }
    if (HasControlBytes(bytes)) return std::nullopt;
    // A look at the start tells most code page 932 files from UTF-8 before the whole is tried.
    const std::size_t probe = bytes.size() <= 4096 ? bytes.npos : bytes.find('\n', 4096);
    // Texts of up to 4096 bytes, or with no line feed after byte 4096, go straight to the full
    // UTF-8 try. Otherwise the prefix up to that line feed is tried first, and a failure there
    // skips to code page 932. A full UTF-8 failure also falls through to code page 932.
    if (probe == bytes.npos || StrictUtf8(bytes.substr(0, probe)))
        if (std::optional<std::u16string> text = InHalves(bytes, StrictUtf8))
            return ImportText{TextEncoding::Utf8, std::move(*text)};
    std::optional<std::u16string> text = InHalves(bytes, StrictCp932);
    if (!text) return std::nullopt;
    return ImportText{TextEncoding::Cp932, std::move(*text)};
}

char16_t DetectSeparator(std::u16string_view text) {
    constexpr std::array<char16_t, 3> kSeparators{u',', u'\t', u';'};
    constexpr int kLines = 20;
    // Per separator, its count on each of the first lines, outside quotes.
    std::array<std::vector<int>, 3> counts;
    std::array<int, 3> current{};
    bool quoted = false;
    int lines = 0;
    for (std::size_t i = 0; i < text.size() && lines < kLines; ++i) {
        const char16_t c = text[i];
        if (c == u'"') {
            // A doubled quote inside a quoted field toggles twice, so it leaves the state as it
            // was.
            quoted = !quoted;
        } else if (!quoted && (c == u'\n' || c == u'\r')) {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            // Each line end stores the counts of the line just finished and resets them to zero;
            // CR LF counts as one line end.
            for (std::size_t s = 0; s < 3; ++s) counts[s].push_back(std::exchange(current[s], 0));
            ++lines;
        } else if (!quoted) {
            for (std::size_t s = 0; s < 3; ++s)
                if (c == kSeparators[s]) ++current[s];
        }
    }
    // When fewer than 20 lines were ended, the unfinished last line counts too, even as all zeros
    // after a final line end.
    if (lines < kLines)
        for (std::size_t s = 0; s < 3; ++s) counts[s].push_back(current[s]);
    // The best: found on most lines with the same count as on the first, then the most often.
    char16_t best = u',';
    long long bestScore = 0;
    for (std::size_t s = 0; s < 3; ++s) {
        const std::vector<int>& v = counts[s];
        // A separator missing from the first line is never chosen; when all three are missing, ','
        // stays.
        if (v.empty() || v.front() == 0) continue;
        long long same = 0, total = 0;
        for (int n : v) {
            if (n == v.front()) ++same;
            total += n;
        }
        // Matching lines dominate the score: with lines "a,b,c", "d,e", "f,g,h" the comma counts
        // are 2, 1, 2, so same = 2, total = 5 and the score is 2000005.
        const long long score = same * 1000000 + total;
        // The strict comparison keeps the earlier separator on a tie, in the order comma, tab,
        // semicolon.
        if (score > bestScore) {
            bestScore = score;
            best = kSeparators[s];
        }
    }
    return best;
}

// KeepRow is called directly instead of EndRow, so rows whose fields are all empty are kept here.
ImportRows::ImportRows(std::initializer_list<std::vector<std::u16string>> rows) {
    for (const std::vector<std::u16string>& row : rows) {
        for (const std::u16string& field : row) AddField(field);
        KeepRow();
    }
}

void ImportRows::KeepRow() {
    // The row ends at the current cell count, and the next row's text starts at the current end of
    // `text_`.
    ends_.push_back(cells_.size());
    rowText_ = text_.size();
    rowHasText_ = false;
}

void ImportRows::EndField() {
    // The cell covers the text from the field's start to the buffer's end, possibly zero long.
    cells_.push_back({fieldText_, text_.size() - fieldText_});
    rowHasText_ = rowHasText_ || !FieldEmpty();
    fieldText_ = text_.size();
}

// An all-empty row is undone by cutting cells back to the previous row's end and the text back to
// this row's start; a line ",," thus leaves no trace.
void ImportRows::EndRow() {
    if (rowHasText_) return KeepRow();
    cells_.resize(ends_.empty() ? 0 : ends_.back());
    text_.resize(rowText_);
    fieldText_ = rowText_;
}

void ImportRows::Reserve(std::size_t fields, std::size_t characters) {
    cells_.reserve(fields);
    text_.reserve(characters);
}

// Rows compare by their field texts, so two buffers laid out differently can still be equal.
bool operator==(const ImportRows& a, const ImportRows& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t r = 0; r < a.size(); ++r)
        if (!std::ranges::equal(a[r], b[r])) return false;
    return true;
}

ImportRows ParseDelimited(std::u16string_view text, char16_t separator) {
    ImportRows rows;
    // The fields take about as many characters as the text; their number is guessed from the
    // separators of its start.
    const std::u16string_view start = text.substr(0, 4096);
    // For example, a 4096-character start with 40 separators and 10 line feeds gives 51 fields;
    // for a text of 40960 characters that reserves 51 × (10 + 1) = 561 cells.
    const std::size_t startFields = std::count(start.begin(), start.end(), separator) +
                                    std::count(start.begin(), start.end(), u'\n') + 1;
    rows.Reserve(startFields * (text.size() / std::max<std::size_t>(start.size(), 1) + 1),
                 text.size());
    bool quoted = false;       // inside a quoted field
    bool lineHasText = false;  // the current line has a character other than its line end
    const std::size_t n = text.size();
    auto endRow = [&] {
        rows.EndField();
        rows.EndRow();
        lineHasText = false;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    rows.Append(u"\"");
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Up to the next quote at once.
                const std::size_t end = std::min(text.find(u'"', i), n);
                rows.Append(text.substr(i, end - i));
                // `i` lands one before the quote (or the end) so that the loop's increment reaches
                // it next.
                i = end - 1;
            }
            continue;
        }
        if (c == separator) {
            rows.EndField();
            // Separators mark the line as having text, so a final line of only separators still
            // reaches the last endRow below.
            lineHasText = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            endRow();
        } else if (c == u'"' && rows.FieldEmpty()) {
            quoted = true;
            lineHasText = true;
        } else {
            // The rest of an unquoted field at once.
            std::size_t end = i + 1;
            while (end < n && text[end] != separator && text[end] != u'\r' && text[end] != u'\n')
                ++end;
            rows.Append(text.substr(i, end - i));
            i = end - 1;
            lineHasText = true;
        }
    }
    // Text without a final line end gets its last row ended here; after a final line end, nothing
    // is open and no extra row is made.
    if (lineHasText || !rows.FieldEmpty()) endRow();
    return rows;
}

void AppendCsvRow(std::u16string& out, const std::vector<std::u16string>& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) out += u',';
        const std::u16string& f = row[i];
        // Only fields holding a comma, quote, CR or LF are quoted, with inner quotes doubled: a"b
        // becomes "a""b".
        if (f.find_first_of(u",\"\r\n") == f.npos) {
            out += f;
            continue;
        }
        out += u'"';
        for (char16_t c : f) {
            if (c == u'"') out += u'"';
            out += c;
        }
        out += u'"';
    }
    out += u"\r\n";
}

}  // namespace zl
