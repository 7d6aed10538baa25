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
#include "platform/PageBlock.h"
#include "platform/TextUtil.h"
#include "tools/HeadSort.h"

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

using heads::ForEachTie;
using heads::HeadLess;
using heads::Heads;
using heads::RadixSortHeads;
using heads::StableHeadSort;

constexpr std::size_t kHeadWords = kSortKeyHeadBytes / 8;
// The head of a key string: its prefix, and mostly no more.
using KeyHead = Heads<kHeadWords>;
// Behind a shared prefix the lines begin with their numbers, which mostly differ: a shorter
// head of " " + line orders runs of tied key strings that share their prefix.
constexpr std::size_t kAfterWords = 3;
// Both, as tied lines are ordered: the head of the key string, then the head of " " + line.
using TieHead = Heads<kHeadWords + kAfterWords>;
// The lines of one key text, ordered among themselves: a longer head of " " + line, which
// reaches past the number and the name into the address, so that lines with equal numbers in
// one name are mostly told apart without reading them again.
using GroupHead = Heads<6>;

// How far into the collation keys of key strings with different prefixes further heads are
// taken before the key strings are compared whole.
constexpr std::size_t kMaxHeadSkip = 256;
// Distinct key texts remembered; lines with further texts are told apart by their text.
constexpr std::size_t kMaxKeyTexts = std::size_t{1} << 12;
constexpr std::uint32_t kUnknownText = UINT32_MAX;
// The `group` of a unit that stands for a single line.
constexpr std::uint32_t kOneLine = UINT32_MAX;
// How many lines ahead of the one read the next are fetched.
constexpr std::size_t kAhead = 8;
// Runs of tied lines at most this long are ordered by comparing them whole.
constexpr std::ptrdiff_t kInsertionRun = 16;

// Eight bytes read as one big-endian number.
std::uint64_t BigEndian(const unsigned char* b) {
    std::uint64_t v;
    std::memcpy(&v, b, 8);
    if constexpr (std::endian::native == std::endian::little) {
        v = ((v & 0x00FF00FF00FF00FFull) << 8) | ((v >> 8) & 0x00FF00FF00FF00FFull);
        v = ((v & 0x0000FFFF0000FFFFull) << 16) | ((v >> 16) & 0x0000FFFF0000FFFFull);
        v = (v << 32) | (v >> 32);
    }
    return v;
}

// The head of `N` words taken from the bytes of the collation key that follow the first `skip`
// bytes.
template <std::size_t N>
std::array<std::uint64_t, N> Head(const SortCollator& collator, std::u16string_view text,
                                  std::size_t skip = 0) {
    unsigned char bytes[kMaxHeadSkip + 8 * N];
    const std::size_t got = collator.SortKeyHead(text, bytes, skip + 8 * N);
    std::fill(bytes + got, bytes + skip + 8 * N, 0);
    std::array<std::uint64_t, N> words;
    for (std::size_t w = 0; w < N; ++w) words[w] = BigEndian(bytes + skip + 8 * w);
    return words;
}

bool IsLatinLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

std::u16string JoinedKeyText(std::u16string_view line, const std::vector<RosterField>& fields) {
    std::u16string joined;
    for (RosterField f : fields) joined += GetField(f, line).text;
    return joined;
}

