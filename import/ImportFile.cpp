/*
 * Turns a file's bytes into import rows and builds the preview the user maps columns from. Input
 * that looks like a zip is read as an xlsx workbook through the inflater. Anything else is decoded
 * as text and split on a separator detected from that text, and text that cannot be decoded gives
 * no rows. The preview holds at most kPreviewRows rows, plus a field guess per column both with
 * and without a header row.
 */
#include "import/ImportFile.h"

#include "import/ImportGuess.h"
#include "import/Xlsx.h"
#include "roster/RosterLine.h"

namespace zl {

std::optional<ImportRows> ReadImportRows(std::string_view bytes, Inflater* inflater) {
    if (LooksLikeZip(bytes)) return ReadXlsx(bytes, inflater);
    std::optional<ImportText> text = DecodeImportText(bytes);
    if (!text) return std::nullopt;
    return ParseDelimited(text->text, DetectSeparator(text->text));
}

ImportPreview BuildPreview(const ImportRows& rows, std::u16string fileName) {
    ImportPreview p;
    p.fileName = std::move(fileName);
    p.columns = ColumnCount(rows);
    p.header = GuessHasHeader(rows);
    for (std::size_t r = 0; r < rows.size() && r < kPreviewRows; ++r)
        p.rows.push_back(rows[r].Texts());
    p.withHeader = rows.empty() ? std::vector<int>() : GuessFromHeader(rows.front().Texts());
    // Pads or cuts the header guesses to the column count, so a file with an empty first row still
    // gets one kNotImported entry per column.
    p.withHeader.resize(p.columns, kNotImported);
    // Columns without a header word are guessed from their values.
    const std::vector<int> values = GuessFromValues(rows, 1, p.columns);
    // A value guess fills a column only if no other column already holds that field, so this step
    // never assigns one field twice.
    for (std::size_t c = 0; c < p.columns; ++c)
        if (p.withHeader[c] == kNotImported && values[c] != kNotImported &&
            std::find(p.withHeader.begin(), p.withHeader.end(), values[c]) == p.withHeader.end())
            p.withHeader[c] = values[c];
    p.withoutHeader = GuessFromValues(rows, 0, p.columns);
    for (int f = 0; f <= kFieldCount; ++f) p.fieldNames.push_back(ImportFieldName(f));
    return p;
}

}  // namespace zl
