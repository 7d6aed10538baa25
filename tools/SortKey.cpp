#include "tools/SortKey.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <unordered_map>

#include "platform/CodePage932.h"
#include "platform/TextUtil.h"

namespace zl {
namespace {

bool IsCp932LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

const UChar* U(std::u16string_view s) { return reinterpret_cast<const UChar*>(s.data()); }

}  // namespace

std::vector<RosterField> SortKeyFields(int item) {
    using F = RosterField;
    switch (item) {
        case 0:
            return {F::Name};
        case 1:
            return {F::Kana};
        case 2:
            return {F::PostalCode, F::Address};
        case 3:
            return {F::BirthDate};
        case 4:
            return {F::Joint1};
        case 5:
            return {F::Joint2};
        case 6:
            return {F::Joint3};
        case 7:
            return {F::Remark1};
        case 8:
            return {F::Remark2};
        case 9:
            return {F::Remark3};
        case 10:
            return {F::Registered};
        default:
            return {};
    }
}

std::string FixedWidthKeyBytes(std::u16string_view joined) {
    std::string bytes = ToCp932(joined);
    std::size_t end = 0;
    while (end < bytes.size()) {
        std::size_t len = IsCp932LeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
        if (end + len > kSortKeyBytes) break;
        end += len;
    }
    bytes.resize(end);
    bytes.append(kSortKeyBytes - end, ' ');
    return bytes;
}

std::u16string SortKeyPrefix(std::u16string_view line, const std::vector<RosterField>& fields) {
    std::u16string joined;
    for (RosterField f : fields) joined += GetField(f, line).text;
    return FromCp932(FixedWidthKeyBytes(joined));
}

std::u16string SortKeyString(std::u16string_view line, const std::vector<RosterField>& fields) {
    std::u16string key = SortKeyPrefix(line, fields);
    key.append(line);
    return key;
}

SortCollator::SortCollator() {
    UErrorCode err = U_ZERO_ERROR;
    coll_ = ucol_open("ja", &err);
    if (U_FAILURE(err)) throw std::runtime_error("Japanese collator unavailable");
    ucol_setStrength(coll_, UCOL_SECONDARY);
    ucol_setAttribute(coll_, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &err);
    ucol_setAttribute(coll_, UCOL_NORMALIZATION_MODE, UCOL_ON, &err);
    if (U_FAILURE(err)) throw std::runtime_error("Japanese collator unavailable");
}

SortCollator::~SortCollator() { ucol_close(coll_); }

int SortCollator::Compare(std::u16string_view a, std::u16string_view b) const {
    return static_cast<int>(ucol_strcoll(coll_, U(a), static_cast<int32_t>(a.size()), U(b),
                                         static_cast<int32_t>(b.size())));
}

void SortCollator::AppendSortKey(std::u16string_view text, std::string& out) const {
    const std::size_t base = out.size();
    std::size_t room = text.size() * 4 + 16;
    for (;;) {
        out.resize(base + room);
        int32_t n = ucol_getSortKey(coll_, U(text), static_cast<int32_t>(text.size()),
                                    reinterpret_cast<uint8_t*>(out.data() + base),
                                    static_cast<int32_t>(room));
        if (n <= static_cast<int32_t>(room)) {
            out.resize(base + static_cast<std::size_t>(n));  // includes the final zero byte
            return;
        }
        room = static_cast<std::size_t>(n);
    }
}

std::u16string RenumberLine(std::u16string_view line, int position) {
    const FieldSlice no = GetField(RosterField::No, line);
    std::u16string out = u"No." + ZeroPad(position % 10000, 4);
    out.append(line.substr(no.start + no.length));
    return out;
}

std::size_t SortCollator::SortKeyHead(std::u16string_view text, unsigned char* out,
                                      std::size_t count) const {
    UCharIterator it;
    uiter_setString(&it, U(text), static_cast<int32_t>(text.size()));
    uint32_t state[2] = {0, 0};
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n =
        ucol_nextSortKeyPart(coll_, &it, state, out, static_cast<int32_t>(count), &err);
    return U_FAILURE(err) || n < 0 ? 0 : static_cast<std::size_t>(n);
}

namespace {

// The head of a collation key as big-endian numbers, so that comparing the numbers compares the
// bytes; a key that ends within the head is padded with zero bytes, which no key byte equals, so
// a shorter key that is a prefix of another still sorts first.
constexpr std::size_t kHeadWords = kSortKeyHeadBytes / 8;
using HeadWords = std::array<std::uint64_t, kHeadWords>;
// Behind a shared prefix the lines begin with their numbers, which mostly differ: a shorter
// head there keeps the sorted records small.
constexpr std::size_t kAfterWords = 3;
using AfterWords = std::array<std::uint64_t, kAfterWords>;
// The head of a line's key string, and for lines that share their key prefix with others the
// head of " " + line, which orders them among themselves.
struct KeyHead {
    HeadWords words{};
    AfterWords after{};
    std::uint32_t line = 0;
};
using HeadIt = std::vector<KeyHead>::iterator;

// How far into the collation keys of key strings with different prefixes further heads are
// taken before the key strings are compared whole.
constexpr std::size_t kMaxHeadSkip = 256;
// Distinct key texts remembered; lines with further texts are told apart by their text.
constexpr std::size_t kMaxKeyTexts = std::size_t{1} << 12;
constexpr std::uint32_t kUnknownText = UINT32_MAX;

std::uint64_t BigEndian(const unsigned char* b) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | b[i];
    return v;
}

// The head of `N` words taken from the bytes of the collation key that follow the first `skip`
// bytes.
template <std::size_t N = kHeadWords>
std::array<std::uint64_t, N> Head(const SortCollator& collator, std::u16string_view text,
                                  std::size_t skip = 0) {
    unsigned char bytes[kMaxHeadSkip + 8 * N] = {};
    collator.SortKeyHead(text, bytes, skip + 8 * N);
    std::array<std::uint64_t, N> words;
    for (std::size_t w = 0; w < N; ++w) words[w] = BigEndian(bytes + skip + 8 * w);
    return words;
}

// By head, then by the head behind the prefix, then by position: equal keys keep their old
// order.
bool HeadLess(const KeyHead& a, const KeyHead& b) {
    for (std::size_t w = 0; w < kHeadWords; ++w)
        if (a.words[w] != b.words[w]) return a.words[w] < b.words[w];
    for (std::size_t w = 0; w < kAfterWords; ++w)
        if (a.after[w] != b.after[w]) return a.after[w] < b.after[w];
    return a.line < b.line;
}

// Byte `d` of a head's sort bytes: the head, then the head behind the prefix, each word
// big-endian, so that the bytes in order compare as HeadLess does before the line.
constexpr std::size_t kRadixBytes = 8 * (kHeadWords + kAfterWords);
std::uint64_t RadixWord(const KeyHead& h, std::size_t w) {
    return w < kHeadWords ? h.words[w] : h.after[w - kHeadWords];
}
// Runs shorter than this are sorted by comparison.
constexpr std::ptrdiff_t kRadixSmallRun = 48;

// Orders the heads as HeadLess does, in time linear in their number for the bulk of the work:
// a most-significant-byte-first radix sort on the sort bytes, skipping words and bytes that
// the whole run shares, and comparison sorts for short runs. The scatter is stable and the
// heads come in order of their lines, so heads whose bytes are all equal stay in line order.
void RadixSortHeads(KeyHead* first, KeyHead* last, KeyHead* scratch, std::size_t depth) {
    const std::ptrdiff_t n = last - first;
    if (n < kRadixSmallRun) {
        std::sort(first, last, HeadLess);
        return;
    }
    // The bytes the whole run shares are passed over: a word at a time, each read once.
    std::uint64_t diff = 0;
    for (; depth < kRadixBytes; depth = (depth / 8 + 1) * 8) {
        const std::size_t w = depth / 8;
        const std::uint64_t w0 = RadixWord(*first, w);
        diff = 0;
        for (const KeyHead* h = first + 1; h != last; ++h) diff |= RadixWord(*h, w) ^ w0;
        diff &= ~std::uint64_t{0} >> (8 * (depth % 8));
        if (diff != 0) break;
    }
    if (depth >= kRadixBytes) return;  // all bytes equal: in line order already
    depth = depth / 8 * 8 + static_cast<std::size_t>(std::countl_zero(diff)) / 8;
    const std::size_t word = depth / 8;
    // Large runs take two bytes a pass, when both lie in one word.
    const bool wide = n >= (std::ptrdiff_t{1} << 16) && depth % 8 != 7;
    const unsigned bits = wide ? 16 : 8;
    const unsigned shift = 64 - bits - 8 * static_cast<unsigned>(depth % 8);
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    std::vector<std::size_t> count(std::size_t{1} << bits), at;
    for (const KeyHead* h = first; h != last; ++h) ++count[(RadixWord(*h, word) >> shift) & mask];
    at.resize(count.size());
    std::size_t sum = 0;
    for (std::size_t b = 0; b < count.size(); ++b) {
        at[b] = sum;
        sum += count[b];
    }
    for (const KeyHead* h = first; h != last; ++h)
        scratch[at[(RadixWord(*h, word) >> shift) & mask]++] = *h;
    std::copy(scratch, scratch + n, first);
    const std::size_t next = depth + bits / 8;
    std::size_t begin = 0;
    for (std::size_t b = 0; b < count.size(); ++b) {
        if (count[b] > 1) RadixSortHeads(first + begin, first + begin + count[b], scratch, next);
        begin += count[b];
    }
}

void RadixSortHeads(std::vector<KeyHead>& heads) {
    std::vector<KeyHead> scratch(heads.size());
    RadixSortHeads(heads.data(), heads.data() + heads.size(), scratch.data(), 0);
}

// Calls f(first, last) for every run of two or more heads with equal `part`.
template <class F, class Part = HeadWords>
void ForEachTie(HeadIt first, HeadIt last, F f, Part KeyHead::*part = &KeyHead::words) {
    while (first != last) {
        auto end = first + 1;
        while (end != last && (*end).*part == (*first).*part) ++end;
        if (end - first > 1) f(first, end);
        first = end;
    }
}

bool IsLatinLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

std::u16string JoinedKeyText(std::u16string_view line, const std::vector<RosterField>& fields) {
    std::u16string joined;
    for (RosterField f : fields) joined += GetField(f, line).text;
    return joined;
}

// Orders a run of heads by the whole texts that `text` gives for their lines, under the
// collator; equal texts keep their order.
template <class TextOf>
void OrderByWholeText(const SortCollator& collator, HeadIt first, HeadIt last, TextOf text) {
    std::sort(first, last, [](const KeyHead& a, const KeyHead& b) { return a.line < b.line; });
    std::vector<std::u16string> texts;
    texts.reserve(static_cast<std::size_t>(last - first));
    for (auto it = first; it != last; ++it) texts.push_back(text(it->line));
    std::vector<std::uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return collator.Compare(texts[a], texts[b]) < 0;
    });
    std::vector<std::uint32_t> lines;
    lines.reserve(order.size());
    for (std::uint32_t i : order) lines.push_back((first + i)->line);
    for (std::size_t i = 0; i < lines.size(); ++i)
        (first + static_cast<std::ptrdiff_t>(i))->line = lines[i];
}

