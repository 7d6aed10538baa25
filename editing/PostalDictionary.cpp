/*
 * Reads a postal-code dictionary file and answers lookups by code. Parse checks the header, the
 * section sizes, the checksum and every stored index before keeping the bytes; String and Find
 * then read at offsets that Parse has already bounded. The payload holds, in order, a source blob,
 * string offsets, UTF-16 units, places and rows sorted by code. AddressFromPostalCode turns a
 * hyphenated code into an address. It merges rows that read the same, and when several places
 * share a code it returns their common leading part plus the choices.
 */
#include "editing/PostalDictionary.h"

#include <algorithm>

#include "platform/FileSystem.h"

namespace zl {

namespace {

// The file's layout; scripts/postal_dictionary.py writes it and describes it in full.
constexpr std::string_view kMagic = "ZLPOSTAL";
constexpr std::uint32_t kFormat = 1;
constexpr std::size_t kHeaderSize = 48;
constexpr std::size_t kPlaceSize = 8;  // u32 prefecture, u32 city
constexpr std::size_t kRowSize = 12;   // u32 code, u16 place, u24 town, u24 street
// Seven decimal digits at most, the range of a postal code.
constexpr std::uint32_t kLargestCode = 9999999;

// Little-endian: the highest byte is read first and shifted down, so bytes 34 12 give 0x1234.
std::uint64_t ReadLE(std::string_view bytes, std::size_t at, int size) {
    std::uint64_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(ReadLE(bytes, at, 4));
}

// 64-bit FNV-1a over the payload, compared with the value stored at header offset 40.
std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

struct Row {
    std::uint32_t code, place, town, street;
};

Row RowAt(std::string_view bytes, std::size_t at) {
    return {U32(bytes, at), static_cast<std::uint32_t>(ReadLE(bytes, at + 4, 2)),
            static_cast<std::uint32_t>(ReadLE(bytes, at + 6, 3)),
            static_cast<std::uint32_t>(ReadLE(bytes, at + 9, 3))};
}

std::u16string Whole(const PostalPlace& p) { return p.prefecture + p.city + p.town + p.street; }

}  // namespace

std::optional<PostalDictionary> PostalDictionary::Parse(std::string bytes) {
    const std::string_view b = bytes;
    if (b.size() < kHeaderSize || b.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    if (U32(b, 8) != kFormat) return std::nullopt;
    const std::uint64_t rows = U32(b, 12), places = U32(b, 16), strings = U32(b, 20);
    const std::uint64_t units = U32(b, 24), sourceSize = U32(b, 28), payload = U32(b, 32);
    // The payload must fill the file exactly after the header, and at least one string is
    // required.
    if (payload != b.size() - kHeaderSize || strings == 0) return std::nullopt;
    // 64-bit sums of 32-bit counts cannot overflow.
    if (sourceSize + (strings + 1) * 4 + units * 2 + places * kPlaceSize + rows * kRowSize !=
        payload)
        return std::nullopt;
    if (Fnv1a64(b.substr(kHeaderSize)) != ReadLE(b, 40, 8)) return std::nullopt;

    PostalDictionary d;
    d.rows_ = rows;
    d.places_ = places;
    d.strings_ = strings;
    d.sourceAt_ = kHeaderSize;
    d.sourceSize_ = sourceSize;
    // The sections follow one another in this order, each starting where the previous one ends.
    d.offsetsAt_ = d.sourceAt_ + sourceSize;
    d.unitsAt_ = d.offsetsAt_ + (strings + 1) * 4;
    d.placesAt_ = d.unitsAt_ + units * 2;
    d.rowsAt_ = d.placesAt_ + places * kPlaceSize;

    // String offsets run from 0 to the number of units without going back.
    std::uint32_t previous = 0;
    if (U32(b, d.offsetsAt_) != 0) return std::nullopt;
    for (std::size_t i = 1; i <= strings; ++i) {
        const std::uint32_t offset = U32(b, d.offsetsAt_ + 4 * i);
        if (offset < previous) return std::nullopt;
        previous = offset;
    }
    if (previous != units) return std::nullopt;
    // Each place's prefecture and city must be valid string indexes.
    for (std::size_t i = 0; i < places; ++i)
        if (U32(b, d.placesAt_ + kPlaceSize * i) >= strings ||
            U32(b, d.placesAt_ + kPlaceSize * i + 4) >= strings)
            return std::nullopt;
    std::uint32_t previousCode = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        const Row r = RowAt(b, d.rowsAt_ + kRowSize * i);
        // Rows must be sorted by code so that Find can binary-search them, and every index must be
        // in range.
        if (r.code < previousCode || r.code > kLargestCode || r.place >= places ||
            r.town >= strings || r.street >= strings)
            return std::nullopt;
        previousCode = r.code;
    }
    d.bytes_ = std::move(bytes);
    return d;
}

// Offsets i and i+1 bound string i, so offsets 3 and 7 give four units starting at unit 3.
std::u16string PostalDictionary::String(std::uint32_t index) const {
    const std::uint32_t from = U32(bytes_, offsetsAt_ + 4 * index);
    const std::uint32_t to = U32(bytes_, offsetsAt_ + 4 * (index + 1));
    std::u16string s(to - from, u'\0');
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char16_t>(ReadLE(bytes_, unitsAt_ + 2 * (from + i), 2));
    return s;
}

std::vector<PostalPlace> PostalDictionary::Find(std::uint32_t code) const {
    // The first row whose code is not below the one sought.
    std::size_t low = 0, high = rows_;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (U32(bytes_, rowsAt_ + kRowSize * mid) < code)
            low = mid + 1;
        else
            high = mid;
    }
    std::vector<PostalPlace> found;
    // Rows with the searched code are contiguous because of the sort, so the scan stops at the
    // first other code.
    for (std::size_t i = low; i < rows_; ++i) {
        const Row r = RowAt(bytes_, rowsAt_ + kRowSize * i);
        if (r.code != code) break;
        const std::size_t place = placesAt_ + kPlaceSize * r.place;
        found.push_back({String(U32(bytes_, place)), String(U32(bytes_, place + 4)), String(r.town),
                         String(r.street)});
    }
    return found;
}

