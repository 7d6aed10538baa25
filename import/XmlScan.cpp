/*
 * Reads XML forward one piece per call to Next: start tags, end tags and text runs, while
 * comments, processing instructions and declarations are skipped. Tag names lose their namespace
 * prefix, and a start tag keeps its raw attribute text so that Attr can search it afterwards;
 * name_ and attrs_ are views into the input. A self-closing tag sets pendingEnd_, so the following
 * call returns End without moving. Text and attribute values pass through Resolve, while CDATA is
 * copied as it stands. An unterminated construct ends the scan with Done.
 */
#include "import/XmlScan.h"

#include <cstdint>

namespace zl {

namespace {

// Zero, surrogates and values past U+10FFFF become U+FFFD. For example, U+00E9 gives 0xC3 (0xC0 |
// 0xE9 >> 6) and then 0xA9 (0x80 | 0x29).
void AppendUtf8(std::uint32_t cp, std::string& out) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Whitespace ends a tag name, and so do the '/' and '>' that close the tag.
bool IsNameEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

}  // namespace

std::string_view XmlScan::Local(std::string_view name) {
    // Only the text after the last colon is kept, so "x:row" gives "row".
    const std::size_t colon = name.rfind(':');
    return colon == name.npos ? name : name.substr(colon + 1);
}

void XmlScan::Resolve(std::string_view raw, std::string& out) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '&') {
            out += c;
            continue;
        }
        const std::size_t semi = raw.find(';', i);
        // An '&' with no ';' within the next 12 characters is copied as a plain character, and the
        // scan goes on with the character after it.
        if (semi == raw.npos || semi - i > 12) {
            out += c;
            continue;
        }
        const std::string_view ent = raw.substr(i + 1, semi - i - 1);
        if (ent == "lt")
            out += '<';
        else if (ent == "gt")
            out += '>';
        else if (ent == "amp")
            out += '&';
        else if (ent == "quot")
            out += '"';
        else if (ent == "apos")
            out += '\'';
        else if (ent.size() > 1 && ent[0] == '#') {
            const bool hex = ent[1] == 'x' || ent[1] == 'X';
            std::uint32_t cp = 0;
            // At least one digit must follow "#" or "#x". "&#x;" fails here and is copied
            // literally.
            bool ok = ent.size() > (hex ? 2u : 1u);
            for (std::size_t k = hex ? 2 : 1; k < ent.size() && ok; ++k) {
                const char d = ent[k];
                std::uint32_t v;
                if (d >= '0' && d <= '9')
                    v = static_cast<std::uint32_t>(d - '0');
                else if (hex && d >= 'a' && d <= 'f')
                    v = static_cast<std::uint32_t>(d - 'a' + 10);
                else if (hex && d >= 'A' && d <= 'F')
                    v = static_cast<std::uint32_t>(d - 'A' + 10);
                else {
                    ok = false;
                    break;
                }
                // For example, "&#x41;" gives 4 * 16 + 1 = 65, which is 'A'. The limit check stops
                // the loop before cp could overflow.
                cp = cp * (hex ? 16 : 10) + v;
                if (cp > 0x10FFFF) ok = false;
            }
            // The '&' is copied, and the rest of a rejected reference is copied as plain text by
            // the following iterations.
            if (!ok) {
                out += c;
                continue;
            }
            AppendUtf8(cp, out);
        } else {
            out += c;
            continue;
        }
        // Setting i to the ';' lets the loop's ++i resume after the reference.
        i = semi;
    }
}