// The order of the lines by their key strings, built from the heads of the collation keys.
//
// Most lines of a roster share their key text with others (equal names, empty fields). Each
// distinct key text is converted to its prefix once, and a line whose text is shared also gets,
// in the same pass over the lines, the head of " " + line: when lines with one prefix that ends
// in a padding space tie, their key strings differ only behind that space, and nothing in the
// collation joins a space to what follows or lets it change how that is weighed, so they order
// as the texts " " + line do.
class Sorter {
public:
    Sorter(const std::vector<std::u16string>& lines, int item)
        : lines_(lines), fields_(SortKeyFields(item)) {}

    std::vector<std::size_t> Order() {
        const std::size_t n = lines_.size();
        // The key text of every line, by number.
        textOf_.resize(n);
        std::vector<std::uint32_t> shared;
        std::vector<KeyHead> heads(n);
        std::unordered_map<std::u16string, std::uint32_t> numbers;
        std::u16string text;
        for (std::size_t i = 0; i < n; ++i) {
            std::u16string joined = JoinedKeyText(lines_[i], fields_);
            auto found = numbers.find(joined);
            if (found != numbers.end()) {
                textOf_[i] = found->second;
                ++shared[found->second];
            } else if (numbers.size() < kMaxKeyTexts) {
                textOf_[i] = static_cast<std::uint32_t>(prefixes_.size());
                prefixes_.push_back(FromCp932(FixedWidthKeyBytes(joined)));
                numbers.emplace(std::move(joined), textOf_[i]);
                shared.push_back(1);
            } else {
                textOf_[i] = kUnknownText;
            }
            text = textOf_[i] == kUnknownText ? FromCp932(FixedWidthKeyBytes(joined))
                                              : prefixes_[textOf_[i]];
            text += lines_[i];
            heads[i].words = Head(collator_, text);
            heads[i].line = static_cast<std::uint32_t>(i);
        }
        // Lines whose key text others share: the heads of " " + line, while the lines are
        // still read in order.
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t t = textOf_[i];
            if (t != kUnknownText && shared[t] > 1 && prefixes_[t].back() == u' ') {
                text.assign(1, u' ');
                text += lines_[i];
                heads[i].after = Head<kAfterWords>(collator_, text);
            }
        }
        // One sort orders runs of lines with one prefix by what follows it as well.
        RadixSortHeads(heads);
        ForEachTie(heads.begin(), heads.end(),
                   [&](HeadIt a, HeadIt b) { OrderTie(a, b, kSortKeyHeadBytes); });

