// Timings on a generated roster (100,000 entries unless told otherwise): every registered
// section, or only those named.
//
//   ./build/bench/zorvel_bench [entries] [section...]
#include "Bench.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

// A function-local static is built on first call, so the Register objects that other files
// construct at start-up can add to this map whatever order those files are initialised in.
std::map<std::string, Section>& Sections() {
    static std::map<std::string, Section> sections;
    return sections;
}

// Built on first call for the same reason as Sections, here for the RegisterChild objects.
std::map<std::string, Child>& Children() {
    static std::map<std::string, Child> children;
    return children;
}

}  // namespace bench

int main(int argc, char** argv) {
    // The child gets argv from its own name on, so its argv[0] is NAME; an unknown NAME exits with
    // 2.
    if (argc > 2 && std::string(argv[1]) == "--child") {
        auto child = bench::Children().find(argv[2]);
        return child == bench::Children().end() ? 2 : child->second(argc - 2, argv + 2);
    }
    // The first argument is always the entry count, so section names can follow only after a
    // count.
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::vector<std::u16string> lines = bench::MakeRoster(count);
    std::size_t chars = 0;
    for (const auto& l : lines) chars += l.size();
    std::printf("roster: %d entries, %.1f characters per line\n", count,
                static_cast<double>(chars) / count);
    bool ok = true;
    for (const auto& [name, section] : bench::Sections()) {
        // With no names given, every section runs, in the map's name order.
        bool wanted = argc <= 2;
        for (int i = 2; i < argc; ++i) wanted = wanted || name == argv[i];
        if (!wanted) continue;
        std::printf("--- %s\n", name.c_str());
        if (!section(lines)) {
            std::printf("%s: WRONG RESULT\n", name.c_str());
            ok = false;
        }
    }
    // Exit status 1 when any chosen section gave a wrong result.
    return ok ? 0 : 1;
}
