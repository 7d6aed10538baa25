/*
 * Decides whether a link target would start a program. Web and mail targets are passed over. Any
 * other target is cut down by FileText to a path: the query and fragment are dropped, and a
 * "file:" URL loses its scheme and host and is percent-decoded. Its last part is then tested
 * against the extension list and, through IsExecutableFile, against the file on disk.
 */
#include "platform/ProgramLink.h"

#include <algorithm>
#include <array>

#include "platform/FileSystem.h"
#include "platform/TextUtil.h"

namespace zl {

namespace {

// Kept in lower case because names are lowered before comparing; ".psm1" is listed apart since
// ends_with(".ps1") does not match it.
constexpr std::array<std::u16string_view, 27> kProgramExtensions = {
    u".exe", u".com",       u".bat",     u".cmd", u".scr",  u".pif",     u".msi",
    u".msc", u".lnk",       u".url",     u".hta", u".js",   u".jse",     u".vbs",
    u".vbe", u".wsf",       u".wsh",     u".ps1", u".psm1", u".reg",     u".cpl",
    u".jar", u".appref-ms", u".desktop", u".sh",  u".run",  u".appimage"};

// Only ASCII letters are lowered; every other character, full-width letters included, stays as it
// is.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Only `text` is lowered, so every `prefix` passed must already be lower case; a text shorter than
// the prefix never matches.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// "%XX" escapes decoded as UTF-8 bytes; a "%" that starts no escape stays.
std::u16string PercentDecoded(std::u16string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two hex digits after the "%": "a%2Eexe" gives the bytes "a.exe", while
        // "50%" and "%zz" keep their "%".
        if (text[i] == u'%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            bytes += ToUtf8(text.substr(i, 1));
        }
    }
    return FromUtf8(bytes);
}

// Trailing dots and spaces are dropped first, so "setup.exe. " is tested as "setup.exe".
bool EndsInProgramExtension(std::u16string_view name) {
    while (!name.empty() && (name.back() == u'.' || name.back() == u' ')) name.remove_suffix(1);
    std::u16string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    return std::any_of(kProgramExtensions.begin(), kProgramExtensions.end(),
                       [&](std::u16string_view e) { return lower.ends_with(e); });
}

// The last part of a path, after its last "/" or "\".
std::u16string_view LastPart(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

// The target without a "#" or "?" and what follows; a "file:" URL decoded.
std::u16string FileText(std::u16string_view target) {
    const std::size_t end = target.find_first_of(u"#?");
    std::u16string_view text = target.substr(0, end);
    if (!StartsWithNoCase(text, u"file:")) return std::u16string(text);
    text.remove_prefix(5);
    // "file:///path" and "file://host/path" (the host is dropped: only local files are looked
    // at); "file:/path" as it is.
    if (text.starts_with(u"//")) {
        text.remove_prefix(2);
        const std::size_t slash = text.find(u'/');
        // From "host/share/x" only "/share/x" is kept; a host with no path after it gives an empty
        // text, which TargetFile answers with nothing.
        text = slash == std::u16string_view::npos ? std::u16string_view() : text.substr(slash);
    }
    return PercentDecoded(text);
}

}  // namespace

bool IsWebOrMailTarget(std::u16string_view target) {
    return StartsWithNoCase(target, u"http://") || StartsWithNoCase(target, u"https://") ||
           StartsWithNoCase(target, u"mailto:");
}

std::optional<std::filesystem::path> TargetFile(std::u16string_view target) {
    if (IsWebOrMailTarget(target)) return std::nullopt;
    const std::u16string text = FileText(target);
    if (text.empty()) return std::nullopt;
    return PathFromText(text);
}

bool IsProgramName(std::u16string_view fileName) {
    if (EndsInProgramExtension(fileName)) return true;
    // "setup.exe:stream" or "setup.exe::$DATA" runs setup.exe on Windows.
    const std::size_t colon = fileName.find(u':', 1);
    // The search starts at 1, so a colon at the front is passed over; "setup.exe:stream" is tested
    // as "setup.exe".
    return colon != std::u16string_view::npos && EndsInProgramExtension(fileName.substr(0, colon));
}

std::optional<std::u16string> ProgramOfTarget(std::u16string_view target) {
    if (IsWebOrMailTarget(target)) return std::nullopt;
    const std::u16string text = FileText(target);
    // The name as typed and, for a "file:" URL, as decoded: either may name the program.
    for (std::u16string_view name :
         {LastPart(target.substr(0, target.find_first_of(u"#?"))), LastPart(text)})
        if (IsProgramName(name))
            return std::u16string(LastPart(text).empty() ? name : LastPart(text));
    // Only names that fail the extension test reach this look at the disk.
    if (!text.empty() && IsExecutableFile(PathFromText(text)))
        return std::u16string(LastPart(text));
    return std::nullopt;
}

}  // namespace zl
