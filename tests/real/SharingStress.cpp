// Several processes share one data file through the same store, lock and merge code as the
// window, each making random adds, updates and deletes on its own, possibly stale, view of the
// roster, half of the updates and deletes on a few entries that all of them change; meanwhile a
// process that holds the lock is killed with -9. Afterwards every add that reported success is in
// the file exactly once unless a reported delete removed it, every update and delete was either
// applied or reported, and the file loaded after every step. No update is lost: the updates
// applied to one entry form one chain, each made on the text the one before it wrote (two made on
// the same text would mean that one overwrote the other unseen), and the file holds the last of
// them, or an applied delete made on it removed the entry.
// With "outside", two programs that know nothing of the lock write the file meanwhile: one
// renames its own copy (the file plus one entry) into place, one rewrites the file in place
// slowly. Then every add a process reported is in the file or in a kept copy it was told of,
// and the outside writes overwritten by a save are counted.
// Usage: zorvel-sharing-stress [PROCESSES] [STEPS] [outside]
//        zorvel-sharing-stress saver FOLDER: adds and saves in the program folder FOLDER, as
//        computer "STRESS", until killed (for the check of what killed saves leave behind).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/CodePage932.h"
#include "platform/DataFileLock.h"
#include "platform/FileSystem.h"
#include "platform/TextUtil.h"
#include "roster/DataFile.h"
#include "roster/RosterLine.h"
#include "roster/SharedSave.h"