// Orders a run of records by the whole texts that `text` gives for their lines, under the
// collator; equal texts keep their line order.
template <class It, class TextOf>
void OrderByWholeText(const SortCollator& collator, It first, It last, TextOf text) {
    std::sort(first, last, [](const auto& a, const auto& b) { return a.line < b.line; });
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
// distinct key text is converted to its prefix once. The prefix of a key string ends in padding
// spaces unless the text fills it, and nothing in the collation joins a space to what follows
// or lets it change how that is weighed. So when a prefix ends in a space, its own collation key
// begins with the head of every key string with that prefix, as long as its first level is at
// least a head long; and lines with that prefix order among themselves as the texts " " + line
// do. Such a key text is one unit of the sort, with one head, and its lines are ordered apart
// by the heads of " " + line. Every other line is a unit of its own, with the head of its key
// string. Units that tie on their heads are taken apart into their lines, which are ordered by
// further heads and, where those tie too, by their whole key strings.
class Sorter {
public:
    Sorter(const std::vector<std::u16string>& lines, int item)
        : lines_(lines), fields_(SortKeyFields(item)) {}

    std::vector<std::size_t> Order() {
        std::vector<KeyHead> units;
        ReadKeyTexts(units);
        // The lines of each grouped key text, side by side in line order.
        groupAt_.assign(texts_.size() + 1, 0);
        for (std::size_t t = 0; t < texts_.size(); ++t) {
            groupAt_[t + 1] = groupAt_[t] + (texts_[t].grouped ? texts_[t].lines : 0);
            if (texts_[t].grouped)
                units.push_back(
                    {texts_[t].head, texts_[t].firstLine, static_cast<std::uint32_t>(t)});
        }
        ReadGroupHeads();
        RadixSortHeads(units);

        std::vector<std::size_t> order;
        order.reserve(lines_.size());
        for (auto first = units.begin(); first != units.end();) {
            auto last = first + 1;
            while (last != units.end() && last->words == first->words) ++last;
            if (last - first > 1) {
                OrderTiedUnits(first, last, order);
            } else if (first->group == kOneLine) {
                order.push_back(first->line);
            } else {
                GroupIt group = groups_ + groupAt_[first->group];
                GroupIt end = groups_ + groupAt_[first->group + 1];
                OrderGroup(group, end);
                for (; group != end; ++group) order.push_back(group->line);
            }
            first = last;
        }
        return order;
    }

private:
    using TieIt = std::vector<TieHead>::iterator;
    using GroupIt = GroupHead*;

    struct KeyText {
        std::u16string prefix;
        std::uint32_t lines = 0;      // lines with the text
        std::uint32_t firstLine = 0;  // the first of them
        bool grouped = false;         // all its key strings share `head`
        std::array<std::uint64_t, kHeadWords> head{};
    };

    // The number of every line's key text, the first kMaxKeyTexts distinct texts kept; and a
    // unit for every line whose text is not grouped, with the head of its key string.
    void ReadKeyTexts(std::vector<KeyHead>& units) {
        textOf_.resize(lines_.size());
        units.reserve(lines_.size());  // pages only where written
        std::unordered_map<std::u16string, std::uint32_t> numbers;
        std::u16string text;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (i + kAhead < lines_.size()) __builtin_prefetch(lines_[i + kAhead].data());
            std::u16string joined = JoinedKeyText(lines_[i], fields_);
            const std::u16string* prefix = &text;
            auto found = numbers.find(joined);
            if (found != numbers.end()) {
                textOf_[i] = found->second;
                ++texts_[found->second].lines;
                prefix = &texts_[found->second].prefix;
            } else if (numbers.size() < kMaxKeyTexts) {
                textOf_[i] = static_cast<std::uint32_t>(texts_.size());
                NumberText(std::move(joined), static_cast<std::uint32_t>(i), numbers);
                prefix = &texts_.back().prefix;
            } else {
                textOf_[i] = kUnknownText;
                text = FromCp932(FixedWidthKeyBytes(joined));
            }
            const std::uint32_t t = textOf_[i];
            if (t != kUnknownText && texts_[t].grouped) continue;
            if (prefix != &text) text = *prefix;
            text += lines_[i];
            units.push_back(
                {Head<kHeadWords>(collator_, text), static_cast<std::uint32_t>(i), kOneLine});
        }
    }

    // Numbers a key text first seen in `line`.
    void NumberText(std::u16string joined, std::uint32_t line,
                    std::unordered_map<std::u16string, std::uint32_t>& numbers) {
        KeyText& text = texts_.emplace_back();
        text.prefix = FromCp932(FixedWidthKeyBytes(joined));
        text.lines = 1;
        text.firstLine = line;
        numbers.emplace(std::move(joined), static_cast<std::uint32_t>(texts_.size() - 1));
        // The key of the prefix alone begins with the head of every key string with that
        // prefix when its first level, which ends in the byte 01, fills the head.
        if (text.prefix.back() == u' ') {
            unsigned char bytes[kSortKeyHeadBytes] = {};
            collator_.SortKeyHead(text.prefix, bytes, kSortKeyHeadBytes);
            text.grouped =
                std::find(bytes, bytes + kSortKeyHeadBytes, 1) == bytes + kSortKeyHeadBytes;
            for (std::size_t w = 0; w < kHeadWords; ++w) text.head[w] = BigEndian(bytes + 8 * w);
        }
    }

    // The heads of " " + line of the lines of the grouped key texts, each text's together.
    void ReadGroupHeads() {
        if (groupAt_.back() == 0) return;
        // Written once each below: no pass to clear them first.
        groupBlock_ = PageBlock(groupAt_.back() * sizeof(GroupHead));
        groups_ = static_cast<GroupHead*>(groupBlock_.data());
        std::vector<std::uint32_t> fill(groupAt_.begin(), groupAt_.end() - 1);
        std::u16string text;
        const std::size_t n = lines_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The lines are read in order, and faster when the next are fetched ahead.
            if (i + kAhead < n) {
                __builtin_prefetch(lines_[i + kAhead].data());
                __builtin_prefetch(lines_[i + kAhead].data() + 32);
            }
            const std::uint32_t t = textOf_[i];
            if (t == kUnknownText || !texts_[t].grouped) continue;
            text.assign(1, u' ');
            text += lines_[i];
            groups_[fill[t]++] = {Head<GroupHead::kWords>(collator_, text),
                                  static_cast<std::uint32_t>(i), kOneLine};
        }
    }

    // Units with one head, taken apart into their lines and ordered, appended to `order`.
    void OrderTiedUnits(std::vector<KeyHead>::iterator first, std::vector<KeyHead>::iterator last,
                        std::vector<std::size_t>& order) {
        std::vector<TieHead> ties;
        for (auto u = first; u != last; ++u) {
            if (u->group == kOneLine) {
                ties.push_back(Tie(u->words, u->line));
                continue;
            }
            for (auto g = groupAt_[u->group]; g < groupAt_[u->group + 1]; ++g)
                ties.push_back(Tie(u->words, groups_[g].line));
        }
        std::sort(ties.begin(), ties.end(), HeadLess<TieHead::kWords>);
        OrderTie(ties.begin(), ties.end(), kSortKeyHeadBytes);
        for (const TieHead& h : ties) order.push_back(h.line);
    }

    std::u16string Prefix(std::uint32_t line) const {
        const std::uint32_t t = textOf_[line];
        return t == kUnknownText ? SortKeyPrefix(lines_[line], fields_) : texts_[t].prefix;
    }

    std::u16string KeyString(std::uint32_t line) const {
        std::u16string key = Prefix(line);
        key += lines_[line];
        return key;
    }

    // A tie record with the head of the key string; the head behind the prefix comes later.
    static TieHead Tie(const std::array<std::uint64_t, kHeadWords>& head, std::uint32_t line) {
        TieHead h{};
        std::copy(head.begin(), head.end(), h.words.begin());
        h.line = line;
        return h;
    }

    // Whether all lines of the run have the same key text.
    bool SameText(TieIt first, TieIt last) const {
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

    // The lines of one grouped key text, by the heads of " " + line, and by the whole lines
    // where those tie.
    void OrderGroup(GroupIt first, GroupIt last) {
        groupSort_(first, last);
        std::vector<std::pair<GroupIt, GroupIt>> runs;
        ForEachTie(first, last, 0, GroupHead::kWords,
                   [&](GroupIt a, GroupIt b) { runs.emplace_back(a, b); });
        OrderRunsByLines(runs);
    }

    // A run of lines whose key strings tie in the first `skip` bytes of their collation keys.
    // Lines with one prefix ending in a space are ordered by the heads of " " + line; lines
    // with different prefixes by the next bytes of their collation keys, as far as
    // kMaxHeadSkip. What still ties is compared whole.
    void OrderTie(TieIt first, TieIt last, std::size_t skip) {
        if (SameText(first, last) && Prefix(first->line).back() == u' ') {
            std::u16string text;
            for (auto it = first; it != last; ++it) {
                text.assign(1, u' ');
                text += lines_[it->line];
                const auto after = Head<kAfterWords>(collator_, text);
                std::copy(after.begin(), after.end(), it->words.begin() + kHeadWords);
            }
            std::sort(first, last, HeadLess<TieHead::kWords>);
            std::vector<std::pair<TieIt, TieIt>> runs;
            ForEachTie(first, last, kHeadWords, TieHead::kWords,
                       [&](TieIt a, TieIt b) { runs.emplace_back(a, b); });
            OrderRunsByLines(runs);
            return;
        }
        // A few lines are compared whole at once; many get further heads first.
        auto keyString = [&](std::uint32_t i) { return KeyString(i); };
        if (skip > kMaxHeadSkip || last - first <= kInsertionRun) {
            OrderByWholeText(collator_, first, last, keyString);
            return;
        }
        for (auto it = first; it != last; ++it) {
            const auto head = Head<kHeadWords>(collator_, KeyString(it->line), skip);
            std::copy(head.begin(), head.end(), it->words.begin());
        }
        std::sort(first, last, HeadLess<TieHead::kWords>);
        ForEachTie(first, last, 0, kHeadWords,
                   [&](TieIt a, TieIt b) { OrderTie(a, b, skip + kSortKeyHeadBytes); });
    }

    // Runs of lines of one prefix ending in a space, each in line order and tied on the heads
    // of " " + line: ordered by the texts " " + line whole.
    template <class It>
    void OrderRunsByLines(const std::vector<std::pair<It, It>>& runs) {
        auto lineText = [&](std::uint32_t i) { return lines_[i]; };
        auto afterSpace = [&](std::uint32_t i) {
            std::u16string text(1, u' ');
            text += lines_[i];
            return text;
        };
        auto orderRun = [&](It a, It b) {
            // Lines that all begin with one Latin letter (as "No." does) compare as they are:
            // no collation rule lets a space change how a letter after it is weighed.
            const std::u16string& head = lines_[a->line];
            const char16_t c = head.empty() ? u'\0' : head[0];
            bool plain = IsLatinLetter(c);
            for (auto it = a + 1; plain && it != b; ++it)
                plain = !lines_[it->line].empty() && lines_[it->line][0] == c;
            if (!plain) {
                OrderByWholeText(collator_, a, b, afterSpace);
            } else if (b - a > kInsertionRun) {
                OrderByWholeText(collator_, a, b, lineText);
            } else {
                // Mostly two or three lines: an insertion sort, which keeps equal lines in
                // order.
                for (auto it = a + 1; it != b; ++it) {
                    const std::uint32_t line = it->line;
                    auto hole = it;
                    for (;
                         hole != a && collator_.Compare(lines_[(hole - 1)->line], lines_[line]) > 0;
                         --hole)
                        hole->line = (hole - 1)->line;
                    hole->line = line;
                }
            }
        };
        // The tied lines lie anywhere in memory: they are fetched some runs ahead.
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
    }

    const std::vector<std::u16string>& lines_;
    const std::vector<RosterField> fields_;
    const SortCollator collator_;
    std::vector<std::uint32_t> textOf_;   // number of the line's key text, or kUnknownText
    std::vector<KeyText> texts_;          // the numbered key texts
    std::vector<std::uint32_t> groupAt_;  // where each grouped text's lines begin in groups_
    PageBlock groupBlock_;
    GroupHead* groups_ = nullptr;  // the lines of the grouped key texts, text by text
    StableHeadSort<GroupHead> groupSort_;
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
