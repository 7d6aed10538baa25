#include "editing/SingleLine.h"

#include <algorithm>

namespace zl {

bool IsLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u0085' ||
           c == u'\u2028' || c == u'\u2029';
}

void KeepSingleLine(std::u16string& text, int& caret) {
    std::size_t at =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(caret, 0)), 0, text.size());
    // The text before the edit held no line break, so every one belongs to the inserted piece,
    // which ends at the caret: those right before the caret end the piece and go.
    std::size_t end = at;
    while (end > 0 && IsLineBreak(text[end - 1])) --end;
    text.erase(end, at - end);
    at = end;

    std::u16string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            if (i + 1 < at) --at;  // CR LF: one blank for the two
            ++i;
        }
        kept += IsLineBreak(c) || c < u' ' || c == u'\u007F' ? u' ' : c;
    }
    text = std::move(kept);
    caret = static_cast<int>(at);
}

}  // namespace zl