namespace {

namespace fs = std::filesystem;
using namespace zl;

class SleepPause : public Pause {
public:
    void Wait(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

std::u16string U(const std::string& s) { return FromUtf8(s); }

// An entry whose name is its marker and whose first remark its last update.
std::u16string Entry(const std::string& marker, const std::string& remark) {
    return U("No.0000," + marker + ",,,,,,,    /  /  ,OFF,OFF,OFF,OFF,2024/01/01 10:00:00,○,1," +
             remark + ",,,,,");
}

std::string Name(const std::u16string& line) {
    return ToUtf8(GetField(RosterField::Name, line).text);
}

// The first remark, "-" when empty: the last update's marker.
std::string Remark(const std::u16string& line) {
    const std::string remark = ToUtf8(GetField(RosterField::Remark1, line).text);
    return remark.empty() ? "-" : remark;
}

// The entries that every process changes.
constexpr int kHotEntries = 3;
std::string HotName(int h) { return "HOT-" + std::to_string(h); }

// What a window of one program folder saves with: its store, list, lock and saver.
struct Window {
    explicit Window(const fs::path& folder)
        : paths(Paths::FromExecutable(PathText(folder / "zorvel"))),
          store(paths),
          saver(store, paths.dataFile, &lock, &pause, nullptr) {
        store.Load(list);
    }
    Paths paths;
    RosterStore store;
    RosterList list;
    SystemDataFileLock lock;
    SleepPause pause;
    SharedSaver saver;
};

// One process: `steps` random changes. Writes "added M", "updated M ON WROTE", "deleted M ON",
// "reported" (an update not applied) and "error ..." lines to `report`; returns 0 when every
// check held.
int Worker(int id, int steps, const fs::path& folder, const fs::path& report) {
    Window window(folder);
    const Paths& paths = window.paths;
    RosterStore& store = window.store;
    RosterList& list = window.list;
    SharedSaver& saver = window.saver;
    std::vector<RosterChange> pending;
    std::vector<std::string> pendingWhat;  // "add M", "update M", "delete M", in step with pending
    std::ofstream out(report);
    std::mt19937 random(static_cast<unsigned>(id * 7919 + 17));
    int errors = 0;
    auto error = [&](const std::string& what) {
        out << "error " << what << "\n";
        ++errors;
    };

    for (int step = 0; step < steps; ++step) {
        const std::string marker = "P" + std::to_string(id) + "-" + std::to_string(step);
        int kind = list.Count() < 5 ? 0 : static_cast<int>(random() % 10);
        if (kind < 6) {
            std::u16string line = Entry(marker, "");
            const int n = NumberAfter(list.Count() ? &list.Line(list.Count() - 1) : nullptr);
            line.replace(0, 7, u"No." + NoDigits(n));
            list.Append(line);
            pending.push_back(RosterChange::Added(line, true));
            pendingWhat.push_back("add " + marker);
        } else {
            int i = static_cast<int>(random() % static_cast<unsigned>(list.Count()));
            // Half of the time one of the entries that all processes change, found by its name
            // in this process's view, as a window finds the entry in its form.
            bool hot = false;
            if (random() % 2 == 0) {
                const std::string name = HotName(static_cast<int>(random() % kHotEntries));
                for (int j = 0; j < list.Count(); ++j)
                    if (Name(list.Line(j)) == name) {
                        i = j;
                        hot = true;
                    }
            }
            // The shared entries are deleted now and then only, so that they stay long.
            if (!hot && Name(list.Line(i)).starts_with("HOT-")) kind = 6;
            const std::u16string before = list.Line(i);
            if (kind < 8 || (hot && random() % 20 != 0)) {
                std::u16string after = before;
                const FieldSlice remark = GetField(RosterField::Remark1, after);
                after.replace(remark.start, remark.length, U(marker));
                list.Replace(i, after);
                pending.push_back(RosterChange::Updated(before, after, i));
                pendingWhat.push_back("update " + Name(before) + " " + Remark(before) + " " +
                                      marker);
            } else {
                list.Delete(i);
                pending.push_back(RosterChange::Deleted(before, i));
                pendingWhat.push_back("delete " + Name(before) + " " + Remark(before));
            }
        }
        // A user takes a moment between loading an entry and saving the change: others save
        // meanwhile, and this view is stale.
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 12));
        const std::vector<std::string> what = pendingWhat;
        const std::vector<RosterChange> changes = pending;
        const SaveReport r = saver.Save(list, pending, u"STRESS", true, {});
        if (!r.keptBefore.empty()) out << "kept " << r.keptBefore.string() << "\n";
        if (r.merged && r.found != LoadStatus::Loaded && !store.keptAs().empty())
            out << "kept " << store.keptAs().string() << "\n";
        if (r.held) {
            out << "held\n";
            continue;
        }
        if (!r.written) {
            error("a save failed at step " + std::to_string(step));
            continue;
        }
        pendingWhat.clear();
        // What was written is the list: check each change against it.
        for (std::size_t c = 0; c < what.size(); ++c) {
            const ChangeOutcome outcome =
                r.merged && c < r.results.size() ? r.results[c].outcome : ChangeOutcome::Applied;
            const std::string& w = what[c];
            const std::string name =
                w.substr(w.find(' ') + 1, w.find(' ', w.find(' ') + 1) - w.find(' ') - 1);
            int count = 0;
            for (const std::u16string& l : list.Lines()) count += Name(l) == name;
            if (w.starts_with("add ")) {
                if (outcome != ChangeOutcome::Applied || count != 1)
                    error("add of " + name + " not written once");
                else
                    out << "added " << name << "\n";
            } else if (w.starts_with("delete ")) {
                if (outcome == ChangeOutcome::Applied) {
                    out << "deleted " << w.substr(7) << "\n";
                    if (count != 0) error("deleted " + name + " still there");
                } else if (outcome != ChangeOutcome::NotFound) {
                    error("delete of " + name + " neither applied nor reported");
                }
            } else {
                const std::u16string after = changes[c].after;
                bool found = false;
                for (const std::u16string& l : list.Lines()) found = found || l == after;
                if (outcome == ChangeOutcome::Applied && !found)
                    error("update " + w + " applied but not written");
                if (outcome == ChangeOutcome::Applied) out << "updated " << w.substr(7) << "\n";
                if (outcome != ChangeOutcome::Applied && outcome != ChangeOutcome::NotFound)
                    error("update " + w + " neither applied nor reported");
                if (outcome == ChangeOutcome::NotFound) out << "reported\n";
            }
        }
        // The file loads after every step.
        RosterStore reader(paths);
        RosterList loaded;
        if (reader.Load(loaded) != LoadStatus::Loaded) error("the file did not load");
        // Now and then the window's watch takes in the others' changes.
        if (random() % 4 == 0) {
            const LookReport look = saver.Look(list, true);
            if (!look.keptBefore.empty()) out << "kept " << look.keptBefore.string() << "\n";
            if (look.changed && look.found != LoadStatus::Loaded && !store.keptAs().empty())
                out << "kept " << store.keptAs().string() << "\n";
        }
    }
    // Changes still pending after a held lock: saved once the lock is free.
    for (int tries = 0; !pending.empty() && tries < 100; ++tries) {
        const std::vector<std::string> what = pendingWhat;
        const SaveReport r = saver.Save(list, pending, u"STRESS", true, {});
        if (!r.keptBefore.empty()) out << "kept " << r.keptBefore.string() << "\n";
        if (!r.written) continue;
        for (std::size_t c = 0; c < what.size(); ++c) {
            const bool applied = !r.merged || (c < r.results.size() &&
                                               r.results[c].outcome == ChangeOutcome::Applied);
            if (applied && what[c].starts_with("add "))
                out << "added " << what[c].substr(4) << "\n";
            if (applied && what[c].starts_with("delete "))
                out << "deleted " << what[c].substr(7) << "\n";
            if (applied && what[c].starts_with("update "))
                out << "updated " << what[c].substr(7) << "\n";
        }
        pendingWhat.clear();
    }
    if (!pending.empty()) error("changes still pending at the end");
    out.flush();
    return errors == 0 ? 0 : 1;
}

// The data file's lines after its header, as bytes; empty when it cannot be read.
std::vector<std::string> FileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = bytes.find("\r\n");
    if (from == std::string::npos) return lines;
    for (from += 2; from < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", from);
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

std::string OutsideLine(const std::string& marker) {
    return ToCp932(Entry(marker, "outside")) + "\r\n";
}

// A program that knows nothing of the lock: `rename`, it writes the file plus one entry into a
// copy of its own and renames that into place; else it rewrites the file in place, in two
// halves a few milliseconds apart. Each entry written is reported as "outside M".
int Outside(bool rename, int writes, const fs::path& shared, const fs::path& report) {
    std::ofstream out(report);
    std::mt19937 random(rename ? 5u : 7u);
    for (int i = 0; i < writes; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10 + random() % 40));
        const std::string marker = (rename ? "R-" : "W-") + std::to_string(i);
        if (rename) {
            std::optional<std::string> bytes = ReadWholeFile(shared);
            if (!bytes || !IsWholeRoster(*bytes)) continue;
            *bytes += OutsideLine(marker);
            const fs::path temp = shared.parent_path() / ("outside-" + std::to_string(i));
            std::ofstream(temp, std::ios::binary) << *bytes;
            fs::rename(temp, shared);
        } else {
            const int fd = ::open(shared.c_str(), O_RDWR);
            if (fd < 0) continue;
            std::string bytes;
            char buffer[65536];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                bytes.append(buffer, static_cast<std::size_t>(n));
            if (!IsWholeRoster(bytes)) {
                ::close(fd);
                continue;
            }
            bytes += OutsideLine(marker);
            const std::size_t half = bytes.size() / 2;
            bool ok = ::ftruncate(fd, 0) == 0 &&
                      ::pwrite(fd, bytes.data(), half, 0) == static_cast<ssize_t>(half);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ok = ok &&
                 ::pwrite(fd, bytes.data() + half, bytes.size() - half, static_cast<off_t>(half)) ==
                     static_cast<ssize_t>(bytes.size() - half);
            ::close(fd);
            if (!ok) continue;
        }
        out << "outside " << marker << "\n";
    }
    return 0;
}

}  // namespace

