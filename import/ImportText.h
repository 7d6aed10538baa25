// Reading the text of a file brought into the roster: its encoding found from the bytes, its
// separator from the lines, and its fields by the rules of RFC 4180.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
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

// The rows of a file, the texts of all their fields held in one buffer: a file of many rows is
// read and let go without an allocation per field.
class ImportRows {
    struct Cell {
        std::size_t from, length;
    };

    // An iterator over positions 0 to n of a container `C` whose C[i] is a value.
    template <class C, class V>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = V;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = V;
        Iterator() = default;
        Iterator(const C* c, std::size_t i) : c_(c), i_(i) {}
        V operator*() const { return (*c_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

    private:
        const C* c_ = nullptr;
        std::size_t i_ = 0;
    };

public:
    // One row's fields, as views valid while the rows are not added to.
    class Row {
    public:
        using iterator = Iterator<Row, std::u16string_view>;
        using const_iterator = iterator;
        using value_type = std::u16string_view;
        Row(const char16_t* text, const Cell* cells, std::size_t count)
            : text_(text), cells_(cells), count_(count) {}
        std::size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        std::u16string_view operator[](std::size_t i) const {
            return {text_ + cells_[i].from, cells_[i].length};
        }
        iterator begin() const { return {this, 0}; }
        iterator end() const { return {this, count_}; }
        std::vector<std::u16string> Texts() const { return {begin(), end()}; }

    private:
        const char16_t* text_;
        const Cell* cells_;
        std::size_t count_;
    };
    using iterator = Iterator<ImportRows, Row>;
    using const_iterator = iterator;
    using value_type = Row;

    ImportRows() = default;
    // Rows as they are given, blank ones too.
    ImportRows(std::initializer_list<std::vector<std::u16string>> rows);

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    Row operator[](std::size_t r) const {
        const std::size_t from = r == 0 ? 0 : ends_[r - 1];
        return {text_.data(), cells_.data() + from, ends_[r] - from};
    }
    Row front() const { return (*this)[0]; }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

    // Text added to the field being read, which EndField ends.
    void Append(std::u16string_view text) { text_.append(text); }
    bool FieldEmpty() const { return text_.size() == fieldText_; }
    void EndField();
    // A whole field of the row being read.
    void AddField(std::u16string_view text) {
        Append(text);
        EndField();
    }
    // Ends the row being read; a row whose fields are all empty is left out, as a file's blank
    // lines are.
    void EndRow();
    // Room for about `fields` fields of `characters` characters in all.
    void Reserve(std::size_t fields, std::size_t characters);

    friend bool operator==(const ImportRows& a, const ImportRows& b);

private:
    void KeepRow();
    std::u16string text_;
    std::vector<Cell> cells_;
    std::vector<std::size_t> ends_;  // per row, the end of its fields in `cells_`
    std::size_t rowText_ = 0;        // where the row being read begins in `text_`
    std::size_t fieldText_ = 0;      // where the field being read begins in `text_`
    bool rowHasText_ = false;
};

// The rows of a delimited text: fields separated by `separator`, a field in double quotes may
// hold separators, line breaks and doubled quotes; lines end with CR LF, LF or CR. Lines
// whose fields are all empty are skipped.
ImportRows ParseDelimited(std::u16string_view text, char16_t separator);

// One row written back as a CSV line (fields quoted when they hold a comma, quote or line
// break), ended by CR LF: for the file of the rows an import left out.
void AppendCsvRow(std::u16string& out, const std::vector<std::u16string>& row);

}  // namespace zl
