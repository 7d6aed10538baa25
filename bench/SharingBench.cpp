// The shared data file: the look at the file before every save when nothing changed, beside
// the save itself; and a save that takes in another window's change, beside one load plus one
// save.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Bench.h"
#include "platform/DataFileLock.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"
#include "roster/DataFile.h"
#include "roster/Paths.h"
#include "roster/RosterLine.h"
#include "roster/SharedSave.h"

namespace bench {
namespace {

using namespace zl;

constexpr int kRounds = 7;

bool SharingOperations(const std::vector<std::u16string>& lines) {
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("zorvel_sharing_" + std::to_string(::getpid()));
    std::filesystem::create_directories(base / "data" / "backup");
    const Paths paths = Paths::FromExecutable(FromUtf8((base / "zorvel").string()));
    RosterList list;
    list.Assign(lines);
    RosterStore store(paths);
    bool ok = store.Save(list);

    // The look before a save when nothing changed, beside the save.
    double check = 1e300, save = 1e300;
    std::optional<std::string> current;
    for (int i = 0; i < kRounds; ++i) {
        check = std::min(check, Millis([&] { ok = store.Unchanged(current) && ok; }));
        save = std::min(save, Millis([&] { ok = store.Save(list) && ok; }));
    }

    // Another window added an entry; this window's Add is applied to the file's lines and
    // written, under the lock: beside one load and one save of the same roster.
    SystemDataFileLock lock;
    SharedSaver saver(store, paths.dataFile, &lock, nullptr, nullptr);
    std::vector<std::u16string> other = lines;
    other.push_back(
        u"No.9000,外,そと,,,,,,    /  /  ,OFF,OFF,OFF,OFF,2024/01/01 10:00:00,○,1,,,,,,");
    const std::string otherBytes = EncodeDataFile(other);
    double merge = 1e300, floor = 1e300;
    bool merged = true;
    for (int i = 0; i < kRounds; ++i) {
        list.Assign(lines);
        ok = store.Save(list) && ok;
        ok = ReplaceFileAtomically(paths.dataFile, otherBytes) && ok;
        std::u16string added = lines.back();
        list.Append(added);
        std::vector<RosterChange> pending{RosterChange::Added(added, true)};
        merge = std::min(merge, Millis([&] {
                             const SaveReport r = saver.Save(list, pending, u"BENCH", false, {});
                             merged = merged && r.merged && r.written;
                         }));
        floor = std::min(floor, Millis([&] {
                             RosterStore reader(paths);
                             RosterList loaded;
                             reader.Load(loaded);
                             ok = reader.Save(loaded) && ok;
                         }));
    }
    merged = merged && list.Count() == static_cast<int>(lines.size()) + 2;

    std::printf("%-12s %8.2f ms   %-28s %8.1f ms   ratio %.3f (target <= %.2f)\n", "SaveCheck",
                check, "SaveRoster", save, check / save, 0.05);
    std::printf("%-12s %8.1f ms   %-28s %8.1f ms   ratio %.2f (target <= %.2f)\n", "SaveMerge",
                merge, "LoadRoster + SaveRoster", floor, merge / floor, 1.0);
    std::printf("shared file: %s, %s\n", ok ? "saved" : "NOT SAVED",
                merged ? "other window's entry taken in" : "NOT MERGED");
    std::filesystem::remove_all(base);
    return ok && merged;
}

const Register reg("sharing", SharingOperations);

}  // namespace
}  // namespace bench
