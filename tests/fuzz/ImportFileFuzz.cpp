// Any bytes offered to the import: the encoding and separator found, the rows read (as text or
// as a workbook through the real inflater), and every row made an entry. The decoded text gives
// back the bytes for UTF-8, rows written back as CSV read the same, and every entry is one line
// of 22 fields.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "import/ImportFile.h"
#include "import/ImportGuess.h"
#include "import/ImportPlan.h"
#include "import/ImportText.h"
#include "import/Xlsx.h"
#include "platform/TextUtil.h"
#include "ui/ZlibInflater.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zl;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static ZlibInflater inflater;

    if (std::optional<ImportText> text = DecodeImportText(bytes)) {
        if (text->encoding == TextEncoding::Utf8 && ToUtf8(text->text) != bytes) std::abort();
        const char16_t sep = DetectSeparator(text->text);
        if (sep != u',' && sep != u'\t' && sep != u';') std::abort();
        for (const ImportRows::Row row : ParseDelimited(text->text, sep)) {
            std::u16string written;
            AppendCsvRow(written, row.Texts());
            if (ParseDelimited(written, u',') != ImportRows{row.Texts()}) std::abort();
        }
    }
    // Workbook parts inside any container, and the container itself.
    if (LooksLikeZip(bytes)) ZipMember(bytes, "xl/workbook.xml", &inflater);
    const std::optional<ImportRows> rows = ReadImportRows(bytes, &inflater);
    if (!rows) return 0;
    const ImportPreview preview = BuildPreview(*rows, u"fuzz");
    if (preview.withHeader.size() != preview.columns ||
        preview.withoutHeader.size() != preview.columns)
        std::abort();
    ImportMapping mapping{preview.header, preview.withHeader, false};
    const ImportPlan plan = PlanImport(*rows, mapping, {}, DateTime{2025, 1, 15, 10, 0, 0});
    for (const std::u16string& line : plan.lines)
        if (std::count(line.begin(), line.end(), u',') != 21 ||
            line.find_first_of(u"\r\n") != line.npos)
            std::abort();
    return 0;
}