        std::vector<std::size_t> order;
        order.reserve(n);
        for (const KeyHead& h : heads) order.push_back(h.line);
        return order;
    }

private:
    std::u16string KeyString(std::uint32_t line) const {
        const std::uint32_t t = textOf_[line];
        if (t == kUnknownText) return SortKeyString(lines_[line], fields_);
        std::u16string key;
        key.reserve(prefixes_[t].size() + lines_[line].size());
        key += prefixes_[t];
        key += lines_[line];
        return key;
    }

    // Whether all lines of the run have the same key text.
    bool SameText(HeadIt first, HeadIt last) const {
        const std::uint32_t t = textOf_[first->line];
        if (t != kUnknownText) {
            for (auto it = first + 1; it != last; ++it)
                if (textOf_[it->line] != t) return false;
            return true;
        }
        const std::u16string joined = JoinedKeyText(lines_[first->line], fields_);
        for (auto it = first + 1; it != last; ++it)
            if (textOf_[it->line] != kUnknownText ||
                JoinedKeyText(lines_[it->line], fields_) != joined)
                return false;
        return true;
    }

    // A run of lines whose key strings tie in the first `skip` bytes of their collation keys.
    // Lines with one prefix ending in a space are ordered by the heads of " " + line; lines
    // with different prefixes by the next bytes of their collation keys, as far as
    // kMaxHeadSkip. What still ties is compared whole.
    void OrderTie(HeadIt first, HeadIt last, std::size_t skip) {
        const std::uint32_t t = textOf_[first->line];
        if (SameText(first, last) && FirstPrefix(first).back() == u' ') {
            // Lines of a shared key text came sorted by the heads behind the prefix; others
            // get them now.
            if (t == kUnknownText) {
                std::u16string text;
                for (auto it = first; it != last; ++it) {
                    text.assign(1, u' ');
                    text += lines_[it->line];
                    it->after = Head<kAfterWords>(collator_, text);
                }
                std::sort(first, last, HeadLess);
            }
            auto afterSpace = [&](std::uint32_t i) {
                std::u16string text(1, u' ');
                text += lines_[i];
                return text;
            };
            // The tied lines lie anywhere in memory: they are fetched some runs ahead.
            std::vector<std::pair<HeadIt, HeadIt>> runs;
            ForEachTie(
                first, last, [&](HeadIt a, HeadIt b) { runs.emplace_back(a, b); }, &KeyHead::after);
            auto orderRun = [&](HeadIt a, HeadIt b) {
                // Mostly two lines (equal numbers in one name): compared in two kept texts.
                if (b - a == 2) {
                    const std::u16string& x = lines_[a->line];
                    const std::u16string& y = lines_[(a + 1)->line];
                    // Two lines that begin with one Latin letter (as "No." does) compare
                    // as they are: no collation rule lets a space change how a letter
                    // after it is weighed.
                    int order;
                    if (!x.empty() && !y.empty() && x[0] == y[0] && IsLatinLetter(x[0])) {
                        order = collator_.Compare(x, y);
                    } else {
                        pair_[0].assign(1, u' ');
                        pair_[0] += x;
                        pair_[1].assign(1, u' ');
                        pair_[1] += y;
                        order = collator_.Compare(pair_[0], pair_[1]);
                    }
                    if (order > 0) std::swap(a->line, (a + 1)->line);
                    return;
                }
                OrderByWholeText(collator_, a, b, afterSpace);
            };
            for (std::size_t r = 0; r < runs.size(); ++r) {
                if (r + 16 < runs.size())
                    for (auto it = runs[r + 16].first; it != runs[r + 16].second; ++it)
                        __builtin_prefetch(&lines_[it->line]);
                if (r + 8 < runs.size())
                    for (auto it = runs[r + 8].first; it != runs[r + 8].second; ++it) {
                        const char16_t* d = lines_[it->line].data();
                        __builtin_prefetch(d);
                        __builtin_prefetch(d + 32);
                    }
                orderRun(runs[r].first, runs[r].second);
            }
            return;
        }
        auto keyString = [&](std::uint32_t i) { return KeyString(i); };
        if (skip > kMaxHeadSkip) {
            OrderByWholeText(collator_, first, last, keyString);
            return;
        }
        for (auto it = first; it != last; ++it)
            it->words = Head(collator_, KeyString(it->line), skip);
        std::sort(first, last, HeadLess);
        ForEachTie(first, last,
                   [&](HeadIt a, HeadIt b) { OrderTie(a, b, skip + kSortKeyHeadBytes); });
    }

    std::u16string FirstPrefix(HeadIt first) const {
        const std::uint32_t t = textOf_[first->line];
        return t == kUnknownText ? SortKeyPrefix(lines_[first->line], fields_) : prefixes_[t];
    }

    const std::vector<std::u16string>& lines_;
    const std::vector<RosterField> fields_;
    const SortCollator collator_;
    std::vector<std::uint32_t> textOf_;     // number of the line's key text, or kUnknownText
    std::vector<std::u16string> prefixes_;  // the key prefix of each numbered key text
    std::u16string pair_[2];                // two lines compared whole
};

