// Reading the text of a file brought into the roster: its encoding found from the bytes, its
// separator from the lines, and its fields by the rules of RFC 4180.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zl {

enum class TextEncoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Cp932 };

// A file's text: UTF-8 with or without its byte order mark, UTF-16 with one, else code page
// 932. Nullopt for bytes that are none of these (a NUL byte outside UTF-16, an invalid
// sequence): no text at all.
struct ImportText {
    TextEncoding encoding = TextEncoding::Utf8;
    std::u16string text;
};
std::optional<ImportText> DecodeImportText(std::string_view bytes);

// The separator of the lines: ',' , '\t' or ';', the one that splits the first lines most
// evenly (outside quotes); ',' when none does.
char16_t DetectSeparator(std::u16string_view text);

// The rows of a delimited text: fields separated by `separator`, a field in double quotes may
// hold separators, line breaks and doubled quotes; lines end with CR LF, LF or CR. Lines
// whose fields are all empty are skipped.
using ImportRows = std::vector<std::vector<std::u16string>>;
ImportRows ParseDelimited(std::u16string_view text, char16_t separator);

// One row written back as a CSV line (fields quoted when they hold a comma, quote or line
// break), ended by CR LF: for the file of the rows an import left out.
void AppendCsvRow(std::u16string& out, const std::vector<std::u16string>& row);

}  // namespace zl