XmlScan::Kind XmlScan::Next() {
    // The End of a self-closing tag comes on this later call, and name_ still holds the start
    // tag's name.
    if (pendingEnd_) {
        pendingEnd_ = false;
        return Kind::End;
    }
    while (pos_ < xml_.size()) {
        if (xml_[pos_] != '<') {
            const std::size_t lt = xml_.find('<', pos_);
            const std::string_view raw = xml_.substr(pos_, lt == xml_.npos ? xml_.npos : lt - pos_);
            pos_ = lt == xml_.npos ? xml_.size() : lt;
            text_.clear();
            Resolve(raw, text_);
            return Kind::Text;
        }
        const std::string_view rest = xml_.substr(pos_);
        if (rest.starts_with("<![CDATA[")) {
            const std::size_t end = rest.find("]]>");
            // With no closing "]]>" the loop breaks. pos_ is then set to the end, so this call and
            // every later one return Done.
            if (end == rest.npos) break;
            // 9 is the length of "<![CDATA[".
            text_.assign(rest.substr(9, end - 9));
            pos_ += end + 3;
            return Kind::Text;
        }
        if (rest.starts_with("<!--")) {
            const std::size_t end = rest.find("-->");
            if (end == rest.npos) break;
            pos_ += end + 3;
            continue;
        }
        // Declarations such as "<?xml ...?>" are skipped up to their first '>'.
        if (rest.starts_with("<?") || rest.starts_with("<!")) {
            const std::size_t end = rest.find('>');
            if (end == rest.npos) break;
            pos_ += end + 1;
            continue;
        }
        // A tag; quoted attribute values may hold ">".
        std::size_t i = 1;
        char quote = 0;
        for (; i < rest.size(); ++i) {
            const char c = rest[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (i >= rest.size()) break;
        std::string_view tag = rest.substr(1, i - 1);
        pos_ += i + 1;
        if (tag.starts_with("/")) {
            // The name stops at whitespace, so "</x:c >" gives "c".
            std::size_t e = 1;
            while (e < tag.size() && !IsNameEnd(tag[e])) ++e;
            name_ = Local(tag.substr(1, e - 1));
            return Kind::End;
        }
        // For example, "<c r=\"A1\"/>" gives the name "c" and the attribute text " r=\"A1\"".
        selfClosing_ = tag.ends_with("/");
        if (selfClosing_) tag.remove_suffix(1);
        std::size_t e = 0;
        while (e < tag.size() && !IsNameEnd(tag[e])) ++e;
        name_ = Local(tag.substr(0, e));
        attrs_ = tag.substr(e);
        pendingEnd_ = selfClosing_;
        return Kind::Start;
    }
    pos_ = xml_.size();
    return Kind::Done;
}

std::string XmlScan::Attr(std::string_view local) const {
    std::size_t i = 0;
    const std::string_view a = attrs_;
    while (i < a.size()) {
        while (i < a.size() && (a[i] == ' ' || a[i] == '\t' || a[i] == '\r' || a[i] == '\n')) ++i;
        const std::size_t nameStart = i;
        while (i < a.size() && a[i] != '=' && a[i] != ' ' && a[i] != '\t' && a[i] != '\r' &&
               a[i] != '\n')
            ++i;
        const std::string_view name = a.substr(nameStart, i - nameStart);
        while (i < a.size() && a[i] != '=' && a[i] != '"' && a[i] != '\'') ++i;
        if (i < a.size() && a[i] == '=') ++i;
        while (i < a.size() && (a[i] == ' ' || a[i] == '\t' || a[i] == '\r' || a[i] == '\n')) ++i;
        // A name with no quoted value is skipped. An empty name means nothing more can be read, so
        // the search stops.
        if (i >= a.size() || (a[i] != '"' && a[i] != '\'')) {
            if (name.empty()) break;
            continue;
        }
        const char q = a[i++];
        const std::size_t end = a.find(q, i);
        const std::string_view value = a.substr(i, end == a.npos ? a.npos : end - i);
        // An unclosed quote makes the value run to the end of the tag.
        i = end == a.npos ? a.size() : end + 1;
        // Local names are compared, so "r:id" matches "id". The first match wins.
        if (Local(name) == local) {
            std::string out;
            Resolve(value, out);
            return out;
        }
    }
    // An absent attribute and an empty value both give "".
    return {};
}

}  // namespace zl
