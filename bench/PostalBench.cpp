// The postal-code dictionary: reading it on first use beside reading the same file's bytes, a
// look-up, the memory it holds and the size of the shipped file, each beside its limit.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Bench.h"
#include "editing/PostalDictionary.h"
#include "platform/FileSystem.h"

namespace bench {
namespace {

using namespace zl;

constexpr int kRounds = 7;

// Resident memory of the process in bytes.
double Resident() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

bool PostalDictionaryFigures(const std::vector<std::u16string>&) {
    const std::filesystem::path file = ZORVEL_POSTAL_DICTIONARY;
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(file, ec);
    if (ec) {
        std::printf("postal: no dictionary at %s\n", file.c_str());
        return false;
    }

    // Reading, and its floor: the file's bytes alone. Timed by turns, the best round counts.
    double read = 1e300, floor = 1e300;
    std::optional<PostalDictionary> d;
    std::size_t bytes = 0;
    for (int i = 0; i < kRounds; ++i) {
        read = std::min(read, Millis([&] { d = ReadPostalDictionary(file); }));
        floor = std::min(floor, Millis([&] { bytes += ReadWholeFile(file).value_or("").size(); }));
    }
    if (!d) {
        std::printf("postal: the dictionary does not read\n");
        return false;
    }

    // The address of codes from 000-0000 to 999-9999 in steps, found or not, as entering the
    // address field asks for it.
    std::vector<std::u16string> codes;
    for (std::uint32_t code = 0; code <= 9999999; code += 97) {
        char text[9];
        std::snprintf(text, sizeof text, "%03u-%04u", code / 10000, code % 10000);
        codes.emplace_back(text, text + 8);
    }
    // The codes the dictionary holds are mostly apart by more than the step: add some of them.
    for (const char16_t* code : {u"100-0005", u"011-0951", u"452-0961", u"480-1103"})
        codes.emplace_back(code);
    std::size_t found = 0;
    const double all = Millis([&] {
        for (const std::u16string& code : codes)
            if (std::optional<PostalAddress> a = AddressFromPostalCode(*d, code))
                found += 1 + a->choices.size();
    });
    const std::size_t lookups = codes.size();
    // The code with the most towns, the slowest single look-up.
    constexpr int kRepeats = 1000;
    const double most = Millis([&] {
                            for (int i = 0; i < kRepeats; ++i)
                                found += AddressFromPostalCode(*d, u"452-0961").has_value();
                        }) /
                        kRepeats;
    const double perLookup = std::max(all / static_cast<double>(lookups), most);

    // Memory: what the dictionary holds, and what reading it once more adds to the process.
    d.reset();
    const double before = Resident();
    d = ReadPostalDictionary(file);
    const double added = (Resident() - before) / (1024.0 * 1024.0);
    if (!d) return false;
    const double megabytes = std::max(static_cast<double>(d->bytes()) / (1024.0 * 1024.0), added);
    const double fileMegabytes = static_cast<double>(fileSize) / (1024.0 * 1024.0);
    std::printf("%-20s %8.2f ms   %-28s %8.2f ms   (limit 30 ms)\n", "read on first use", read,
                "reading the same bytes", floor);
    std::printf(
        "%-20s %8.4f ms   %zu look-ups, %zu addresses found; 66 towns %.4f ms   (limit 1 ms)\n",
        "look-up", all / static_cast<double>(lookups), lookups, found, most);
    std::printf("%-20s %8.2f MB   resident memory added %.2f MB   (limit 12 MB)\n", "memory held",
                megabytes, added);
    std::printf("%-20s %8.2f MB   (limit 5 MB), %zu rows, %s\n", "installed file", fileMegabytes,
                d->rows(), d->source().c_str());
    const bool within = read <= 30 && perLookup < 1 && megabytes <= 12 && fileMegabytes <= 5;
    if (!within) std::printf("postal: a figure is over its limit\n");
    return within && bytes > 0 && found > 0;
}

const Register reg("postal", PostalDictionaryFigures);

}  // namespace
}  // namespace bench
