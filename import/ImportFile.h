// A file brought into the roster: its rows, whatever kind of file it is, and what the mapping
// dialog shows of it.
#pragma once

#include <optional>
#include <string_view>

#include "import/ImportText.h"
#include "platform/Services.h"

namespace zl {

// The rows of a workbook's first sheet, or of a text file in any encoding and with any of the
// separators; nullopt for bytes that are neither.
std::optional<ImportRows> ReadImportRows(std::string_view bytes, Inflater* inflater);

// The first rows and the guesses for both readings of the first row.
inline constexpr std::size_t kPreviewRows = 8;
ImportPreview BuildPreview(const ImportRows& rows, std::u16string fileName);

}  // namespace zl
