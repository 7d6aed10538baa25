#include "tools/Search.h"

#include <cstring>

#include "platform/CodePage932.h"
#include "platform/TextUtil.h"

namespace zl {

namespace {

// How often a byte occurs in roster lines as UTF-16 (either byte of a character): 2 for the
// bytes of ASCII digits, separators and spaces, of the kana block and of the common kanji, 1
// for capital letters, 0 for the rest.
int ByteCommonness(unsigned char b) {
    if (b == 0x00 || b == 0x20 || b == 0x2C || b == 0x2D || b == 0x2F || (b >= 0x30 && b <= 0x3A) ||
        (b >= 0x4E && b <= 0x9F) || b == 0xFF)
        return 2;
    return b >= 0x41 && b <= 0x5A ? 1 : 0;
}

// Finds one word in many lines: the memory is scanned (memchr) for one byte of the word's least
// common character, and the word compared where that character stands.
class WordFinder {
public:
    explicit WordFinder(std::u16string_view word) : word_(word) {
        int best = 3;
        for (std::size_t i = 0; i < word_.size(); ++i) {
            const int c = ByteCommonness(static_cast<unsigned char>(word_[i] & 0xFF));
            if (c < best) {
                best = c;
                at_ = i;
            }
        }
    }

    bool In(std::u16string_view text) const {
        const std::size_t m = word_.size();
        if (m == 0) return true;
        if (text.size() < m) return false;
        const char16_t c = word_[at_];
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        // The character sought stands at positions at_ to size - m + at_.
        const std::size_t endByte = 2 * (text.size() - m + at_ + 1);
        for (std::size_t from = 2 * at_; from < endByte;) {
            const void* hit = std::memchr(bytes + from, c & 0xFF, endByte - from);
            if (!hit) return false;
            const std::size_t byte =
                static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - bytes);
            // The byte belongs to the character at byte / 2, whichever its place in it.
            const std::size_t i = byte / 2;
            if (text[i] == c && i >= at_ &&
                std::memcmp(text.data() + i - at_, word_.data(), m * sizeof(char16_t)) == 0)
                return true;
            from = byte + 1;
        }
        return false;
    }

private:
    std::u16string_view word_;
    std::size_t at_ = 0;  // the character scanned for
};

}  // namespace

SearchWords ParseSearchText(std::u16string_view text) {
    // The JIS forms an input method writes ("−" U+2212 after digits, "〜" U+301C) as the lines
    // hold them.
    std::u16string encoded = ReplaceAll(WithCp932Forms(text), u",", u"~");
    SearchWords words;
    std::size_t amp = encoded.find(u'&');
    if (amp == std::u16string::npos) {
        words.word1 = std::move(encoded);
    } else {
        words.word1 = encoded.substr(0, amp);
        words.word2 = encoded.substr(amp + 1);
    }
    return words;
}

bool LineMatches(std::u16string_view line, const SearchWords& words) {
    return WordFinder(words.word1).In(line) && WordFinder(words.word2).In(line);
}

int SearchStartLine(int count, int selected) {
    if (selected < 0 || selected >= count - 1) return 0;
    return selected + 1;
}

int FindNextMatch(const std::vector<std::u16string>& lines, int selected,
                  const SearchWords& words) {
    const int count = static_cast<int>(lines.size());
    if (count == 0) return -1;
    const WordFinder word1(words.word1), word2(words.word2);
    auto matches = [&](int i) {
        const std::u16string& line = lines[static_cast<std::size_t>(i)];
        return word1.In(line) && word2.In(line);
    };
    const int start = SearchStartLine(count, selected);
    for (int i = start; i < count; ++i)
        if (matches(i)) return i;
    // Wrapped around: the lines above the start line, the selected one last.
    for (int i = 0; i < start; ++i)
        if (matches(i)) return i;
    return -1;
}

}  // namespace zl
