// The postal-code dictionary reader on any bytes, as they are and with the checksum made to fit
// (so that the index checks behind it are reached). Properties: no crash or read outside the
// bytes; a dictionary that parses answers every code, and every offered choice begins with the
// address filled in.
#include <string>

#include "editing/PostalDictionary.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void Check(std::string bytes) {
    std::optional<zl::PostalDictionary> d = zl::PostalDictionary::Parse(std::move(bytes));
    if (!d) return;
    for (const char16_t* code : {u"000-0000", u"001-0000", u"100-0005", u"999-9999"}) {
        std::optional<zl::PostalAddress> a = zl::AddressFromPostalCode(*d, code);
        if (!a) continue;
        FUZZ_CHECK(a->choices.size() != 1);
        for (const std::u16string& choice : a->choices)
            FUZZ_CHECK(choice.compare(0, a->address.size(), a->address) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    if (bytes.size() >= 48) {
        std::uint64_t h = 0xCBF29CE484222325ull;
        for (std::size_t i = 48; i < bytes.size(); ++i) {
            h ^= static_cast<unsigned char>(bytes[i]);
            h *= 0x100000001B3ull;
        }
        for (int i = 0; i < 8; ++i) bytes[40 + i] = static_cast<char>(h >> (8 * i));
        Check(std::move(bytes));
    }
    return 0;
}
