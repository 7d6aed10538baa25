// Imported rows made entries as the entry form makes them, and the rows left out: duplicates
// of the roster or of earlier rows, and rows without a name or reading.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/ImportText.h"
#include "platform/DateTime.h"

namespace zl {

// How the user mapped the file.
struct ImportMapping {
    bool header = false;          // the first row is a header, not an entry
    std::vector<int> fields;      // per column: 1 to 22, or kNotImported
    bool keepDuplicates = false;  // duplicates are imported too
};

// The stored line of one row with "No.0000" as its No., as Add builds it from the form: names
// and readings with full-width spaces, readings in hiragana, the postal code with its hyphen, the
// phone number made half-width, the birthdate read into both columns, commas held as "~";
// fields not mapped take the form's empty values (flags OFF, "不明" without votes, `now` as
// the registration time). When every column is mapped as the program's own layout writes it
// (`ownLayout`), the fields are kept as they are. Empty when the row has neither a name nor a
// reading.
std::u16string ImportedLine(const std::vector<std::u16string>& row, const std::vector<int>& fields,
                            const DateTime& now, bool ownLayout);

// The birthdate of the common short forms ("S50.1.5", "1975/01/05", "1975-1-5") read as
// ParseBirthDate reads them, without its passes over the text; nullopt for any other form.
std::optional<std::optional<DateTime>> QuickBirthDate(std::u16string_view text);

// Whether the fields are those of the program's own layout, column by column.
bool IsOwnLayout(const std::vector<int>& fields);

// The keys by which two entries are the same person: name and address, name and phone, each
// compared without spaces.
class DuplicateKeys {
public:
    // A key is held as two hashes of its text; the second is never 0 (0 marks a free slot).
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    // The two keys of a stored line, each empty ({0, 0}) when its field is, both without a name.
    struct LineKeys {
        Key byAddress, byPhone;
    };
    static LineKeys Of(std::u16string_view line);

    void Reserve(std::size_t keys);
    bool Contains(const LineKeys& keys) const;
    // Adds the keys; true when one of them was there already.
    bool Insert(const LineKeys& keys);
    // Brings the keys' slots into the cache ahead of their use.
    void Prefetch(const LineKeys& keys) const;

private:
    bool Put(const Key& key);
    bool Has(const Key& key) const;
    void Rehash(std::size_t size);
    std::vector<Key> slots_;  // open addressing, a power of two in size
    std::size_t count_ = 0;
};

struct LeftOutRow {
    std::u16string reason;  // "重複" or "名前なし"
    std::size_t row;        // its place in the rows
};

struct ImportPlan {
    std::vector<std::u16string> lines;  // the new entries, each with "No.0000"
    std::vector<LeftOutRow> leftOut;    // in file order
    int duplicates = 0, problems = 0;
    bool cancelled = false;
};

// Builds the entries of every row (after the header, when there is one) against the roster's
// lines. `progress` is called now and then with the rows done; false from it cancels.
ImportPlan PlanImport(const ImportRows& rows, const ImportMapping& mapping,
                      const std::vector<std::u16string>& roster, const DateTime& now,
                      const std::function<bool(std::size_t done)>& progress = {});

// Numbers the planned lines after `lastLine` (null: none), as Add numbers one.
void NumberLines(std::vector<std::u16string>& lines, const std::u16string* lastLine);

// The left-out rows as a CSV text: the header row (with "理由" before it) when there is one,
// then each row with its reason first.
std::u16string LeftOutCsv(const ImportRows& rows, const ImportMapping& mapping,
                          const ImportPlan& plan);

}  // namespace zl
