// The one converter between the program's UTF-16 text and the bytes of Windows code page 932
// (Shift_JIS as Windows has it). Every byte that enters or leaves the program goes through here.
#pragma once

#include <string>
#include <string_view>

namespace zl {

// Unicode to code page 932; each character the code page lacks (a surrogate pair counts as one
// character) becomes one "?". The JIS forms of Cp932Form are written as their counterparts, as
// Windows writes them.
std::string ToCp932(std::u16string_view text);

// The same, appended to `out` (for writing many texts into one buffer without a copy).
void AppendToCp932(std::u16string_view text, std::string& out);

// Code page 932 to Unicode.
std::u16string FromCp932(std::string_view bytes);

// While an object of this class lives, the calls of this thread keep one converter of their
// own instead of borrowing one from the shared pool each time: for loops over many lines.
class Cp932Batch {
public:
    Cp932Batch();
    ~Cp932Batch();
    Cp932Batch(const Cp932Batch&) = delete;
    Cp932Batch& operator=(const Cp932Batch&) = delete;

private:
    bool outermost_;
};

// Code page 932 to Unicode, appended to `out`; false, with `out` as it was, when the bytes are
// not code page 932 text (an invalid or unassigned sequence).
bool AppendFromCp932Strict(std::string_view bytes, std::u16string& out);

// The character code page 932 holds for one that input methods and UTF-8 texts write in its JIS
// form (the wave dash U+301C for "～" U+FF5E, the minus sign U+2212 for "－" U+FF0D, U+2016,
// U+2014, U+00A2, U+00A3, U+00AC and U+00A6); any other character unchanged. Text that has
// passed through the code page holds only these counterparts.
char16_t Cp932Form(char16_t c);
std::u16string WithCp932Forms(std::u16string_view text);

// The characters of a text that code page 932 lacks (each once, in order of appearance; a
// surrogate pair counts as one): what ToCp932 turns into "?".
std::u16string CharsCp932Lacks(std::u16string_view text);

// The length of a text in code page 932 bytes.
std::size_t Cp932Length(std::u16string_view text);

// The length of one UTF-16 code unit (or surrogate pair, given as its first unit) in code page
// 932 bytes: 1 or 2.
std::size_t Cp932CharLength(std::u16string_view text, std::size_t pos);

}  // namespace zl
