// Which field of an entry each column of an imported file goes to: guessed from a header line
// or from the values, and named by the header texts of the data file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/ImportText.h"

namespace zl {

// A column's field: 1 to 22 as RosterField counts them, or 0 for "取り込まない".
inline constexpr int kNotImported = 0;
inline constexpr std::u16string_view kNotImportedText = u"取り込まない";

// The name of a field as the data file's header writes it ("名前", "〒", ...), or
// "取り込まない" for kNotImported.
std::u16string ImportFieldName(int field);
// The field a name stands for (its header text, "-" or "取り込まない"); -1 for none.
int ImportFieldByName(std::u16string_view name);

// The fields of a file in the program's own layout: the data file's header, or the header of
// the birth-month CSV (its first fifteen labels, with any captions after them); else empty.
std::vector<int> OwnFormatFields(const std::vector<std::u16string>& header);

// The fields guessed from a header line; a field is given to one column only (remarks and
// joint names to up to three, in order).
std::vector<int> GuessFromHeader(const std::vector<std::u16string>& header);
// The fields guessed from the values of the columns in `rows` from `first` on.
std::vector<int> GuessFromValues(const ImportRows& rows, std::size_t first, std::size_t columns);
// Whether the first row reads as a header: it names at least one field, or the file's own
// layout, and does not itself look like values.
bool GuessHasHeader(const ImportRows& rows);

// The number of columns: the widest of the first rows.
std::size_t ColumnCount(const ImportRows& rows);

}  // namespace zl