// The No field replaced by the new number; a No of the usual seven characters is overwritten in
// place.
void Renumber(std::u16string& line, int position) {
    if (line.size() >= 7 && line.find(u',') == (line.size() == 7 ? line.npos : 7)) {
        const std::u16string digits = ZeroPad(position % 10000, 4);
        line.replace(0, 7, u"No." + digits);
    } else {
        line = RenumberLine(line, position);
    }
}

}  // namespace

std::vector<std::size_t> SortOrder(const std::vector<std::u16string>& lines, int item) {
    return Sorter(lines, item).Order();
}

std::vector<std::size_t> WholeKeySortOrder(const std::vector<std::u16string>& lines, int item) {
    const std::vector<RosterField> fields = SortKeyFields(item);
    const SortCollator collator;

    // One collation key per line, all in one buffer; the sort then compares bytes only.
    std::string keys;
    std::vector<std::size_t> offsets;
    offsets.reserve(lines.size());
    for (const std::u16string& line : lines) {
        offsets.push_back(keys.size());
        collator.AppendSortKey(SortKeyString(line, fields), keys);
    }
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const char* base = keys.data();
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::strcmp(base + offsets[a], base + offsets[b]) < 0;
    });
    return order;
}

std::vector<std::u16string> SortRosterLines(std::vector<std::u16string> lines, int item) {
    const std::vector<std::size_t> order = SortOrder(lines, item);
    // Each line gets its new number where it stands, in memory order; then only the strings'
    // handles move into the new order.
    std::vector<std::uint32_t> position(lines.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        position[order[i]] = static_cast<std::uint32_t>(i);
    for (std::size_t i = 0; i < lines.size(); ++i)
        Renumber(lines[i], static_cast<int>(position[i]) + 1);
    std::vector<std::u16string> sorted;
    sorted.reserve(lines.size());
    for (std::size_t i : order) sorted.push_back(std::move(lines[i]));
    return sorted;
}

}  // namespace zl
