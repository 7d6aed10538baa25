// A small forward reader of XML as the parts of a workbook hold it: start and end tags with
// their attributes, and text with its entities and character references resolved. Namespace
// prefixes are dropped from names. No document type, no validation; damaged input ends early.
#pragma once

#include <string>
#include <string_view>

namespace zl {

class XmlScan {
public:
    enum class Kind { Start, End, Text, Done };

    explicit XmlScan(std::string_view xml) : xml_(xml) {}

    // The next tag or text; a tag written as "<a/>" comes as Start (with selfClosing) and End.
    Kind Next();

    std::string_view name() const { return name_; }  // Start, End: the local name
    bool selfClosing() const { return selfClosing_; }
    const std::string& text() const { return text_; }  // Text: resolved, UTF-8
    // An attribute of the current start tag by its local name, resolved; empty when absent.
    std::string Attr(std::string_view local) const;

private:
    static std::string_view Local(std::string_view name);
    static void Resolve(std::string_view raw, std::string& out);

    std::string_view xml_;
    std::size_t pos_ = 0;
    std::string_view name_, attrs_;
    bool selfClosing_ = false;
    bool pendingEnd_ = false;
    std::string text_;
};

}  // namespace zl
