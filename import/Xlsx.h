// Reading the first sheet of a workbook (.xlsx: a zip container of XML parts) into rows of
// texts, as the cells show them: shared and inline strings, numbers with the leading zeros their
// format shows (postal codes, phone numbers), date cells as "YYYY/MM/DD".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "import/ImportText.h"

namespace zl {

class Inflater;

// Whether the bytes begin as a zip container does.
bool LooksLikeZip(std::string_view bytes);

// One member of a zip container, uncompressed; nullopt when it is missing, damaged, or packed
// by a method other than stored or deflate (`inflater` null: stored only).
std::optional<std::string> ZipMember(std::string_view zip, std::string_view name,
                                     Inflater* inflater);

// The first sheet's rows; nullopt when the bytes are no workbook.
std::optional<ImportRows> ReadXlsx(std::string_view bytes, Inflater* inflater);

// A number as a cell of the given format code shows it: dates ("yyyy/m/d", "ggge年m月d日", the
// built-in date formats) as "YYYY/MM/DD", zero placeholders ("0000000", "000-0000") with their
// zeros and literal characters, anything else as the general format writes it.
std::u16string FormatCellNumber(double value, int formatId, std::u16string_view formatCode);

}  // namespace zl
