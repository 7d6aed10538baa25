// The postal-code dictionary in the program folder, and the completion list under an edit.
//
//   postal install | remove | truncate BYTES | corrupt
//                                              the dictionary beside the program: the shipped
//                                              one, gone, cut to its first BYTES bytes, or with
//                                              one byte changed
//   expect completions ID [TEXT...]            the list under edit ID shows exactly these texts,
//                                              in this order; with no TEXT, no list is shown
//   complete ID TEXT                           clicks TEXT in the list under edit ID
//
// A scenario's program folder starts without the dictionary, so that entering the address gives
// the postal code to convert; `postal install` puts the shipped one beside the program.
#include <QListWidget>
#include <QTest>

#include "Scenario.h"
#include "editing/PostalDictionary.h"

namespace scenario {

namespace {

// Puts the shipped postal-code dictionary into a program folder.
bool InstallPostalDictionary(const fs::path& base) {
    std::error_code ec;
    return fs::copy_file(ZORVEL_POSTAL_DICTIONARY, base / zl::kPostalDictionaryFile,
                         fs::copy_options::overwrite_existing, ec);
}

void Postal(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 2)) return;
    const fs::path file = s.base_ / zl::kPostalDictionaryFile;
    const std::string what = s.Arg(c, 1);
    if (what == "install") {
        if (!InstallPostalDictionary(s.base_)) s.Fail("cannot copy " ZORVEL_POSTAL_DICTIONARY);
        return;
    }
    if (what == "remove") {
        std::error_code ec;
        if (!fs::remove(file, ec)) s.Fail("no dictionary to remove");
        return;
    }
    std::optional<std::string> bytes = s.ReadFile(file);
    if (!bytes) return s.Fail("no dictionary in the program folder");
    if (what == "truncate") {
        if (!s.NeedArgs(c, 3)) return;
        bytes->resize(std::min<std::size_t>(bytes->size(), std::stoul(s.Arg(c, 2))));
    } else if (what == "corrupt") {
        if (bytes->empty()) return s.Fail("the dictionary is empty");
        (*bytes)[bytes->size() / 2] ^= 0x5A;
    } else {
        return s.Fail("unknown postal command " + Show(what));
    }
    s.WriteFile(file, *bytes);
}

// The completion list, when it is open under the edit named by the command.
QListWidget* OpenList(Scenario& s, const Command& c) {
    int id = 0;
    if (!s.Control(s.Arg(c, c.args[0] == "expect" ? 2 : 1), &id)) return nullptr;
    auto* list = s.window_->findChild<QListWidget*>(QStringLiteral("completions"));
    return list && list->isVisible() && list->property("control").toInt() == id ? list : nullptr;
}

void ExpectCompletions(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 3)) return;
    std::string expected, found;
    for (std::size_t i = 3; i < c.args.size(); ++i) expected += Show(s.Arg(c, i)) + " ";
    if (QListWidget* list = OpenList(s, c))
        for (int row = 0; row < list->count(); ++row)
            found += Show(ToU8(zl::U(list->item(row)->text()))) + " ";
    if (expected != found)
        s.Expected(expected.empty() ? "no list" : "the list " + expected,
                   found.empty() ? "no list" : "the list " + found);
}

void Complete(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 3)) return;
    QListWidget* list = OpenList(s, c);
    if (!list) return s.Fail("no list is open under control " + s.Arg(c, 1));
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        if (ToU8(zl::U(item->text())) != s.Arg(c, 2)) continue;
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        return;
    }
    s.Fail("the list holds no " + Show(s.Arg(c, 2)));
}

const Register commands(Commands(), {{"postal", Postal}, {"complete", Complete}});
const Register expectations(Expectations(), {{"completions", ExpectCompletions}});

}  // namespace

}  // namespace scenario