std::string PostalDictionary::source() const { return bytes_.substr(sourceAt_, sourceSize_); }

std::optional<PostalDictionary> ReadPostalDictionary(const std::filesystem::path& file) {
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return std::nullopt;
    return PostalDictionary::Parse(std::move(*bytes));
}

// Accepts only ddd-dddd with ASCII digits, so "123-4567" gives 1234567.
std::optional<std::uint32_t> PostalCodeNumber(std::u16string_view postalCode) {
    if (postalCode.size() != 8 || postalCode[3] != u'-') return std::nullopt;
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < postalCode.size(); ++i) {
        if (i == 3) continue;
        const char16_t c = postalCode[i];
        if (c < u'0' || c > u'9') return std::nullopt;
        n = n * 10 + (c - u'0');
    }
    return n;
}

std::optional<PostalAddress> AddressFromPostalCode(const PostalDictionary& dictionary,
                                                   std::u16string_view postalCode) {
    const std::optional<std::uint32_t> code = PostalCodeNumber(postalCode);
    if (!code) return std::nullopt;
    // Rows that read the same (two businesses at one street) are one place.
    std::vector<PostalPlace> places;
    std::vector<std::u16string> wholes;
    for (PostalPlace& p : dictionary.Find(*code)) {
        std::u16string whole = Whole(p);
        if (std::find(wholes.begin(), wholes.end(), whole) != wholes.end()) continue;
        wholes.push_back(std::move(whole));
        places.push_back(std::move(p));
    }
    if (places.empty()) return std::nullopt;
    // A single place gives its full address and no choices.
    if (places.size() == 1) return PostalAddress{wholes.front(), {}};

    // True when every place has the same value in the given part.
    const auto shared = [&](std::u16string PostalPlace::*part) {
        return std::all_of(places.begin(), places.end(),
                           [&](const PostalPlace& p) { return p.*part == places.front().*part; });
    };
    PostalAddress a;
    // Appends prefecture, city and town while all places agree, stopping at the first difference.
    // The street is never added, so places differing only by street give prefecture, city and
    // town.
    for (std::u16string PostalPlace::*part :
         {&PostalPlace::prefecture, &PostalPlace::city, &PostalPlace::town}) {
        if (!shared(part)) break;
        a.address += places.front().*part;
    }
    a.choices = std::move(wholes);
    return a;
}

}  // namespace zl