// Adds an entry and saves, over and over, until the process is killed.
int SaveForever(const fs::path& folder) {
    Window window(folder);
    std::vector<RosterChange> pending;
    for (int i = 0;; ++i) {
        std::u16string line = Entry("S" + std::to_string(::getpid()) + "-" + std::to_string(i), "");
        window.list.Append(line);
        pending.push_back(RosterChange::Added(line, true));
        window.saver.Save(window.list, pending, u"STRESS", true, {});
    }
}

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "saver") return SaveForever(argv[2]);
    const int processes = argc > 1 ? std::atoi(argv[1]) : 4;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 500;
    const bool outside = argc > 3 && std::string(argv[3]) == "outside";
    const fs::path base =
        fs::temp_directory_path() / ("zorvel-stress-" + std::to_string(::getpid()));
    fs::create_directories(base / "shared");
    const fs::path shared = base / "shared" / "Roster.csv";
    {
        std::vector<std::u16string> seeds;
        for (int h = 0; h < kHotEntries; ++h) {
            std::u16string line = Entry(HotName(h), "");
            line.replace(0, 7, u"No." + NoDigits(h + 1));
            seeds.push_back(line);
        }
        std::ofstream f(shared, std::ios::binary);
        f << EncodeDataFile(seeds);
    }
    // Each process has its own program folder whose data file links to the shared one.
    for (int p = 0; p < processes; ++p) {
        fs::create_directories(base / std::to_string(p) / "data" / "backup");
        fs::create_symlink(shared, base / std::to_string(p) / "data" / "Data.csv");
    }

    std::vector<pid_t> workers;
    for (int p = 0; p < processes; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(
                Worker(p, steps, base / std::to_string(p), base / ("report" + std::to_string(p))));
        workers.push_back(pid);
    }
    std::vector<pid_t> outsiders;
    for (int o = 0; outside && o < 2; ++o) {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(Outside(o == 0, steps / 2, shared, base / ("outside" + std::to_string(o))));
        outsiders.push_back(pid);
    }
    // A window that takes the lock and is killed while holding it.
    int ready[2];
    if (::pipe(ready) != 0) return 2;
    const pid_t holder = ::fork();
    if (holder == 0) {
        SystemDataFileLock lock;
        std::u16string heldBy;
        while (lock.TryLock(base / "0" / "data" / "Data.csv", u"STRESS", heldBy) !=
               LockResult::Taken)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        char c = 'y';
        if (::write(ready[1], &c, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char c;
    if (::read(ready[0], &c, 1) != 1) return 2;
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    std::printf("killed the lock holder %d with -9\n", static_cast<int>(holder));

    int failures = 0;
    for (pid_t w : workers) {
        int status = 0;
        ::waitpid(w, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
    }

    for (pid_t o : outsiders) ::waitpid(o, nullptr, 0);

    // Every add reported is in the file once, unless a reported delete removed it, or in a
    // kept copy its process was told of.
    std::set<std::string> added, deleted, outsideWritten;
    std::set<fs::path> kept;
    for (int h = 0; h < kHotEntries; ++h) added.insert(HotName(h));
    // Per entry: the applied updates, from the remark each was made on to the one it wrote, and
    // the remark an applied delete was made on.
    std::map<std::string, std::multimap<std::string, std::string>> updates;
    std::map<std::string, std::string> deletedOn;
    int held = 0, updatesApplied = 0, hotUpdates = 0, reported = 0;
    for (int p = 0; p < processes + 2; ++p) {
        std::ifstream in(base / (p < processes ? "report" + std::to_string(p)
                                               : "outside" + std::to_string(p - processes)));
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string verb, name, on, wrote;
            words >> verb >> name >> on >> wrote;
            if (verb == "added") added.insert(name);
            if (verb == "deleted") {
                deleted.insert(name);
                deletedOn[name] = on;
            }
            if (verb == "reported") ++reported;
            if (verb == "updated") {
                updates[name].emplace(on, wrote);
                ++updatesApplied;
                hotUpdates += name.starts_with("HOT-");
            }
            if (verb == "kept") kept.insert(name);
            if (verb == "outside") outsideWritten.insert(name);
            if (line == "held") ++held;
            if (line.starts_with("error ")) std::printf("process %d: %s\n", p, line.c_str());
        }
    }
    std::set<std::string> inKept;
    for (const fs::path& k : kept)
        if (const std::optional<std::string> bytes = ReadWholeFile(k))
            for (const std::string& l : FileLines(*bytes)) inKept.insert(Name(FromCp932(l)));
    const Paths paths = Paths::FromExecutable(PathText(base / "0" / "zorvel"));
    RosterStore store(paths);
    RosterList list;
    if (store.Load(list) != LoadStatus::Loaded) {
        std::printf("FAILED: the shared file does not load\n");
        ++failures;
    }
    std::map<std::string, int> inFile;
    for (const std::u16string& l : list.Lines()) ++inFile[Name(l)];
    int savedElsewhere = 0;
    for (const std::string& m : added) {
        const int want = deleted.count(m) ? 0 : 1;
        if (want == 1 && inFile[m] == 0 && inKept.count(m)) {
            ++savedElsewhere;
            continue;
        }
        if (inFile[m] != want) {
            std::printf("FAILED: %s is %d times in the file, expected %d\n", m.c_str(), inFile[m],
                        want);
            ++failures;
        }
    }
    // No update lost: one chain per entry from the empty remark, ending in the file's remark
    // or in the remark an applied delete was made on.
    std::map<std::string, std::string> remarkInFile;
    for (const std::u16string& l : list.Lines()) remarkInFile[Name(l)] = Remark(l);
    for (const std::string& m : added) {
        const std::multimap<std::string, std::string>& chain = updates[m];
        std::string at = "-";
        std::size_t followed = 0;
        while (chain.count(at) == 1) {
            at = chain.find(at)->second;
            ++followed;
        }
        std::string end = deleted.count(m) ? deletedOn[m] : remarkInFile[m];
        if (chain.count(at) > 1 || followed != chain.size()) {
            std::printf("FAILED: updates of %s made on the same text: one overwrote another\n",
                        m.c_str());
            ++failures;
        } else if (at != end) {
            std::printf("FAILED: %s ends with %s, its last applied update wrote %s\n", m.c_str(),
                        end.c_str(), at.c_str());
            ++failures;
        }
    }
    // The outside writers' entries: overwritten by a save, or still there.
    int outsideLost[2] = {0, 0}, outsideWrites[2] = {0, 0};
    for (const std::string& m : outsideWritten) {
        const int o = m.starts_with("R-") ? 0 : 1;
        ++outsideWrites[o];
        if (!inFile.count(m) && !inKept.count(m) && !deleted.count(m)) ++outsideLost[o];
    }
    if (outside)
        std::printf(
            "outside renames overwritten: %d of %d; in-place writes overwritten: %d of %d; "
            "%d adds only in kept copies (%zu kept)\n",
            outsideLost[0], outsideWrites[0], outsideLost[1], outsideWrites[1], savedElsewhere,
            kept.size());
    for (const auto& [m, n] : inFile)
        if (!added.count(m) && !outsideWritten.count(m)) {
            std::printf("FAILED: %s is in the file but its add was not reported\n", m.c_str());
            ++failures;
        }
    std::printf(
        "%d processes x %d steps: %zu adds, %d updates (%d of shared entries, %d more not "
        "applied and reported), %zu deletes, %d saves held, %d entries; %s\n",
        processes, steps, added.size(), updatesApplied, hotUpdates, reported, deleted.size(), held,
        list.Count(), failures ? "FAILED" : "all checks passed");
    fs::remove_all(base);
    return failures ? 1 : 0;
}
